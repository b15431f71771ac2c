/*
 * Implements the fields, rules and save that the insured person's and the owner's forms share. One
 * TextController per Field holds each text, and m_fieldStates reads a field's text, message and
 * visibility through errorOf and fieldVisible, refreshing whenever a text changes or changed is
 * emitted. The kind field's text, through kindIndex, decides labels, masks, keyboard, visibility
 * and checks. Kind choice, sex tap, citizenship pick and save hand OSAGOOwnerEntity values to the
 * subclass's writeValues, where absent fields keep their stored values. save checks the fields and
 * the sex, then lets OSAGOStepSave write sharedValues and the subclass's draftPart and move on.
 */
#include "features/osago/presentation/osago_person_form_base.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/widgets/text_controller.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_formatters.h"
#include "foundation/utils/app_validators.h"
#include "features/osago/domain/osago_address_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_person_rules.h"
#include "features/osago/presentation/osago_step_save.h"

namespace {
// Reduces a validator to its message text: a null validator, or one that accepts the text, gives
// an empty string, which the whole form reads as "accepted".
QString messageOf(const FieldValidatorPtr& validator, const QString& text) {
    const auto message = validator ? validator->validate(text) : std::nullopt;
    return message ? message->text : QString();
}

// The indices that kindIndex is compared with; a kind text that matches no name gives -1, which
// falls into every default branch below.
constexpr int kPassportRF = 0;
constexpr int kForeignPassport = 1;
constexpr int kBirthCertificate = 2;
} // namespace

OSAGOPersonFormBase::OSAGOPersonFormBase(OSAGOPersonForm form, OSAGODraftCubit& drafts, StackRouter* router,
                                         bool isDraft, Clock& clock, QObject* parent)
    : QObject(parent), m_form(form), m_drafts(&drafts), m_router(router), m_isDraft(isDraft), m_clock(clock),
      m_fieldStates(
          this,
          [this](int f) {
              // The reader runs on each refresh, so a shown message always follows the current
              // kind and date of birth, not the ones from when the field was edited.
              const QString current = text(Field(f));
              return FieldState::Values{.text = current, .error = errorOf(f, current), .shown = fieldVisible(f)};
          },
          [this](int f, const QString& value) { m_fields[f]->setText(value); }),
      m_kindNames(osagoPersonKindNames(form)), m_genderNames{osagoGenderName(0), osagoGenderName(1)} {
    // A kind, sex, scan or birthdate change can alter other fields' messages and visibility, so
    // every field's state is refreshed, not only the edited one.
    connect(this, &OSAGOPersonFormBase::changed, this, [this] { m_fieldStates.refresh(); });
    for (int f = 0; f < FieldCount; ++f) {
        // Parented to the form, so the controllers handed to picker routes live exactly as long as
        // the form does.
        m_fields[f] = new TextController(this);
        // A picker page or a scan may write any text: the bound fields follow.
        connect(m_fields[f], &TextController::textChanged, this, [this] { m_fieldStates.refresh(); });
        // The kind decides the other fields' rules; the date of birth bounds the issue date.
        if (f == Kind || f == Birthdate) connect(m_fields[f], &TextController::textChanged, this, &OSAGOPersonFormBase::touch);
    }
}

// Null once the draft cubit is gone, since m_drafts is a QPointer.
OSAGODraftCubit* OSAGOPersonFormBase::drafts() const { return m_drafts; }

// The only place changed is emitted; every NOTIFY property, and the field states via the
// connection above, re-read on it.
void OSAGOPersonFormBase::touch() {
    emit changed();
}

// QML passes plain ints: an index outside the Field range gives null instead of reading past the
// array.
TextController* OSAGOPersonFormBase::controller(int field) const {
    return field >= 0 && field < FieldCount ? m_fields[field] : nullptr;
}

FieldState* OSAGOPersonFormBase::field(int field) {
    return field >= 0 && field < FieldCount ? m_fieldStates.at(field) : nullptr;
}

// No range check here: Field values come from C++ and must be below FieldCount.
QString OSAGOPersonFormBase::text(Field field) const { return m_fields[field]->text(); }

