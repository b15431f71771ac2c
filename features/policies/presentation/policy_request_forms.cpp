/*
 * Backs two policy forms, each a thin layer over its request holder. Each form caches `waiting` so
 * `waitingChanged` fires only on a real change, and reacts to the holder's states. The change
 * request opens the accepted page on success. The report pops its page and shows a completion
 * banner. An error state shows its message and leaves the typed values alone. Setters trim
 * over-long text and emit only when the stored value changes.
 */
#include "features/policies/presentation/policy_request_forms.h"

#include "foundation/domain/user_entity.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/policies/policies_routes.h"
#include "foundation/routing/navigation_error.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_validators.h"
#include "libs/base/clock.h"
#include "foundation/utils/detach.h"
#include "foundation/utils/utils.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/policies/domain/policy_request_cubits.h"

namespace {
// Looks up the localized text for a Latin-1 key.
QString t(const char* key) { return Localization::instance().text(QString::fromLatin1(key)); }
} // namespace

// ---- change request ------------------------------------------------------------------------

PolicyMakeChangesForm::PolicyMakeChangesForm(PolicyMakeChangesCubit& cubit, PolicyEntity policy,
                                             QPointer<AuthGlobalCubit> session, QPointer<StackRouter> router,
                                             QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_policy(std::move(policy)), m_session(std::move(session)),
      m_router(std::move(router)) {
    connect(&cubit, &CubitBase::stateChanged, this, &PolicyMakeChangesForm::onState);
}

// False once the holder is gone.
bool PolicyMakeChangesForm::waiting() const { return m_cubit && m_cubit->state().isWaiting(); }

// A 350-character paste keeps the first 300. A repeat that trims to the same text emits nothing.
void PolicyMakeChangesForm::setComment(const QString& text) {
    const QString kept = text.left(commentLimit);
    if (kept == m_comment) return;
    m_comment = kept;
    emit commentChanged();
}

// The holder's state is saved before the call so the code can tell whether the call changed
// anything.
void PolicyMakeChangesForm::send() {
    if (!m_cubit || !canSend() || waiting()) return;
    std::optional<UserEntity> user;
    if (m_session) user = m_session->user();
    const auto before = m_cubit->state();
    detach(m_cubit->makeChanges(m_comment, m_policy, user));
    // Without a user the holder refuses at once; the same refusal again is no new state, but the
    // customer tapped again and is told again.
    if (!user && m_cubit && m_cubit->state() == before && before.error)
        OverlayService::instance().showError(before.error->message);
}

// Success pushes the accepted page. A navigation failure is swallowed by the empty handler.
void PolicyMakeChangesForm::onState() {
    if (!m_cubit) return;
    const bool now = waiting();
    if (now != m_waiting) {
        m_waiting = now;
        emit waitingChanged();
    }
    const auto& s = m_cubit->state();
    if (s.error) {
        OverlayService::instance().showError(s.error->message);
    } else if (s.data && m_router) {
        detach(m_router->push(PolicyAcceptedRoute()), [](std::exception_ptr) {});
    }
}

// ---- insured-event report ------------------------------------------------------------------

PolicyReportForm::PolicyReportForm(PolicyReportCubit& cubit, const UserEntity& user, Clock& clock,
                                   QPointer<StackRouter> router, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_clock(clock), m_router(std::move(router)), m_values(valuesOf(user)) {
    connect(&cubit, &CubitBase::stateChanged, this, &PolicyReportForm::onState);
}

// Only the user's fields are copied, with the phone formatted. The event date and circumstances
// start empty.
PolicyReportForm::Values PolicyReportForm::valuesOf(const UserEntity& user) {
    Values v;
    v.number = user.policy;
    v.lastname = user.lastname;
    v.firstname = user.firstname;
    v.patronymic = user.patronymic;
    v.phone = formatNumberPhone(user.phoneNumber);
    v.email = user.email;
    return v;
}

// The one reporter name built from the three name parts fills two fields of the request.
PolicyReportRequestModel PolicyReportForm::requestOf(const Values& v) {
    const QString name = PolicyReportCubit::reporterName(v.lastname, v.firstname, v.patronymic);
    return PolicyReportRequestModel{v.number, v.eventDate, name, name, v.phone, v.email, v.circumstances};
}

bool PolicyReportForm::waiting() const { return m_cubit && m_cubit->state().isWaiting(); }

// Only the circumstances are trimmed, to 1000 characters. An unchanged value emits nothing.
// `changed` also refreshes `eventDateError`, which reads the same values.
void PolicyReportForm::setField(Field field, const QString& value) {
    QString* target = nullptr;
    switch (field) {
    case Number: target = &m_values.number; break;
    case Lastname: target = &m_values.lastname; break;
    case Firstname: target = &m_values.firstname; break;
    case Patronymic: target = &m_values.patronymic; break;
    case Phone: target = &m_values.phone; break;
    case Email: target = &m_values.email; break;
    case EventDate: target = &m_values.eventDate; break;
    case Circumstances: target = &m_values.circumstances; break;
    }
    const QString kept = field == Circumstances ? value.left(circumstancesMax) : value;
    if (!target || *target == kept) return;
    *target = kept;
    emit changed();
}

// The event date check returns a key. The empty-field key goes through `EmptyFieldValidator`, so
// it shows the same message as the other fields. Any other key is localized directly.
QString PolicyReportForm::errorOf(Field field) const {
    const AppValidators validators;
    switch (field) {
    case Number: return validators.validate(AppValidators::PolicyNumberValidator, m_values.number);
    case Lastname: return validators.validate(AppValidators::EmptyFieldValidator, m_values.lastname);
    case Firstname: return validators.validate(AppValidators::EmptyFieldValidator, m_values.firstname);
    case Patronymic: return validators.validate(AppValidators::EmptyFieldValidator, m_values.patronymic);
    case Phone: return validators.validate(AppValidators::PhoneValidator, m_values.phone);
    case Email: return validators.validate(AppValidators::EmailValidator, m_values.email);
    case EventDate: {
        const auto key = PolicyReportCubit::eventDateError(m_values.eventDate, m_clock.today());
        if (!key) return {};
        if (*key == QLatin1String("error_empty_field"))
            return validators.validate(AppValidators::EmptyFieldValidator, m_values.eventDate);
        return Localization::instance().text(*key);
    }
    case Circumstances: return validators.validate(AppValidators::EmptyFieldValidator, m_values.circumstances);
    }
    return {};
}

// Fields are checked in enum order, and the first failure returns false without sending or
// emitting anything.
bool PolicyReportForm::send() {
    if (!m_cubit || waiting()) return false;
    for (Field f : {Number, Lastname, Firstname, Patronymic, Phone, Email, EventDate, Circumstances})
        if (!errorOf(f).isEmpty()) return false;
    detach(m_cubit->sendReport(requestOf(m_values)));
    return true;
}

// On success, the page is popped before the completion banner shows the holder's message.
void PolicyReportForm::onState() {
    if (!m_cubit) return;
    const bool now = waiting();
    if (now != m_waiting) {
        m_waiting = now;
        emit waitingChanged();
    }
    const auto& s = m_cubit->state();
    if (s.data) {
        const QString message = *s.data;
        if (m_router) m_router->pop();
        OverlayService::instance().showComplete(t("application_accepted"), message);
    } else if (s.error) {
        OverlayService::instance().showError(s.error->message);
    }
}

#include "moc_policy_request_forms.cpp"
