/*
 * Backs the driver detail form. It keeps one text per field in m_texts, exposes them through
 * m_fieldStates (refreshed on every changed signal), and computes each field's error on demand
 * from validators and the person rules. Personal fields can be typed, copied from the draft's
 * insured person or owner through the source picker (which then locks them and the gender), or
 * overwritten by a document scan. save checks every field and the gender, writes the driver into
 * the holder's working copy, copies that whole copy into the current draft when it differs, and
 * then leaves. leave either pops the form or, when the form was opened from the timeline, puts the
 * driver list in its place.
 */
#include "features/osago/presentation/drivers/osago_driver_detail_form.h"

#include "foundation/localization/localization.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/navigation_error.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/utils/app_formatters.h"
#include "foundation/utils/app_validators.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_driver_cubit.h"
#include "features/osago/domain/osago_person_codes.h"
#include "features/osago/domain/osago_person_rules.h"
#include "features/osago/presentation/osago_step_save.h"
#include "features/osago/presentation/widgets/osago_kit.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "libs/talker_service/talker_service.h"

namespace {
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// An empty string means valid; a null validator also counts as valid.
QString messageOf(const FieldValidatorPtr& validator, const QString& text) {
    const auto message = validator ? validator->validate(text) : std::nullopt;
    return message ? message->text : QString();
}

std::optional<int> genderOf(std::optional<int> index) {
    // Only 0 and 1 are accepted, so a stored 2 or a missing index both show as no gender chosen.
    if (index == 0 || index == 1) return index;
    return std::nullopt;
}

void logNoOp(const QString& what) {
    // Ignored picks are logged only when an app log exists.
    if (TalkerService* log = TalkerService::appLog())
        log->addInfoLog(QStringLiteral("OSAGODriverDetailForm: ") + what + QStringLiteral(" ignored"));
}

// The list opened in the form's place; a navigation that fails is shown to the customer.
QCoro::Task<> replaceReported(QPointer<StackRouter> router, PageRouteInfo route) {
    // The router may be gone by the time this runs; only NavigationError is caught, and its user
    // message is shown after the wait.
    if (!router) co_return;
    QString failure;
    try {
        auto replace = router->replace(std::move(route));
        co_await replace;
    } catch (const NavigationError& e) {
        failure = e.userMessage();
    }
    if (!failure.isEmpty()) OverlayService::instance().showError(failure);
}
} // namespace

OSAGODriverDetailForm::OSAGODriverDetailForm(OSAGODriverCubit& holder, OSAGODraftCubit& drafts, StackRouter& router,
                                             RoutePage* page, ScanDocumentCubit* scan, Opening opening, Clock& clock,
                                             QObject* parent)
    : QObject(parent), m_holder(&holder), m_drafts(&drafts), m_router(&router), m_page(page), m_opening(opening),
      m_clock(clock),
      m_fieldStates(
          this,
          [this](int f) { return FieldState::Values{.text = m_texts[f], .error = errorOf(f, m_texts[f])}; },
          [this](int f, const QString& value) { edit(Field(f), value); }),
      m_genderChoices{t("man"), t("women")}, m_countryChoices{t("russia"), t("type_other")} {
    // Every change, whatever its source, refreshes all field states.
    connect(this, &OSAGODriverDetailForm::changed, this, [this] { m_fieldStates.refresh(); });
    // Without an index the driver is empty: every field starts blank except Source, which shows
    // the manual-entry text.
    const OSAGODriverEntity driver = opening.index ? holder.getListItem(*opening.index) : OSAGODriverEntity{};
    m_texts[Source] = driver.driverQuestionnaire.value_or(t("osago_enter_manually"));
    m_texts[Lastname] = driver.lastname.value_or(QString());
    m_texts[Name] = driver.name.value_or(QString());
    m_texts[Patronymic] = driver.patronymic.value_or(QString());
    m_texts[Birthdate] = driver.birthdate.value_or(QString());
    m_texts[Country] = driver.countryOfIssueOfVU.value_or(QString());
    m_texts[Series] = driver.vuSeries.value_or(QString());
    m_texts[Number] = driver.vuNumber.value_or(QString());
    m_texts[FirstIssued] = driver.dateOfIssueOfTheFirstRights.value_or(QString());
    m_texts[CurrentIssued] = driver.dateOfIssueOfCurrentRights.value_or(QString());
    m_genderIndex = genderOf(driver.activeChipGenderIndex);
    // With no scanner given, scans never reach this form.
    if (scan) connect(scan, &ScanDocumentCubit::scanned, this, &OSAGODriverDetailForm::applyScan);
}

