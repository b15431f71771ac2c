/*
 * The three steps of a new request. The driver step edits a request, can fill it from a scanned
 * licence, checks the required fields on complete and pushes the coefficient step with a copy
 * passed through toSend. The coefficient step picks two coefficients from a bottom sheet, takes a
 * typed date and checks it in two stages before pushing the contact step with its copy. The
 * contact step takes the email, sends through KBMRequestCubit and reads sendStatus to open the
 * success page or show the error. Each step sets its validated flag at most once, so the page can
 * begin showing field errors.
 */
#include "features/kbm/presentation/kbm_request_forms.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/kbm/kbm_routes.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_validators.h"
#include "libs/base/clock.h"
#include "foundation/utils/detach.h"
#include "features/kbm/domain/kbm_form_rules.h"
#include "features/kbm/domain/kbm_request_cubit.h"
#include "features/scan_document/domain/scan_document_entity.h"

namespace {
// The list that openOptions shows in a bottom modal.
const QUrl kOptionList(QStringLiteral("qrc:/Marlevo/features/kbm/presentation/KBMOptionList.qml"));

// An empty result means the text is accepted; any other result is the message to show.
QString required(const QString& text) {
    return AppValidators().validate(AppValidators::EmptyFieldValidator, text);
}

// Series maps to licenseSeries alone, and setField copies it into documentSeries as well. A value
// outside the enum gives nullptr.
std::optional<QString>* driverField(KBMRequestEntity& kbm, KBMRequestFormDriver::Field field) {
    switch (field) {
    case KBMRequestFormDriver::Lastname: return &kbm.lastname;
    case KBMRequestFormDriver::Firstname: return &kbm.firstname;
    case KBMRequestFormDriver::Patronymic: return &kbm.patronymic;
    case KBMRequestFormDriver::Birthdate: return &kbm.birthdate;
    case KBMRequestFormDriver::Series: return &kbm.licenseSeries;
    case KBMRequestFormDriver::Number: return &kbm.licenseNumber;
    case KBMRequestFormDriver::PreviousLastname: return &kbm.previousLastname;
    case KBMRequestFormDriver::PreviousFirstname: return &kbm.previousFirstname;
    case KBMRequestFormDriver::PreviousPatronymic: return &kbm.previousPatronymic;
    case KBMRequestFormDriver::PreviousSeries: return &kbm.previousLicenseSeries;
    case KBMRequestFormDriver::PreviousNumber: return &kbm.previousLicenseNumber;
    }
    return nullptr;
}

// Does nothing once the router is gone; a failed push is ignored.
void pushOn(const QPointer<StackRouter>& router, PageRouteInfo route) {
    if (!router) return;
    detach(router->push(std::move(route)), [](std::exception_ptr) {});
}
} // namespace

// ---- driver step --------------------------------------------------------------------------------

KBMRequestFormDriver::KBMRequestFormDriver(QPointer<StackRouter> router, QObject* parent)
    : QObject(parent), m_router(std::move(router)) {}

QString KBMRequestFormDriver::textOf(Field field) const {
    // The const_cast only lets the lookup be shared; the value is read, never written. An absent
    // value reads as an empty string.
    auto* value = driverField(const_cast<KBMRequestEntity&>(m_kbm), field);
    return value ? value->value_or(QString()) : QString();
}

void KBMRequestFormDriver::setField(Field field, const QString& text) {
    // Returns only when the text is equal and the field is already present, so typing "" into an
    // absent field still stores "" and signals.
    if (textOf(field) == text && driverField(m_kbm, field)->has_value()) return;
    // One series fills both series fields of its driver.
    if (field == Series) m_kbm = KBMFormRules::withLicenseSeries(m_kbm, text);
    else if (field == PreviousSeries) m_kbm = KBMFormRules::withPreviousLicenseSeries(m_kbm, text);
    else if (auto* value = driverField(m_kbm, field)) *value = text;
    emit changed();
}

void KBMRequestFormDriver::setPreviousDriver(bool on) {
    if (on == m_previousDriver) return;
    m_previousDriver = on;
    emit previousDriverChanged();
}

