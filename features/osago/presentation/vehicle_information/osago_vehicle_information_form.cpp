/*
 * Holds the vehicle document form's state: the chip index, the switch and six texts, first read
 * from the holder and then kept here until save. Every edit goes through setText or a chip or
 * switch change and emits changed. That refreshes the FieldStates the screen binds, so texts,
 * messages and visibility are recomputed from the chip index. Messages come from AppValidators
 * built per check on the form's clock; hidden fields never produce one. Save copies the texts and
 * the chip; its patch writes them, with the document type and name, into the holder and hands the
 * holder's state to the draft.
 */
#include "features/osago/presentation/vehicle_information/osago_vehicle_information_form.h"

#include "foundation/localization/localization.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_formatters.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/utils.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_vehicle_information_cubit.h"
#include "features/osago/presentation/osago_step_save.h"

#include <QQuickItem>

namespace {
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// Gives "" when there is no validator or the validator accepts the text.
QString messageOf(const FieldValidatorPtr& validator, const QString& text) {
    const auto message = validator ? validator->validate(text) : std::nullopt;
    return message ? message->text : QString();
}

// Chip i's label key; save also uses it for the document name, in the same order as its document
// types.
const char* const kChipKeys[] = {"sts", "pts", "e_pts"};
} // namespace

OSAGOVehicleInformationForm::OSAGOVehicleInformationForm(OSAGOVehicleInformationCubit& holder, OSAGODraftCubit& drafts,
                                                         StackRouter& router, bool isDraft, Clock& clock,
                                                         QObject* parent)
    : QObject(parent), m_holder(&holder), m_drafts(&drafts), m_router(&router), m_isDraft(isDraft), m_clock(clock),
      m_fieldStates(
          this,
          [this](int f) {
              // The screen's view of field f reads the text, its shown message and its visibility;
              // typing comes back through setText.
              return FieldState::Values{.text = m_texts[f], .error = shownError(Field(f)), .shown = fieldVisible(f)};
          },
          [this](int f, const QString& value) { setText(Field(f), value); }),
      m_countryChoices{t("russia"), t("type_other")} {
    // Keeps the bound field states in step with every change.
    connect(this, &OSAGOVehicleInformationForm::changed, this, [this] { m_fieldStates.refresh(); });
    const OSAGOVehicleInformationEntity& s = holder.state();
    m_activeChipIndex = s.activeChipIndex.value_or(0);
    // A stored index outside 0 to 2, for example 5, falls back to chip 0, which save's lookup
    // tables rely on.
    if (m_activeChipIndex < 0 || m_activeChipIndex > 2) m_activeChipIndex = 0;
    m_isRegistered = s.isRegistered.value_or(false);
    m_texts[Series] = s.registrationSeries.value_or(QString());
    m_texts[Number] = s.registrationNumber.value_or(QString());
    m_texts[Date] = s.registrationDate.value_or(QString());
    m_texts[Vin] = s.idNumber.value_or(QString());
    m_texts[StateRoom] = s.identifierStateRoom.value_or(QString());
    m_texts[Country] = s.identifierCountry.value_or(QString());
    // A locale change re-emits changed so messages are recomputed in the new language.
    connect(&Localization::instance(), &Localization::localeChanged, this, &OSAGOVehicleInformationForm::changed);
}

QStringList OSAGOVehicleInformationForm::chipLabelKeys() const {
    QStringList keys;
    for (const char* k : kChipKeys) keys << QString::fromLatin1(k);
    return keys;
}

FieldState* OSAGOVehicleInformationForm::field(int field) {
    // Field numbers outside Series to Country give nullptr.
    return field >= Series && field <= Country ? m_fieldStates.at(field) : nullptr;
}

void OSAGOVehicleInformationForm::setText(Field field, const QString& text) {
    // An identical text emits nothing.
    if (m_texts[field] == text) return;
    m_texts[field] = text;
    emit changed();
}