QString OSAGODriverDetailForm::heading() const {
    // For example, with countDrivers 2 the heading is the translated "driver", a space and 3, all
    // upper-cased.
    return (t("driver") + QLatin1Char(' ') + QString::number(m_opening.countDrivers + 1)).toUpper();
}

void OSAGODriverDetailForm::setText(Field field, const QString& text) {
    // Only a real change emits changed, so writing the same text does not refresh the field
    // states.
    if (m_texts[field] == text) return;
    m_texts[field] = text;
    emit changed();
}

void OSAGODriverDetailForm::setPersonal(Field field, const QString& text) {
    // Personal fields stay locked after copying a person from the draft, until a manual pick
    // unlocks them.
    if (!m_personalEnabled) return;
    setText(field, text);
}

void OSAGODriverDetailForm::edit(Field field, const QString& text) {
    switch (field) {
    case Source:
    case Country: return; // set by their pickers only
    case Lastname:
    case Name:
    case Patronymic:
    case Birthdate: setPersonal(field, text); return;
    default: setText(field, text);
    }
}

FieldState* OSAGODriverDetailForm::field(int field) {
    // Numbers outside the field range give null instead of reaching m_fieldStates.
    return field >= 0 && field < fieldCount ? m_fieldStates.at(field) : nullptr;
}

// ---- masks and keyboards ----------------------------------------------------------------------

bool OSAGODriverDetailForm::russianLicence() const {
    // Kind index 0 is treated here as the Russian licence; the series and number masks, keyboards
    // and validators all follow it.
    return osagoPersonKindIndex(OSAGOPersonForm::driver, m_texts[Country]) == 0;
}

QList<int> OSAGODriverDetailForm::nameFormatters() const { return {AppFormatters::NameFormatter}; }
QList<int> OSAGODriverDetailForm::dateFormatters() const { return {AppFormatters::BirthDateFormatter}; }
QList<int> OSAGODriverDetailForm::seriesFormatters() const {
    if (russianLicence()) return {AppFormatters::OsagoPassportRusSeriesFormatter};
    return {};
}
QList<int> OSAGODriverDetailForm::numberFormatters() const {
    if (russianLicence()) return {AppFormatters::OsagoSTSNumberFormatter};
    return {};
}
int OSAGODriverDetailForm::dateKeyboard() const { return int(Qt::ImhDate | Qt::ImhDigitsOnly); }
int OSAGODriverDetailForm::licenceKeyboard() const {
    return russianLicence() ? int(Qt::ImhDigitsOnly) : int(Qt::ImhNone);
}

// ---- data source, country, sex, scan ----------------------------------------------------------

QList<AppealTypePickerEntity> OSAGODriverDetailForm::sourceItems() const {
    // Without a holder an empty draft is used, so both person entries show empty names.
    const OSAGODraftEntity draft = m_drafts ? m_drafts->getCurrentDraftItem() : OSAGODraftEntity{};
    const auto& insured = draft.osagoInsuredState;
    const auto& owner = draft.osagoOwnerState;
    const QString insuredName = insured ? insured->getFullName() : QString();
    // Manual entry is always first; a draft whose insured person is also the owner gives two
    // items, otherwise three. chooseSource takes every position other than Manual and Insured as
    // the owner, so this order must match those values.
    QList<AppealTypePickerEntity> items{{std::nullopt, t("osago_enter_manually"), std::nullopt}};
    // An unset isInsured counts as false, which lists the insured person and the owner separately.
    if (insured && insured->isInsured == true) {
        items << AppealTypePickerEntity{std::nullopt, insuredName, t("insured_owner")};
    } else {
        items << AppealTypePickerEntity{std::nullopt, insuredName, t("the_insured")};
        items << AppealTypePickerEntity{std::nullopt, owner ? owner->getFullName() : QString(), t("owner")};
    }
    return items;
}