QString KBMRequestFormDriver::errorOf(Field field) const { return required(textOf(field)); }

void KBMRequestFormDriver::applyScan(const ScanDocumentEntity& document) {
    KBMRequestEntity next = m_kbm;
    // Only non-empty recognised values are taken, so a scan never clears what was typed: a scan
    // without a patronymic keeps the typed one.
    auto take = [](std::optional<QString>& target, const QString& recognised) {
        if (!recognised.isEmpty()) target = recognised;
    };
    take(next.firstname, document.name);
    take(next.lastname, document.surname);
    take(next.patronymic, document.patronymic);
    take(next.birthdate, document.birthday);
    // The scanned series also goes through withLicenseSeries, so it fills both series fields.
    if (!document.series.isEmpty()) next = KBMFormRules::withLicenseSeries(next, document.series);
    take(next.licenseNumber, document.number);
    // A scan that changes nothing emits no signal.
    if (next == m_kbm) return;
    m_kbm = std::move(next);
    emit changed();
}

KBMRequestEntity KBMRequestFormDriver::handedOn() const { return KBMFormRules::toSend(m_kbm, m_previousDriver); }

bool KBMRequestFormDriver::complete() {
    // Validation is marked before any check, so the page shows field errors even when this returns
    // false.
    if (!m_validated) {
        m_validated = true;
        emit validatedChanged();
    }
    // The driver's fields are checked only for emptiness; the first error stops the step.
    for (Field f : {Lastname, Firstname, Patronymic, Birthdate, Series, Number})
        if (!errorOf(f).isEmpty()) return false;
    // The previous driver's fields count only while the switch is on.
    if (m_previousDriver) {
        for (Field f : {PreviousLastname, PreviousFirstname, PreviousPatronymic, PreviousSeries, PreviousNumber})
            if (!errorOf(f).isEmpty()) return false;
    }
    // The next step receives a shared, read-only copy with the previous driver's fields removed if
    // the switch is off.
    pushOn(m_router, KBMRequestFormKBMInfoRoute({.kbm = std::make_shared<const KBMRequestEntity>(handedOn())}));
    return true;
}

// ---- coefficient step ---------------------------------------------------------------------------

KBMRequestFormKBMInfo::KBMRequestFormKBMInfo(KBMRequestEntity kbm, Clock& clock, QPointer<StackRouter> router,
                                             QObject* parent)
    : QObject(parent), m_kbm(std::move(kbm)), m_clock(clock), m_router(std::move(router)) {
    // Every option shows a divider except the last; with the 15 values, 14 rows have one.
    QList<KBMOptionRow> rows;
    for (const QString& text : KBMFormRules::kbmOptions()) rows << KBMOptionRow{text, true};
    if (!rows.isEmpty()) rows.last().divider = false;
    m_options.setItems(std::move(rows));
}

ModalHandle* KBMRequestFormKBMInfo::openOptions(Field field) {
    // The date is typed, not chosen, so it has no list.
    if (field == RecalculationDate) return nullptr;
    // The form object and the field go to the QML list, so the list can call choose with the
    // picked index.
    return OverlayService::instance().showAppModalBottom(
        QVariant(kOptionList),
        {{QStringLiteral("form"), QVariant::fromValue<QObject*>(this)}, {QStringLiteral("field"), int(field)}});
}

void KBMRequestFormKBMInfo::choose(Field field, int index) {
    // Indices outside the list and the date field are ignored.
    if (index < 0 || index >= m_options.count() || field == RecalculationDate) return;
    const QString text = m_options.at(index).text;
    // CurrentKbm writes kbmOld, and any other coefficient field writes kbmNew.
    std::optional<QString>& target = field == CurrentKbm ? m_kbm.kbmOld : m_kbm.kbmNew;
    // An absent target never equals the text, so a first pick always stores and signals.
    if (target == text) return;
    target = text;
    emit changed();
}

void KBMRequestFormKBMInfo::setDate(const QString& text) {
    if (m_kbm.kbmDate == text) return;
    m_kbm.kbmDate = text;
    emit changed();
}