void OSAGOVehicleInformationForm::clearSeriesAndNumber() {
    // Emits nothing and leaves the holder untouched; callers emit changed themselves.
    m_texts[Series].clear();
    m_texts[Number].clear();
}

// ---- masks and keyboards ----------------------------------------------------------------------

QList<int> OSAGOVehicleInformationForm::seriesFormatters() const {
    // Capitals first, then the document's series mask; chip 2 has no series field and gets no
    // mask.
    if (m_activeChipIndex == 0) return {AppFormatters::AlwaysToUpperCaseFormatter, AppFormatters::OsagoSTSSeriesFormatter};
    if (m_activeChipIndex == 1) return {AppFormatters::AlwaysToUpperCaseFormatter, AppFormatters::OsagoPTSSeriesFormatter};
    return {};
}

QList<int> OSAGOVehicleInformationForm::numberFormatters() const {
    // Chips 0 and 1 share the certificate number mask.
    return {m_activeChipIndex == 2 ? AppFormatters::OsagoEPTSNumberFormatter : AppFormatters::OsagoSTSNumberFormatter};
}

QList<int> OSAGOVehicleInformationForm::dateFormatters() const { return {AppFormatters::BirthDateFormatter}; }

QList<int> OSAGOVehicleInformationForm::vinFormatters() const {
    return {AppFormatters::OsagoVinNumberFormatter, AppFormatters::AlwaysToUpperCaseFormatter};
}

QList<int> OSAGOVehicleInformationForm::stateRoomFormatters() const { return {AppFormatters::AlwaysToUpperCaseFormatter}; }

// The certificate's series takes letters too, so its keyboard is a text one (in capitals).
int OSAGOVehicleInformationForm::seriesKeyboard() const {
    // Chips 1 and 2 get no hints.
    return m_activeChipIndex == 0 ? int(Qt::ImhNoPredictiveText | Qt::ImhPreferUppercase) : int(Qt::ImhNone);
}
int OSAGOVehicleInformationForm::numberKeyboard() const { return int(Qt::ImhDigitsOnly); }
int OSAGOVehicleInformationForm::dateKeyboard() const { return int(Qt::ImhDate | Qt::ImhDigitsOnly); }
int OSAGOVehicleInformationForm::vinKeyboard() const { return int(Qt::ImhNoPredictiveText | Qt::ImhPreferUppercase); }
int OSAGOVehicleInformationForm::stateRoomKeyboard() const { return int(Qt::ImhPreferUppercase); }

// ---- chips and switch -------------------------------------------------------------------------

bool OSAGOVehicleInformationForm::chipSelected(int index) const {
    // With m_isRegistered true and chip 0 active, no chip is shown selected.
    return index == m_activeChipIndex && !(index == 0 && m_isRegistered);
}

bool OSAGOVehicleInformationForm::chipEnabled(int index) const { return !(index == 0 && m_isRegistered); }

void OSAGOVehicleInformationForm::tapChip(int index, QQuickItem* context) {
    // Indexes outside 0 to 2 and a disabled chip 0 are ignored.
    if (index < 0 || index > 2 || !chipEnabled(index)) return;
    m_activeChipIndex = index;
    clearSeriesAndNumber();
    hideKeyboard(context);
    emit changed();
}

// The entity passed to the holder has only isRegistered set.
void OSAGOVehicleInformationForm::setRegistered(bool notRegistered) {
    m_isRegistered = notRegistered;
    if (m_holder) {
        OSAGOVehicleInformationEntity values;
        values.isRegistered = notRegistered;
        m_holder->setValues(values);
    }
    // An unregistered vehicle has no registration certificate.
    if (notRegistered && m_activeChipIndex == 0) {
        // The emptied texts are not written to the holder; only the new chip index is.
        clearSeriesAndNumber();
        m_activeChipIndex = 1;
        if (m_holder) {
            OSAGOVehicleInformationEntity values;
            values.activeChipIndex = 1;
            m_holder->setValues(values);
        }
    }
    emit changed();
}

