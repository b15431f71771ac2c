#pragma once
// What the insured person's and the owner's forms share: the field texts (each a TextController, so
// a picker page can write the address or the citizenship), the document kind with the labels,
// masks, keyboards and checks it decides, the sex chips, the scan fill, the address and
// citizenship pickers, and the save by the step-save protocol. Each form adds its own fields,
// opening values, address rule, draft part and next step.
//
// The values both forms write are an OSAGOOwnerEntity: the owner's fields are a subset of the
// insured person's, so one set of values serves both holders.

#include "foundation/routing/page_route_info.h"
#include "libs/base/clock.h"
#include "features/osago/domain/osago_draft_entity.h"
#include "features/osago/domain/osago_person_codes.h"
#include "features/scan_document/domain/scan_document_entity.h"
#include "foundation/presentation/models/field_states.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

class OSAGOAddressCubit;
class OSAGODraftCubit;
class StackRouter;
class TextController;

class OSAGOPersonFormBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the person forms")
    Q_PROPERTY(bool isDraft READ isDraft CONSTANT)
    // The document kinds' names (the picker's values), in the interface language of the opening.
    Q_PROPERTY(QStringList kindNames READ kindNames CONSTANT)
    // The kind of the kind field's text; -1 when it matches none.
    Q_PROPERTY(int kindIndex READ kindIndex NOTIFY changed)
    Q_PROPERTY(QStringList genderNames READ genderNames CONSTANT)
    // The chosen sex; -1 while none is.
    Q_PROPERTY(int activeGender READ activeGender NOTIFY changed)
    // A save was tried without a sex: the caption asks for one.
    Q_PROPERTY(bool genderInvalid READ genderInvalid NOTIFY changed)
    // Label keys of the document fields.
    Q_PROPERTY(QString seriesLabelKey READ seriesLabelKey NOTIFY changed)
    Q_PROPERTY(QString numberLabelKey READ numberLabelKey NOTIFY changed)
    Q_PROPERTY(QString dateIssuedLabelKey READ dateIssuedLabelKey NOTIFY changed)
    // Input masks (AppFormatters.Kind values) and keyboards (input-method hints) by kind.
    Q_PROPERTY(QList<int> seriesFormatters READ seriesFormatters NOTIFY changed)
    Q_PROPERTY(QList<int> numberFormatters READ numberFormatters NOTIFY changed)
    Q_PROPERTY(int documentKeyboard READ documentKeyboard NOTIFY changed)
    // The button leads back to the timeline ("save") rather than on ("further").
    Q_PROPERTY(bool savesToTimeline READ savesToTimeline NOTIFY changed)
public:
    enum Field {
        Kind,
        Lastname,
        Name,
        Patronymic,
        Birthdate,
        PlaceOfBirth,
        Series,
        Number,
        IssuedBy,
        DepartmentCod,
        DateIssued,
        Citizenship,
        Address,
        Phone,
        Email,
        FieldCount
    };
    Q_ENUM(Field)

    bool isDraft() const { return m_isDraft; }
    QStringList kindNames() const { return m_kindNames; }
    int kindIndex() const;
    QStringList genderNames() const { return m_genderNames; }
    int activeGender() const { return m_activeGender.value_or(-1); }
    bool genderInvalid() const { return m_genderValidate == false; }
    QString seriesLabelKey() const;
    QString numberLabelKey() const;
    QString dateIssuedLabelKey() const;
    QList<int> seriesFormatters() const;
    QList<int> numberFormatters() const;
    int documentKeyboard() const;
    virtual bool savesToTimeline() const { return m_isDraft; }

    // The text of a field (the form owns it).
    Q_INVOKABLE TextController* controller(int field) const;
    // The field as the screen binds it: text, message for that text, shown; edits come back here.
    Q_INVOKABLE FieldState* field(int field);
    QString text(Field field) const;
    // Whether the field is part of this form and shown for the current kind.
    Q_INVOKABLE bool fieldVisible(int field) const;
    // The field's message for a text ("" when accepted).
    Q_INVOKABLE QString errorOf(int field, const QString& text) const;
    // Whether every shown field is accepted (the sex aside).
    bool fieldsValid() const;

    // A kind picked in the kind picker (also the one shown): its document fields empty.
    Q_INVOKABLE void chooseKind(const QString& name);
    Q_INVOKABLE void tapGender(int index);
    // The recognised document's values; the kind, the address and the contacts stay.
    Q_INVOKABLE void applyScan(const ScanDocumentEntity& document);
    Q_INVOKABLE void openAddressPicker();
    Q_INVOKABLE void openCitizenshipPicker();
    // What the citizenship picker hands back: the country's name and code.
    bool takeCitizenship(OSAGOAddressCubit& picker);
    // What the address picker hands back; false leaves the picker open.
    virtual bool takeAddress(OSAGOAddressCubit& picker) = 0;

    // The button: false when refused (a field fails, no sex, or no current draft).
    Q_INVOKABLE bool save();

signals:
    void changed();

protected:
    OSAGOPersonFormBase(OSAGOPersonForm form, OSAGODraftCubit& drafts, StackRouter* router, bool isDraft, Clock& clock,
                        QObject* parent);

    // Writes values into the form's holder: present fields replace, absent ones keep.
    virtual void writeValues(const OSAGOOwnerEntity& values) = 0;
    // The form's own fields of a scan.
    virtual void applyScanExtras(const ScanDocumentEntity& document) = 0;
    // The fields a kind choice empties, besides series, number, issuing authority and issue date.
    virtual QList<Field> kindClearedExtras() const { return {}; }
    // After the shared values were written: the form's own values, and the draft's parts to store.
    virtual OSAGODraftPatch draftPart() = 0;
    virtual PageRouteInfo nextRoute() const = 0;

    // The values both forms save, read off the fields.
    OSAGOOwnerEntity sharedValues() const;
    void setText(Field field, const QString& text);
    void startGender(std::optional<int> index);
    void touch();
    OSAGODraftCubit* drafts() const;
    Clock& clock() const { return m_clock; }

private:
    QString dateIssuedError(const QString& text) const;

    OSAGOPersonForm m_form;
    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    bool m_isDraft;
    Clock& m_clock;
    std::array<TextController*, FieldCount> m_fields{};
    FieldStates m_fieldStates;
    QStringList m_kindNames;
    QStringList m_genderNames;
    std::optional<int> m_activeGender;
    std::optional<bool> m_genderValidate;
};