// The coefficients are only checked for emptiness.
QString KBMRequestFormKBMInfo::errorOf(Field field) const {
    switch (field) {
    case CurrentKbm: return required(kbmOld());
    case RealKbm: return required(kbmNew());
    case RecalculationDate: {
        const QString empty = required(kbmDate());
        if (!empty.isEmpty()) return empty;
        // The clock is read on every check, so whether the date is in range can change as time
        // passes.
        const auto error = KBMFormRules::kbmDateError(kbmDate(), m_clock.now());
        // The range is told by a banner on "complete"; the field only says what is no date.
        if (error == QStringLiteral("invalid_date")) return Localization::instance().text(*error);
        return {};
    }
    }
    return {};
}

void KBMRequestFormKBMInfo::setValidated() {
    if (m_validated) return;
    m_validated = true;
    emit validatedChanged();
}

bool KBMRequestFormKBMInfo::complete() {
    // Stage one: an empty date or a text that is no date marks validation and stops without a
    // banner.
    if (!errorOf(RecalculationDate).isEmpty()) {
        setValidated();
        return false;
    }
    // Stage two: a date out of range shows the translated key in a banner and stops without
    // marking validation, so the coefficients' field errors do not appear yet.
    if (const auto range = KBMFormRules::kbmDateError(kbmDate(), m_clock.now())) {
        OverlayService::instance().showError(Localization::instance().text(*range));
        return false;
    }
    setValidated();
    // The date passes here by now, so only an empty coefficient can still stop the step.
    for (Field f : {CurrentKbm, RealKbm, RecalculationDate})
        if (!errorOf(f).isEmpty()) return false;
    // The request is handed on as this step leaves it; nothing is stripped here.
    pushOn(m_router, KBMRequestFormContactInfoRoute({.kbm = std::make_shared<const KBMRequestEntity>(m_kbm)}));
    return true;
}

// ---- contact step -------------------------------------------------------------------------------

KBMRequestFormContactInfo::KBMRequestFormContactInfo(KBMRequestEntity kbm, KBMRequestCubit& cubit,
                                                     QPointer<StackRouter> router, QObject* parent)
    : QObject(parent), m_kbm(std::move(kbm)), m_cubit(&cubit), m_router(std::move(router)) {
    // No first read is needed, because onState acts only while a send of this form is running.
    connect(&cubit, &CubitBase::stateChanged, this, &KBMRequestFormContactInfo::onState);
}

QString KBMRequestFormContactInfo::emailError() const {
    return AppValidators().validate(AppValidators::EmailValidator, email());
}

void KBMRequestFormContactInfo::setEmail(const QString& text) {
    if (m_kbm.email == text) return;
    m_kbm.email = text;
    emit changed();
}

bool KBMRequestFormContactInfo::submit() {
    if (!m_validated) {
        m_validated = true;
        emit validatedChanged();
    }
    // Refused when the email is wrong, a send is already running, or the holder is gone or closed.
    if (!emailError().isEmpty() || m_sending || !m_cubit || m_cubit->isClosed()) return false;
    // m_sending is set before sendRequest so that onState, which ignores states while not sending,
    // sees each state the send emits.
    m_sending = true;
    emit sendingChanged();
    m_cubit->sendRequest(m_kbm);
    return true;
}

void KBMRequestFormContactInfo::onState() {
    if (!m_sending || !m_cubit) return;
    const auto& status = m_cubit->state().sendStatus;
    // A waiting send keeps the form busy; a done send, with data or error, ends it.
    if (status.isWaiting()) return;
    m_sending = false;
    emit sendingChanged();
    // The success state arrives before the history reload, and the reload's later states are
    // ignored because sending has already ended.
    if (status.hasData()) {
        pushOn(m_router, KBMRequestSuccessRoute());
    } else {
        // A done state without an error falls back to a generic translated message and no code.
        const QString message = status.hasError() ? status.error->message
                                                  : Localization::instance().text(QStringLiteral("exc_something_went_wrong"));
        OverlayService::instance().showError(message, status.hasError() ? status.error->codeText() : QString());
    }
}

#include "moc_kbm_request_forms.cpp"