ModalHandle* OSAGODriverDetailForm::openSourcePicker(QQuickItem* context) {
    const QList<AppealTypePickerEntity> items = sourceItems();
    // The pick may arrive after the form is destroyed; the guarded pointer makes it do nothing
    // then.
    QPointer<OSAGODriverDetailForm> self(this);
    return OSAGOKit::instance().showPickerAt(
        items, [self](int position) { if (self) self->chooseSource(position); }, t("person_for_insurance"),
        initialValueGetEntity(items, m_texts[Source]), context);
}

ModalHandle* OSAGODriverDetailForm::openCountryPicker(QQuickItem* context) {
    QList<AppealTypePickerEntity> items;
    for (const QString& choice : m_countryChoices) items << AppealTypePickerEntity{std::nullopt, choice, std::nullopt};
    QPointer<OSAGODriverDetailForm> self(this);
    return OSAGOKit::instance().showPickerAt(
        items, [self](int position) { if (self) self->chooseCountry(position); },
        t("select_the_country_of_issue_of_the_vu"), initialValueGetEntity(items, m_texts[Country]), context);
}

void OSAGODriverDetailForm::copyPerson(const std::optional<QString>& lastname, const std::optional<QString>& name,
                                       const std::optional<QString>& patronymic,
                                       const std::optional<QString>& birthdate, std::optional<int> gender) {
    m_texts[Lastname] = lastname.value_or(QString());
    m_texts[Name] = name.value_or(QString());
    m_texts[Patronymic] = patronymic.value_or(QString());
    m_texts[Birthdate] = birthdate.value_or(QString());
    m_genderIndex = genderOf(gender);
    // After copying, the personal fields and the gender are locked; only a Manual pick unlocks
    // them.
    m_personalEnabled = false;
    m_genderLocked = true;
    // The mark changes only when the copied person has a valid gender; otherwise it keeps its
    // previous state.
    if (m_genderIndex) m_genderMark = GenderMark::chosen;
}

void OSAGODriverDetailForm::chooseSource(int position) {
    // The items are rebuilt from the current draft at pick time, so a position outside the rebuilt
    // list is logged and ignored.
    const QList<AppealTypePickerEntity> items = sourceItems();
    if (position < 0 || position >= items.size()) {
        logNoOp(QStringLiteral("source %1 of %2").arg(position).arg(items.size()));
        return;
    }
    // Source becomes the picked item's value, that is, the person's name or the manual-entry text.
    m_texts[Source] = items[position].value.value_or(QString());
    const OSAGODraftEntity draft = m_drafts ? m_drafts->getCurrentDraftItem() : OSAGODraftEntity{};
    if (position == Manual) {
        for (Field f : {Lastname, Name, Patronymic, Birthdate}) m_texts[f].clear();
        m_genderIndex.reset();
        m_personalEnabled = true;
        m_genderLocked = false;
        m_genderMark = GenderMark::neutral;
    } else if (position == Insured) {
        const OSAGOInsuredEntity p = draft.osagoInsuredState.value_or(OSAGOInsuredEntity{});
        copyPerson(p.lastname, p.name, p.patronymic, p.birthdate, p.activeGender);
    } else {
        const OSAGOOwnerEntity p = draft.osagoOwnerState.value_or(OSAGOOwnerEntity{});
        copyPerson(p.lastname, p.name, p.patronymic, p.birthdate, p.activeGender);
    }
    emit changed();
}

