/*
 * Holds the feedback form's values, checks them field by field and turns them into an appeal for
 * WriteAppealCubit. A signed-in user prefills the contact fields and picks the policy from their
 * list; otherwise a typed policy number is checked. send validates, calls the event sink and hands
 * the appeal to the cubit. onState follows the cubit: it reports the sending flag, then on success
 * shows a message and leaves the page, and on failure shows an error and stays.
 */
#include "features/support/presentation/feedback_form_model.h"

#include "foundation/domain/user_entity.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/router_base.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/extensions.h"
#include "foundation/utils/utils.h"
#include "features/support/domain/write_appeal_cubit.h"

namespace {
// Every visible string goes through the translation table by key, so comparisons such as the one
// with the not-selected choice use translated text.
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

QStringList translated(std::initializer_list<const char*> keys) {
    QStringList out;
    for (const char* k : keys) out << t(k);
    return out;
}

QString joinedName(const FeedbackFormModel::Values& v) {
    // The parts are joined with single spaces and trimmed, so a missing patronymic leaves no
    // trailing space.
    return (v.surname + QLatin1Char(' ') + v.name + QLatin1Char(' ') + v.patronymic).trimmed();
}
} // namespace

FeedbackFormModel::FeedbackFormModel(WriteAppealCubit& cubit, const std::optional<UserEntity>& user, QStringList policies,
                                     EventSink events, RouterBase* router, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_events(std::move(events)), m_router(router),
      m_policyChoices(policyChoicesOf(policies)) {
    if (user) {
        m_authorized = true;
        // A signed-in user starts as a client of the company, with the contact fields taken from
        // the profile.
        m_values.isClientCompany = true;
        m_values.email = user->email;
        m_values.phone = formatNumberPhone(user->phoneNumber);
        // Surname takes the last name and name the first name.
        m_values.surname = user->lastname;
        m_values.name = user->firstname;
        m_values.patronymic = user->patronymic;
    }
    connect(&cubit, &CubitBase::stateChanged, this, &FeedbackFormModel::onState);
}

QStringList FeedbackFormModel::policyChoicesOf(const QStringList& titles) {
    // The not-selected choice is added only when there are policies, so fewer than two choices
    // means the user has none.
    if (titles.isEmpty()) return {};
    QStringList out = titles;
    out << t("not_selected");
    return out;
}

std::optional<QString> FeedbackFormModel::policyNumberOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == t("not_selected")) return std::nullopt;
    // The number is the last word of the choice, e.g. "Car ABC-1" gives "ABC-1". Blank text or the
    // not-selected choice sends no number.
    return trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts).last();
}

AppealEntity FeedbackFormModel::appealOf(const Values& v) {
    AppealEntity a;
    a.theme = v.theme;
    a.type = v.type;
    a.userName = joinedName(v);
    a.userPhone = v.phone;
    a.userEmail = v.email;
    a.text = v.text;
    a.isValidPolicy = v.isValidPolicy;
    // A number chosen earlier does not travel once the switch is off.
    if (v.isValidPolicy) a.policyNumber = policyNumberOf(v.policyText);
    a.isClientCompany = v.isClientCompany;
    return a;
}

bool FeedbackFormModel::sending() const { return m_cubit && m_cubit->sending(); }

QStringList FeedbackFormModel::themes() const {
    return translated({"theme_calculate_cost", "theme_feedback_work", "theme_contract_support", "theme_consultation",
                       "theme_prolongation", "theme_other"});
}

QStringList FeedbackFormModel::types() const {
    return translated({"type_auto_insurance", "type_property", "type_mortgage", "type_journey", "type_life_and_health",
                       "type_enterprise_property", "type_construction_and_installation_risks",
                       "type_cargo_transportation", "type_transport", "type_responsibility", "type_farm_animal_insurance"});
}