void OSAGOPersonFormBase::setText(Field field, const QString& text) { m_fields[field]->setText(text); }

// For a subclass's opening values: a known sex counts as checked, while none leaves the check
// unset, so genderInvalid stays false until a save without a sex is tried.
void OSAGOPersonFormBase::startGender(std::optional<int> index) {
    m_activeGender = index;
    m_genderValidate = index ? std::optional<bool>(true) : std::nullopt;
}

// An empty or unknown kind text gives -1, e.g. on a new form before a kind is chosen; every kind
// getter then takes its default.
int OSAGOPersonFormBase::kindIndex() const { return osagoPersonKindIndex(m_form, text(Kind)).value_or(-1); }

// ---- rules by kind ----------------------------------------------------------------------------

QString OSAGOPersonFormBase::seriesLabelKey() const {
    // Only the birth certificate has its own label keys; both passports and an unknown kind share
    // the passport's.
    return kindIndex() == kBirthCertificate ? QStringLiteral("birth_certificate_series") : QStringLiteral("passport_series");
}

QString OSAGOPersonFormBase::numberLabelKey() const {
    return kindIndex() == kBirthCertificate ? QStringLiteral("birth_certificate_number") : QStringLiteral("passport_number");
}

QString OSAGOPersonFormBase::dateIssuedLabelKey() const {
    return kindIndex() == kBirthCertificate ? QStringLiteral("date_of_issue_of_the_certificate")
                                            : QStringLiteral("date_of_issue_of_passport");
}

QList<int> OSAGOPersonFormBase::seriesFormatters() const {
    // An unknown kind gets no mask at all.
    switch (kindIndex()) {
    case kPassportRF: return {AppFormatters::OsagoPassportRusSeriesFormatter};
    case kForeignPassport: return {AppFormatters::OsagoForeignPassportSeriesFormatter};
    case kBirthCertificate: return {AppFormatters::OsagoBirthCertificateSeriesFormatter};
    default: return {};
    }
}

QList<int> OSAGOPersonFormBase::numberFormatters() const {
    switch (kindIndex()) {
    case kPassportRF:
    // The Russian passport and the birth certificate share one number mask.
    case kBirthCertificate: return {AppFormatters::OsagoSTSNumberFormatter};
    case kForeignPassport: return {AppFormatters::OsagoForeignPassportSeriesFormatter};
    default: return {};
    }
}

// Only the Russian passport's series and number are all digits.
int OSAGOPersonFormBase::documentKeyboard() const {
    return kindIndex() == kPassportRF ? int(Qt::ImhDate | Qt::ImhDigitsOnly) : int(Qt::ImhNone);
}

// Place of birth, phone and email only belong to the insured form; the department code also needs
// a Russian passport; citizenship shows in either form but only for a foreign passport. E.g. an
// owner with a birth certificate shows neither. Any other in-range field is always shown, anything
// out of range never.
bool OSAGOPersonFormBase::fieldVisible(int field) const {
    const bool insured = m_form == OSAGOPersonForm::insured;
    switch (field) {
    case PlaceOfBirth:
    case Phone:
    case Email: return insured;
    case DepartmentCod: return insured && kindIndex() == kPassportRF;
    case Citizenship: return kindIndex() == kForeignPassport;
    default: return field >= Kind && field < FieldCount;
    }
}

// With no known kind only emptiness is checked; otherwise the kind's format message comes first,
// and the order against birth date and today is checked only for a text that passed it.
QString OSAGOPersonFormBase::dateIssuedError(const QString& text) const {
    const AppValidators validators(m_clock);
    const int kind = kindIndex();
    if (kind < 0) return messageOf(validators.emptyFieldValidator(), text);
    const QString key = kind == kBirthCertificate ? QStringLiteral("invalid_date_date_issued_by")
                                                  : QStringLiteral("invalid_date_passport");
    const QString format = messageOf(validators.dateOfBirthErrorTextValidator(translate(key)), text);
    if (!format.isEmpty()) return format;
    // A document is not issued in the future, nor before its holder was born.
    const QString order = osagoIssueDateError(text, this->text(Birthdate), m_clock.today());
    // osagoIssueDateError gives a translation key, empty when the order is fine.
    return order.isEmpty() ? QString() : translate(order);
}