void OSAGODriverDetailForm::chooseCountry(int position) {
    if (position < 0 || position >= m_countryChoices.size()) {
        logNoOp(QStringLiteral("country %1").arg(position));
        return;
    }
    // The stored country is the picked choice's display text, which is what russianLicence and
    // osagoPersonCodes read.
    m_texts[Country] = m_countryChoices[position];
    // The other country's series and number have other formats.
    m_texts[Series].clear();
    m_texts[Number].clear();
    emit changed();
}

void OSAGODriverDetailForm::tapGender(int index) {
    // A locked gender and any index other than 0 or 1 are ignored.
    if (m_genderLocked || !genderOf(index)) return;
    m_genderIndex = index;
    m_genderMark = GenderMark::chosen;
    emit changed();
}

void OSAGODriverDetailForm::applyScan(const ScanDocumentEntity& document) {
    // A scan overwrites the personal fields even while they are locked; Source and Country are
    // left unchanged.
    m_texts[Lastname] = document.surname;
    m_texts[Name] = document.name;
    m_texts[Patronymic] = document.patronymic;
    m_texts[Birthdate] = document.birthday;
    m_texts[Series] = document.series;
    m_texts[Number] = document.number;
    m_texts[FirstIssued] = document.dateOfIssueOfTheFirstRights;
    m_texts[CurrentIssued] = document.dateOfIssueOfCurrentRights;
    // Only male and female set the gender; any other sex keeps the earlier choice.
    if (document.sex == GenderType::male) m_genderIndex = 0;
    else if (document.sex == GenderType::female) m_genderIndex = 1;
    if (m_genderIndex) m_genderMark = GenderMark::chosen;
    emit changed();
}

// ---- checks -----------------------------------------------------------------------------------

QString OSAGODriverDetailForm::dateError(const QString& text, const char* formatKey) const {
    const AppValidators validators(m_clock);
    // The format check comes first; only a well-formed date is checked against the birth date and
    // today.
    const QString format = messageOf(validators.dateOfBirthErrorTextValidator(t(formatKey)), text);
    if (!format.isEmpty()) return format;
    const QString key = osagoIssueDateError(text, m_texts[Birthdate], m_clock.today());
    // An empty rule key means the date is valid.
    return key.isEmpty() ? QString() : translate(key);
}

QString OSAGODriverDetailForm::errorOf(int field, const QString& text) const {
    const AppValidators validators(m_clock);
    switch (field) {
    case Source:
    case Lastname:
    case Name:
    case Patronymic:
    // Source and Country only need to be non-empty here; other licences need no particular format
    // for series and number either.
    case Country: return messageOf(validators.emptyFieldValidator(), text);
    case Birthdate: return messageOf(validators.dateOfBirthValidator(), text);
    case Series:
        return messageOf(russianLicence() ? validators.osagoVUSeriesRus() : validators.emptyFieldValidator(), text);
    case Number:
        return messageOf(russianLicence() ? validators.osagoVUNumberRus() : validators.emptyFieldValidator(), text);
    case FirstIssued: {
        const QString message = dateError(text, "invalid_date_first_rights");
        if (!message.isEmpty()) return message;
        // The first issue date is also checked against the current issue date, after its own date
        // checks pass.
        const QString key = osagoLicenceDatesError(text, m_texts[CurrentIssued]);
        return key.isEmpty() ? QString() : translate(key);
    }
    case CurrentIssued: return dateError(text, "invalid_date_current_rights");
    default: return {};
    }
}

QStringList OSAGODriverDetailForm::errors() const {
    QStringList out;
    // One entry per field, in Field order, with an empty string for each valid field.
    for (int f = 0; f < fieldCount; ++f) out << errorOf(f, m_texts[f]);
    return out;
}