void FeedbackFormModel::setField(Field field, const QString& value) {
    QString* target = nullptr;
    switch (field) {
    case Theme: target = &m_values.theme; break;
    case Surname: target = &m_values.surname; break;
    case Name: target = &m_values.name; break;
    case Patronymic: target = &m_values.patronymic; break;
    case Phone: target = &m_values.phone; break;
    case Email: target = &m_values.email; break;
    case Text: target = &m_values.text; break;
    case PolicyText: target = &m_values.policyText; break;
    }
    // An unchanged value emits nothing.
    if (!target || *target == value) return;
    *target = value;
    emit changed();
}

void FeedbackFormModel::chooseTheme(const QString& theme) {
    m_values.theme = theme;
    // The contract-support theme switches the policy flag on. Other themes leave the flag as it
    // was, and changed always fires.
    if (theme == t("theme_contract_support")) m_values.isValidPolicy = true;
    emit changed();
}

void FeedbackFormModel::chooseType(const QString& type) {
    // An empty type means none was chosen and is sent as null.
    m_values.type = type.isEmpty() ? std::nullopt : std::optional<QString>(type);
    emit changed();
}

void FeedbackFormModel::setValidPolicy(bool on) {
    if (m_values.isValidPolicy == on) return;
    m_values.isValidPolicy = on;
    emit changed();
}

void FeedbackFormModel::setClientCompany(bool on) {
    if (m_values.isClientCompany == on) return;
    m_values.isClientCompany = on;
    emit changed();
}

QString FeedbackFormModel::errorOf(Field field) const {
    // send counts an empty message from these checks as a pass.
    const AppValidators validators;
    switch (field) {
    case Theme: return validators.validate(AppValidators::EmptyFieldValidator, m_values.theme);
    case Surname: return validators.validate(AppValidators::EmptyFieldValidator, m_values.surname);
    case Name: return validators.validate(AppValidators::EmptyFieldValidator, m_values.name);
    // Patronymic is optional and never reports an error.
    case Patronymic: return {};
    case Phone: return validators.validate(AppValidators::PhoneValidator, m_values.phone);
    case Email: return validators.validate(AppValidators::EmailValidator, m_values.email);
    case Text: return validators.validate(AppValidators::EmptyFieldValidator, m_values.text);
    case PolicyText:
        if (!m_values.isValidPolicy) return {};
        if (m_authorized) {
            // No policies: the field is disabled and asks for nothing.
            if (m_policyChoices.size() < 2) return {};
            return validators.validate(AppValidators::EmptyFieldValidator, m_values.policyText);
        }
        // Without a sign-in, the typed text must pass the policy-number check.
        return validators.validate(AppValidators::PolicyNumberValidator, m_values.policyText);
    }
    return {};
}

bool FeedbackFormModel::send() {
    if (!m_cubit) return false;
    bool valid = true;
    // Patronymic is left out. Once one field fails, the && skips the errorOf calls that follow.
    for (Field f : {Theme, Surname, Name, Phone, Email, Text, PolicyText}) valid = valid && errorOf(f).isEmpty();
    if (!valid) return false;
    // The event sink is called only after every checked field passed, before the send starts.
    if (m_events) m_events(QString::fromUtf8("Пользователь отправил сообщение в Обратная связь"));
    // The return value true means the appeal was handed to the cubit, not that it was delivered.
    // The result arrives through onState.
    m_cubit->sendFeedback(appealOf(m_values));
    return true;
}

void FeedbackFormModel::onState() {
    if (!m_cubit) return;
    const bool now = m_cubit->sending();
    // sendingChanged fires only when the flag flips, not on every state.
    if (now != m_wasSending) {
        m_wasSending = now;
        emit sendingChanged();
    }
    if (now) return;
    const auto& snapshot = m_cubit->state().sendAppealState;
    if (snapshot.data) {
        OverlayService::instance().showComplete(t("appeal_snackbar_title"),
                                                t("appeal_snackbar_subtitle") + QLatin1Char(' ') + *snapshot.data);
        if (m_router) m_router->pop();
    } else if (snapshot.error) {
        // The page and what was typed stay, so the customer can send again.
        OverlayService::instance().showError(t("appeal_error_snackbar_title"), t("error_snackbar_subtitle"));
    }
}

#include "moc_feedback_form_model.cpp"