QString OSAGOPersonFormBase::errorOf(int field, const QString& text) const {
    const AppValidators validators(m_clock);
    const int kind = kindIndex();
    switch (field) {
    case Birthdate:
        // The insured person's date of birth also goes through the age check; the owner's only
        // through the date check.
        return messageOf(m_form == OSAGOPersonForm::insured ? validators.dateOfBirthAndAgeValidator()
                                                            : validators.dateOfBirthValidator(),
                         text);
    case Series:
        if (kind == kPassportRF) return messageOf(validators.osagoPassportRusSeries(), text);
        if (kind == kForeignPassport) return messageOf(validators.osagoForeignPassportSeries(), text);
        if (kind == kBirthCertificate) return messageOf(validators.osagoBirthCertificateSeries(), text);
        // Before a kind is chosen, series and number need only be non-empty.
        return messageOf(validators.emptyFieldValidator(), text);
    case Number:
        if (kind == kPassportRF) return messageOf(validators.osagoPassportRusNumber(), text);
        if (kind == kForeignPassport) return messageOf(validators.osagoForeignPassportNumber(), text);
        if (kind == kBirthCertificate) return messageOf(validators.osagoBirthCertificateNumber(), text);
        return messageOf(validators.emptyFieldValidator(), text);
    case DateIssued: return dateIssuedError(text);
    case DepartmentCod: return messageOf(validators.departmentCod(), text);
    case Phone: return messageOf(validators.phoneValidator(), text);
    case Email: return messageOf(validators.emailValidator(), text);
    case Kind:
    case Lastname:
    case Name:
    case Patronymic:
    case PlaceOfBirth:
    case IssuedBy:
    case Citizenship:
    case Address: return messageOf(validators.emptyFieldValidator(), text);
    // Only reached for an index outside the Field range, which has no rules.
    default: return {};
    }
}

bool OSAGOPersonFormBase::fieldsValid() const {
    for (int f = 0; f < FieldCount; ++f)
        if (fieldVisible(f) && !errorOf(f, text(Field(f))).isEmpty()) return false;
    return true;
}

// ---- kind, sex, scan --------------------------------------------------------------------------

void OSAGOPersonFormBase::chooseKind(const QString& name) {
    // The kind text is set first so that kindIndex already answers for the new kind when touch
    // refreshes everything.
    setText(Kind, name);
    OSAGOOwnerEntity values;
    values.document = name;
    // The document's own fields belong to the old kind; the holder forgets the stored ones too.
    const QList<Field> emptied{Series, Number, IssuedBy, DateIssued};
    // Paired by position with emptied: adding a field means adding its stored value at the same
    // place.
    std::optional<QString>* stored[] = {&values.passportSeries, &values.passportNumber, &values.issuedBY,
                                        &values.dateIssuedBY};
    for (int i = 0; i < emptied.size(); ++i) {
        // Only fields that held text are emptied and sent as empty; an empty field stays absent
        // from values, so the holder keeps what it has.
        if (text(emptied[i]).isEmpty()) continue;
        setText(emptied[i], QString());
        *stored[i] = QString();
    }
    // The subclass's extra fields are emptied on screen only; their stored values are not part of
    // values.
    for (Field f : kindClearedExtras()) setText(f, QString());
    writeValues(values);
    touch();
}

// An index outside the sex names is ignored and nothing changes.
void OSAGOPersonFormBase::tapGender(int index) {
    if (index < 0 || index >= m_genderNames.size()) return;
    m_activeGender = index;
    OSAGOOwnerEntity values;
    values.activeGender = index;
    values.gender = osagoGenderName(index);
    writeValues(values);
    // Set after writing, so the "choose a sex" caption goes away on the refresh below.
    m_genderValidate = true;
    touch();
}