bool OSAGODriverDetailForm::valid() const {
    for (int f = 0; f < fieldCount; ++f)
        if (!errorOf(f, m_texts[f]).isEmpty()) return false;
    return true;
}

// ---- save -------------------------------------------------------------------------------------

bool OSAGODriverDetailForm::save() {
    // The missing mark is set only at save, so an untouched gender is not flagged before the first
    // attempt.
    if (!m_genderIndex) m_genderMark = GenderMark::missing;
    m_validated = true;
    emit changed();
    // Any field error or a missing gender stops the save before anything is written.
    if (!valid() || !m_genderIndex) {
        OSAGOStepSave::showFieldError();
        return false;
    }
    if (!m_holder || !m_drafts || !OSAGOStepSave::hasCurrentDraft(*m_drafts)) {
        OSAGOStepSave::showNoDraftError();
        return false;
    }
    // The resident, document type and document codes are all derived from the country text.
    const OSAGOPersonCodes codes = osagoPersonCodes(OSAGOPersonForm::driver, m_texts[Country]);
    OSAGODriverEntity values;
    values.residentCod = codes.residentCod;
    values.genderCod = osagoGenderCode(m_genderIndex);
    values.documentType = codes.documentType;
    values.documentCod = codes.documentCod;
    values.activeChipGenderIndex = m_genderIndex;
    values.driverQuestionnaire = m_texts[Source];
    values.lastname = m_texts[Lastname];
    values.name = m_texts[Name];
    values.patronymic = m_texts[Patronymic];
    values.birthdate = m_texts[Birthdate];
    values.countryOfIssueOfVU = m_texts[Country];
    values.vuSeries = m_texts[Series];
    values.vuNumber = m_texts[Number];
    values.dateOfIssueOfTheFirstRights = m_texts[FirstIssued];
    values.dateOfIssueOfCurrentRights = m_texts[CurrentIssued];
    values.gender = osagoGenderName(m_genderIndex);
    // In draft mode the driver at the index is replaced (index 0 when none is given); otherwise
    // the driver is appended. A false result means nothing was written.
    const bool written = m_opening.isDraft ? m_holder->updateListItem(m_opening.index.value_or(0), values)
                                           : m_holder->addNewDriver(values);
    if (!written) {
        // The driver is gone, or five are named already: nothing to write.
        OSAGOStepSave::showNoDraftError();
        return false;
    }
    // The whole working copy goes into the draft, earlier removals and the switch included; what
    // was priced for other drivers is void then.
    if (m_drafts->getCurrentDraftItem().osagoDriverState != m_holder->state()) {
        OSAGODraftPatch patch;
        patch.osagoDriverState = m_holder->state();
        m_drafts->updateDraftListItem(patch);
        m_drafts->clearPartDraftListItem();
    }
    // The form leaves only after a successful write.
    leave();
    return true;
}

void OSAGODriverDetailForm::leave() {
    // closed is emitted before any navigation, even when the router is already gone.
    emit closed();
    if (!m_router) return;
    // onTop is false when the page is unknown or another page has been pushed over the form.
    const bool onTop = m_page && m_router->topPage() == m_page;
    if (m_opening.fromTimeline) {
        // The timeline has no list below the form: the list takes the form's place, in draft mode
        // so that its save returns to the timeline.
        PageRouteInfo list = OSAGODriversRoute({.isDraft = true});
        if (onTop) {
            replaceReported(m_router, std::move(list));
            return;
        }
        if (m_page) {
            QPointer<RoutePage> page = m_page;
            // The form's page is removed wherever it sits by comparing identity, and then the list
            // is pushed on top.
            m_router->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
        }
        OSAGOStepSave::pushReported(m_router, std::move(list));
        return;
    }
    if (onTop) {
        // When the form is not on top and its page is unknown, nothing is removed.
        m_router->pop();
    } else if (m_page) {
        QPointer<RoutePage> page = m_page;
        m_router->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
    }
}

#include "moc_osago_driver_detail_form.cpp"
