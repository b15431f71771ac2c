#pragma once
// The policyholder form without QML: its fourteen fields with their checks, masks and keyboards,
// which fields show (Russian passport, trip within Russia, nobody logged in), the document choice,
// the sex switch, the prefill from the holder, the scan fill, the address picker's result and the
// save that stores the policyholder in the current draft and opens the travellers step.
//
// The document kind comes from the stored `docType` and is named in the current language, so a
// language switch never turns a Russian passport into a foreign one.

#include "foundation/presentation/models/field_states.h"
#include "foundation/presentation/widgets/text_controller.h"
#include "libs/base/clock.h"
#include "foundation/utils/field_validators.h"
#include "foundation/utils/text_input_formatters.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/domain/product_insured_cubit.h"
#include "features/scan_document/domain/scan_document_entity.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>

class AuthGlobalCubit;
class StackRouter;

class ProductInsuredForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the policyholder form's route")
    // Bumps on every change, for bindings that call the invokables below.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool isRussian READ isRussian NOTIFY changed)
    Q_PROPERTY(bool inRussia READ inRussia NOTIFY changed)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY changed)
    Q_PROPERTY(bool male READ male NOTIFY changed)
    Q_PROPERTY(bool female READ female NOTIFY changed)
    // The sex must still be chosen (after a refused save).
    Q_PROPERTY(bool genderError READ genderError NOTIFY changed)
    // Every field shows its message (after the first save).
    Q_PROPERTY(bool showErrors READ showErrors NOTIFY changed)
    Q_PROPERTY(ProductInsuredCubit* cubit READ cubit CONSTANT)
    Q_PROPERTY(ProductDraftCubit* drafts READ drafts CONSTANT)
public:
    enum Field {
        IdentityDocument, LastName, FirstName, Patronymic, BirthDate, Series, Number, IssuedBy, DepartmentCod,
        DateOfIssue, RegistrationAddress, LatinName, Email, Phone
    };
    Q_ENUM(Field)
    static constexpr int fieldCount = 14;

    ProductInsuredForm(ProductInsuredCubit& cubit, ProductDraftCubit& drafts, AuthGlobalCubit* auth,
                       StackRouter* router, bool isDraft, Clock& clock = Clock::system(), QObject* parent = nullptr);

    // The two document names in the interface language: Russian passport, foreign passport.
    static QStringList documentNames();

    int revision() const { return m_revision; }
    bool isRussian() const;
    bool inRussia() const;
    bool loggedIn() const;
    bool male() const { return m_gender == ProductGenderType::male; }
    bool female() const { return m_gender == ProductGenderType::female; }
    bool genderError() const { return m_genderValid == false; }
    bool showErrors() const { return m_showErrors; }
    ProductInsuredCubit* cubit() const { return m_cubit; }
    ProductDraftCubit* drafts() const { return m_drafts; }
    ProductGenderType gender() const { return m_gender; }
    std::optional<bool> genderValid() const { return m_genderValid; }

    Q_INVOKABLE QString textOf(int field) const;
    // A field's text as the screen has it now; masks and filters apply to edits.
    Q_INVOKABLE void setText(int field, const QString& text);
    Q_INVOKABLE bool fieldVisible(int field) const;
    // The field as the screen binds it: text, message, shown; edits come back through setText.
    Q_INVOKABLE FieldState* field(int field);
    // The field's message for a text ("" when accepted; hidden fields have none).
    Q_INVOKABLE QString errorOf(int field, const QString& text) const;
    // Input-method hints.
    Q_INVOKABLE int keyboard(int field) const;
    Q_INVOKABLE void chooseGender(bool isMale);
    // The document choice: the picker, the current name marked.
    Q_INVOKABLE void openDocumentPicker();
    // A chosen name: the four document fields are cleared and the layout follows.
    Q_INVOKABLE void chooseDocument(const QString& name);
    // The address picker for the registration address.
    Q_INVOKABLE void openAddressPicker();
    // Whatever the address picker closed with.
    void takeAddressResult(const QVariant& result);
    Q_INVOKABLE void fillFromScan(const ScanDocumentEntity& scan);
    // "further": false when refused (a field fails or the sex is missing).
    Q_INVOKABLE bool save();

    bool valid() const;
    const QList<TextInputFormatterPtr>& formattersOf(Field field) const;

signals:
    void changed();

private:
    FieldValidatorPtr validatorOf(Field field) const;
    void touch();

    QPointer<ProductInsuredCubit> m_cubit;
    QPointer<ProductDraftCubit> m_drafts;
    QPointer<AuthGlobalCubit> m_auth;
    QPointer<StackRouter> m_router;
    bool m_isDraft;
    Clock& m_clock;
    std::array<QString, fieldCount> m_texts;
    // The registration address field, which the address picker writes.
    TextController m_address;
    ProductGenderType m_gender = ProductGenderType::none;
    std::optional<bool> m_genderValid;
    bool m_showErrors = false;
    int m_revision = 0;
    mutable std::array<QList<TextInputFormatterPtr>, fieldCount> m_formatters;
    mutable std::optional<bool> m_formattersRussian;
    FieldStates m_fieldStates;
};
