#pragma once
// The driver form: adds a driver to the drivers holder or edits one. The personal data is typed,
// copied from the draft's insured person or owner (then locked), or filled from a scanned
// licence; then the licence's country, series, number and the two issue dates, and the sex.
//
// The save writes the whole working copy into the draft; when that changes the draft's drivers
// part, the draft's calculation, payment and photos are dropped. Opened from the drivers list the
// form goes back to it; opened from the timeline (no holder handed over) it replaces itself with
// the drivers list in draft mode.

#include "libs/base/clock.h"
#include "features/osago/domain/appeal_type_picker_entity.h"
#include "features/scan_document/domain/scan_document_entity.h"
#include "foundation/presentation/models/field_states.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

class ModalHandle;
class OSAGODraftCubit;
class OSAGODriverCubit;
class QQuickItem;
class RoutePage;
class ScanDocumentCubit;
class StackRouter;

class OSAGODriverDetailForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the driver route")
    // "ВОДИТЕЛЬ 3": the driver's number in capitals.
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString source READ source NOTIFY changed)
    Q_PROPERTY(QString lastname READ lastname WRITE setLastname NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString patronymic READ patronymic WRITE setPatronymic NOTIFY changed)
    Q_PROPERTY(QString birthdate READ birthdate WRITE setBirthdate NOTIFY changed)
    Q_PROPERTY(QString country READ country NOTIFY changed)
    Q_PROPERTY(QString series READ series WRITE setSeries NOTIFY changed)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY changed)
    Q_PROPERTY(QString firstIssued READ firstIssued WRITE setFirstIssued NOTIFY changed)
    Q_PROPERTY(QString currentIssued READ currentIssued WRITE setCurrentIssued NOTIFY changed)
    // Surname, names and birth date can be typed (off while they are a person's copy).
    Q_PROPERTY(bool personalEnabled READ personalEnabled NOTIFY changed)
    // The sex chips ignore taps (a person's copy).
    Q_PROPERTY(bool genderLocked READ genderLocked NOTIFY changed)
    // 0 male, 1 female, -1 none.
    Q_PROPERTY(int genderIndex READ genderIndex NOTIFY changed)
    // A save was tried without a sex: the caption asks for one.
    Q_PROPERTY(bool genderMissing READ genderMissing NOTIFY changed)
    Q_PROPERTY(QStringList genderChoices READ genderChoices CONSTANT)
    Q_PROPERTY(QStringList countryChoices READ countryChoices CONSTANT)
    // The licence is Russian: four-digit series, six-digit number.
    Q_PROPERTY(bool russianLicence READ russianLicence NOTIFY changed)
    // Every field shows its message (set by a save).
    Q_PROPERTY(bool validated READ validated NOTIFY changed)
    // AppFormatters.Kind values and keyboards of the fields that have them.
    Q_PROPERTY(QList<int> nameFormatters READ nameFormatters CONSTANT)
    Q_PROPERTY(QList<int> dateFormatters READ dateFormatters CONSTANT)
    Q_PROPERTY(QList<int> seriesFormatters READ seriesFormatters NOTIFY changed)
    Q_PROPERTY(QList<int> numberFormatters READ numberFormatters NOTIFY changed)
    Q_PROPERTY(int dateKeyboard READ dateKeyboard CONSTANT)
    Q_PROPERTY(int licenceKeyboard READ licenceKeyboard NOTIFY changed)
