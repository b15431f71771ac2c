#pragma once
// The policyholder's passport data and addresses. "further" stores them with the derived city and
// the draft first, then registers the policyholder with the back office: a clean answer keeps the
// subject id and goes on to the contacts, code 85841 goes back to the results page, anything else
// keeps the step with its message.
//
// Birth date and sex are asked for every purchase (prefilled from the life-and-health record), so
// the registration never goes out without them.

#include "foundation/presentation/models/field_states.h"
#include "foundation/presentation/widgets/text_controller.h"
#include "foundation/routing/page_route_info.h"
#include "foundation/routing/screen_registry.h"
#include "libs/base/clock.h"
#include "foundation/utils/field_validators.h"
#include "features/mortgage/domain/mortgage_purchase_records.h"
#include "features/mortgage/presentation/mortgage_field_checks.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "features/scan_document/domain/scan_document_entity.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <optional>

class MortgageCommonDataCubit;
class MortgageDraftCubit;
class StackRouter;
class SubjEditCubit;
struct CityEntity;

namespace MortgagePersonalInfoRules {
// The city of the policyholder: the address's city and the first eight digits of its KLADR code
// followed by "00000"; nothing when the address is missing or its code is shorter.
std::optional<CityEntity> cityOf(const std::optional<ProductAddressEntity>& address);
} // namespace MortgagePersonalInfoRules

class MortgagePersonalInfoPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the personal data step")
    Q_PROPERTY(bool male READ male NOTIFY formChanged)
    Q_PROPERTY(bool female READ female NOTIFY formChanged)
    // The sex must still be chosen (after a refused "further").
    Q_PROPERTY(bool genderError READ genderError NOTIFY formChanged)
    Q_PROPERTY(bool differentAddress READ differentAddress WRITE setDifferentAddress NOTIFY formChanged)
    Q_PROPERTY(bool showErrors READ showErrors NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The last refusal or failure of the registration (also shown as the error banner).
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(ScanDocumentCubit* scanner READ scanner CONSTANT)
public:
    enum Field {
        LastName, FirstName, Patronymic, BirthDate, Series, Number, IssuedBy, DepartmentCod, DateOfIssue,
        RegistrationAddress, ActualAddress, Inn, Snils
    };
    Q_ENUM(Field)
    static constexpr int fieldCount = 13;

    using Open = std::function<void(PageRouteInfo)>;
    using Close = std::function<void()>;
    MortgagePersonalInfoPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts, SubjEditCubit& subjects,
                             ScanDocumentCubit* scanner, bool isDraft, Open open, Close close, Clock& clock,
                             QObject* parent = nullptr);

    bool male() const { return m_gender == GenderType::male; }
    bool female() const { return m_gender == GenderType::female; }
    bool genderError() const { return m_genderValid == false; }
    std::optional<bool> genderValid() const { return m_genderValid; }
    GenderType gender() const { return m_gender; }
    bool differentAddress() const { return m_differentAddress; }
    void setDifferentAddress(bool on);
    bool showErrors() const { return m_showErrors; }
    bool busy() const;
    QString error() const { return m_error; }
    ScanDocumentCubit* scanner() const { return m_scanner; }

    Q_INVOKABLE QString textOf(int field) const;
    // Masks and filters apply to edits.
    Q_INVOKABLE void setText(int field, const QString& text);
    Q_INVOKABLE bool fieldVisible(int field) const;
    // The translated message of the first failing check ("" when it passes or the field is hidden).
    Q_INVOKABLE QString errorOf(int field) const;
    // The field as the screen binds it: text, message, shown; edits come back through setText.
    Q_INVOKABLE FieldState* field(int field);
    Q_INVOKABLE int keyboard(int field) const;
    Q_INVOKABLE void chooseGender(bool isMale);
    Q_INVOKABLE void fillFromScan(const ScanDocumentEntity& scan);
    // The address hints for the registration (false) or actual (true) address.
    Q_INVOKABLE void openAddressPicker(bool actual);
    // What the hints page reports when an address is chosen.
    void chooseRegistrationAddress(const ProductAddressEntity& address);
    void chooseActualAddress(const ProductAddressEntity& address);
    Q_INVOKABLE void further();
    // The same, awaited (tests).
    QCoro::Task<> proceed();

    static ScreenBinding screenBinding();

signals:
    void formChanged();
    void busyChanged();
    void errorChanged();

private:
    FieldValidatorPtr validatorOf(Field field) const;
    void touch();
    void setError(const QString& error);
    void showReply();
    MortgagePersonalInfoEntity entity() const;

    QPointer<MortgageCommonDataCubit> m_data;
    QPointer<MortgageDraftCubit> m_drafts;
    QPointer<SubjEditCubit> m_subjects;
    QPointer<ScanDocumentCubit> m_scanner;
    bool m_isDraft;
    Open m_open;
    Close m_close;
    Clock& m_clock;
    QString m_identityDocument;
    std::array<QString, fieldCount> m_texts;
    // The address fields, written by the hints page.
    TextController m_registrationAddress;
    TextController m_actualAddress;
    QString m_registrationKladr;
    QString m_actualKladr;
    std::optional<ProductAddressEntity> m_registrationEntity;
    std::optional<ProductAddressEntity> m_actualEntity;
    GenderType m_gender = GenderType::none;
    std::optional<bool> m_genderValid;
    bool m_differentAddress = false;
    bool m_showErrors = false;
    bool m_running = false;
    QString m_error;
    FieldStates m_fieldStates;
};