// Only the controllers change here; the holder gets these texts when save writes sharedValues.
void OSAGOPersonFormBase::applyScan(const ScanDocumentEntity& document) {
    setText(Lastname, document.surname);
    setText(Name, document.name);
    setText(Patronymic, document.patronymic);
    setText(Birthdate, document.birthday);
    setText(Series, document.series);
    setText(Number, document.number);
    setText(IssuedBy, document.ufms);
    applyScanExtras(document);
    // A scan with another sex value keeps the sex chosen before, and that one then counts as
    // checked too.
    if (document.sex == GenderType::male) m_activeGender = 0;
    else if (document.sex == GenderType::female) m_activeGender = 1;
    if (m_activeGender) m_genderValidate = true;
    touch();
}

// ---- pickers ----------------------------------------------------------------------------------

void OSAGOPersonFormBase::openAddressPicker() {
    // The picker may call back after the form is gone; the guard then answers false, which leaves
    // the picker open.
    QPointer<OSAGOPersonFormBase> self(this);
    std::function<bool(OSAGOAddressCubit&)> onTap = [self](OSAGOAddressCubit& picker) {
        return self && self->takeAddress(picker);
    };
    OSAGOAddressRoute route({.addressController = QPointer<TextController>(m_fields[Address]), .onTap = std::move(onTap)});
    // The push is not awaited: save or route failures surface as a banner through pushReported.
    OSAGOStepSave::pushReported(m_router, std::move(route));
}

void OSAGOPersonFormBase::openCitizenshipPicker() {
    QPointer<OSAGOPersonFormBase> self(this);
    std::function<bool(OSAGOAddressCubit&)> onTap = [self](OSAGOAddressCubit& picker) {
        return self && self->takeCitizenship(picker);
    };
    OSAGOCitizenshipRoute route(
        {.citizenshipController = QPointer<TextController>(m_fields[Citizenship]), .onTap = std::move(onTap)});
    OSAGOStepSave::pushReported(m_router, std::move(route));
}

// Always true, so the picker closes; the field's text comes through the controller handed to the
// citizenship route, and only the name and code go to the holder here.
bool OSAGOPersonFormBase::takeCitizenship(OSAGOAddressCubit& picker) {
    OSAGOOwnerEntity values;
    values.citizenship = picker.country();
    values.countryOKCM = picker.countryOKCM();
    writeValues(values);
    return true;
}

// ---- save -------------------------------------------------------------------------------------

OSAGOOwnerEntity OSAGOPersonFormBase::sharedValues() const {
    // The type, document and resident codes follow from the form and the kind text together.
    const OSAGOPersonCodes codes = osagoPersonCodes(m_form, text(Kind));
    OSAGOOwnerEntity v;
    v.document = text(Kind);
    v.documentType = codes.documentType;
    v.documentCod = codes.documentCod;
    v.residentCod = codes.residentCod;
    v.lastname = text(Lastname);
    v.name = text(Name);
    v.patronymic = text(Patronymic);
    v.birthdate = text(Birthdate);
    v.passportNumber = text(Number);
    v.passportSeries = text(Series);
    v.issuedBY = text(IssuedBy);
    v.dateIssuedBY = text(DateIssued);
    v.address = text(Address);
    // Also while the field is hidden: its text stays.
    v.citizenship = text(Citizenship);
    // save only calls this once a sex is set, so the name and code are those of a chosen sex.
    v.activeGender = m_activeGender;
    v.gender = osagoGenderName(m_activeGender);
    v.genderCod = osagoGenderCode(m_activeGender);
    return v;
}

bool OSAGOPersonFormBase::save() {
    // Marks the sex as missing and refreshes even when other fields also fail, so every problem
    // shows at once.
    if (!m_activeGender) {
        m_genderValidate = false;
        touch();
    }
    const bool valid = fieldsValid() && m_activeGender.has_value();
    // savesToTimeline picks between going back to the draft's timeline and pushing nextRoute.
    OSAGOStepSave step(m_drafts, m_router, savesToTimeline());
    return step.save(
        valid,
        [this] {
            writeValues(sharedValues());
            return draftPart();
        },
        nextRoute());
}

#include "moc_osago_person_form_base.cpp"