public:
    enum Field { Source, Lastname, Name, Patronymic, Birthdate, Country, Series, Number, FirstIssued, CurrentIssued };
    Q_ENUM(Field)
    static constexpr int fieldCount = CurrentIssued + 1;
    // Positions of the data-source picker.
    enum SourceItem { Manual, Insured, Owner };

    struct Opening {
        std::optional<int> index; // the driver edited; absent: a new one
        int countDrivers = 0;     // shown plus one in the heading
        bool isDraft = false;     // edit (true) or add
        bool fromTimeline = false; // no list page below: the save opens one
    };

    // `scan` (optional): its recognised licences fill the form. `page`: the form's own page.
    OSAGODriverDetailForm(OSAGODriverCubit& holder, OSAGODraftCubit& drafts, StackRouter& router, RoutePage* page,
                          ScanDocumentCubit* scan, Opening opening, Clock& clock = Clock::system(),
                          QObject* parent = nullptr);

    QString heading() const;
    QString text(Field field) const { return m_texts[field]; }
    QString source() const { return m_texts[Source]; }
    QString lastname() const { return m_texts[Lastname]; }
    QString name() const { return m_texts[Name]; }
    QString patronymic() const { return m_texts[Patronymic]; }
    QString birthdate() const { return m_texts[Birthdate]; }
    QString country() const { return m_texts[Country]; }
    QString series() const { return m_texts[Series]; }
    QString number() const { return m_texts[Number]; }
    QString firstIssued() const { return m_texts[FirstIssued]; }
    QString currentIssued() const { return m_texts[CurrentIssued]; }
    // The personal fields take no typing while they are a person's copy.
    void setLastname(const QString& t) { setPersonal(Lastname, t); }
    void setName(const QString& t) { setPersonal(Name, t); }
    void setPatronymic(const QString& t) { setPersonal(Patronymic, t); }
    void setBirthdate(const QString& t) { setPersonal(Birthdate, t); }
    void setSeries(const QString& t) { setText(Series, t); }
    void setNumber(const QString& t) { setText(Number, t); }
    void setFirstIssued(const QString& t) { setText(FirstIssued, t); }
    void setCurrentIssued(const QString& t) { setText(CurrentIssued, t); }

    bool personalEnabled() const { return m_personalEnabled; }
    bool genderLocked() const { return m_genderLocked; }
    int genderIndex() const { return m_genderIndex.value_or(-1); }
    bool genderMissing() const { return m_genderMark == GenderMark::missing; }
    bool genderChosen() const { return m_genderMark == GenderMark::chosen; }
    QStringList genderChoices() const { return m_genderChoices; }
    QStringList countryChoices() const { return m_countryChoices; }
    bool russianLicence() const;
    // The fields' messages by Field ("" when accepted), for the current texts.
    QStringList errors() const;
    // The field as the screen binds it: text and message; typing comes back here (the pickers'
    // fields take none).
    Q_INVOKABLE FieldState* field(int field);
    bool validated() const { return m_validated; }
    QList<int> nameFormatters() const;
    QList<int> dateFormatters() const;
    QList<int> seriesFormatters() const;
    QList<int> numberFormatters() const;
    int dateKeyboard() const;
    int licenceKeyboard() const;

    // The data-source choices, made afresh from the current draft: manual entry, then the insured
    // person as owner ("insured_owner"), or the insured person and the owner.
    QList<AppealTypePickerEntity> sourceItems() const;
    // The picker of the data source / of the licence's country.
    Q_INVOKABLE ModalHandle* openSourcePicker(QQuickItem* context = nullptr);
    Q_INVOKABLE ModalHandle* openCountryPicker(QQuickItem* context = nullptr);
    // The picked row of the data source: manual entry empties and unlocks the personal data, a
    // person's row copies and locks it. The row is taken by position, never by its text.
    Q_INVOKABLE void chooseSource(int position);
    // The picked country (also the one already shown): series and number empty.
    Q_INVOKABLE void chooseCountry(int position);
    // A sex chip (refused while locked).
    Q_INVOKABLE void tapGender(int index);
    // A recognised licence: names, birth date, series, number, both issue dates, and the sex when
    // recognised; the source, the country and the locks stay.
    Q_INVOKABLE void applyScan(const ScanDocumentEntity& document);

    // The field's message for a text ("" when accepted).
    Q_INVOKABLE QString errorOf(int field, const QString& text) const;
    bool valid() const;
    // The button. False when refused (a field fails, no sex, or no current draft).
    Q_INVOKABLE bool save();

signals:
    void changed();
    // The form is done and its page leaves (the list shows, or replaces it).
    void closed();

private:
    enum class GenderMark { neutral, missing, chosen };

    void setText(Field field, const QString& text);
    void setPersonal(Field field, const QString& text);
    void edit(Field field, const QString& text);
    void copyPerson(const std::optional<QString>& lastname, const std::optional<QString>& name,
                    const std::optional<QString>& patronymic, const std::optional<QString>& birthdate,
                    std::optional<int> gender);
    QString dateError(const QString& text, const char* formatKey) const;
    void leave();

    QPointer<OSAGODriverCubit> m_holder;
    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    QPointer<RoutePage> m_page;
    Opening m_opening;
    Clock& m_clock;
    std::array<QString, fieldCount> m_texts;
    FieldStates m_fieldStates;
    std::optional<int> m_genderIndex;
    GenderMark m_genderMark = GenderMark::neutral;
    bool m_personalEnabled = true;
    bool m_genderLocked = false;
    bool m_validated = false;
    QStringList m_genderChoices;
    QStringList m_countryChoices;
};