// ---- checks -----------------------------------------------------------------------------------

bool OSAGOVehicleInformationForm::fieldVisible(int field) const {
    if (field == Series) return seriesVisible();
    if (field == StateRoom) return stateRoomVisible();
    // Number, Date, Vin and Country are always shown; anything outside the enum is hidden.
    return field >= Series && field <= Country;
}

QString OSAGOVehicleInformationForm::dateCheck(const QString& text) const {
    const AppValidators validators(m_clock);
    // The format check runs first with the issue-date message; only a text that passes it reaches
    // the future check.
    const QString message = messageOf(validators.dateOfBirthErrorTextValidator(t("validator_date_of_issue")), text);
    if (!message.isEmpty()) return message;
    // A document cannot be issued in the future.
    const QDate issued = parseStrictDate(text);
    // An unparsable text gives no future message.
    if (issued.isValid() && issued > m_clock.today()) return t("validator_date_of_issue_future");
    return {};
}

QString OSAGOVehicleInformationForm::errorOf(int field, const QString& text) const {
    const AppValidators validators(m_clock);
    switch (field) {
    case Series:
        if (m_activeChipIndex == 0) return messageOf(validators.osagoSTSSeriesValidator(), text);
        if (m_activeChipIndex == 1) return messageOf(validators.osagoPTSSeriesValidator(), text);
        // Chip 2 has no series check; the field is hidden there anyway.
        return {};
    case Number:
        if (m_activeChipIndex == 0) return messageOf(validators.osagoSTSNumberValidator(), text);
        if (m_activeChipIndex == 1) return messageOf(validators.osagoPTSNumberValidator(), text);
        // Chip 2 checks the number as an electronic passport number.
        return messageOf(validators.osagoEPTSNumberValidator(), text);
    case Date: return dateCheck(text);
    case Vin: return messageOf(validators.osagoVinNumberValidator(), text);
    case StateRoom:
    // These two only need to be non-empty.
    case Country: return messageOf(validators.emptyFieldValidator(), text);
    default: return {};
    }
}

bool OSAGOVehicleInformationForm::valid() const {
    for (int f = Series; f <= Country; ++f)
        if (!shownError(Field(f)).isEmpty()) return false;
    return true;
}

// ---- save -------------------------------------------------------------------------------------

bool OSAGOVehicleInformationForm::save() {
    QPointer<OSAGOVehicleInformationCubit> holder = m_holder;
    const int chip = m_activeChipIndex;
    // The copies are taken now, so the patch writes the values as of this call; a destroyed holder
    // leaves the patch empty.
    const auto texts = m_texts;
    OSAGOStepSave step(m_drafts, m_router, m_isDraft);
    return step.save(
        valid(),
        [holder, chip, texts] {
            OSAGODraftPatch patch;
            if (!holder) return patch;
            // Indexed by chip like kChipKeys; the constructor clamp and the chip setters keep chip
            // within 0 to 2.
            static const QString types[] = {OSAGODocumentType::sts, OSAGODocumentType::pts, OSAGODocumentType::ePts};
            OSAGOVehicleInformationEntity values;
            values.activeChipIndex = chip;
            values.registrationSeries = texts[Series];
            values.registrationNumber = texts[Number];
            values.registrationDate = texts[Date];
            values.idNumber = texts[Vin];
            values.identifierStateRoom = texts[StateRoom];
            values.identifierCountry = texts[Country];
            // The identifier kind is always the translated "vin".
            values.idIdentifier = t("vin");
            values.documentType = types[chip];
            values.documentName = t(kChipKeys[chip]);
            holder->setValues(values);
            // The draft receives the holder's whole state after the write, not just these fields.
            patch.osagoVehicleInformationState = holder->state();
            return patch;
        },
        OSAGOInsuredRoute({.isDraft = false}));
}

#include "moc_osago_vehicle_information_form.cpp"
