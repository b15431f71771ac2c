/*
 * Backs one policy card: its texts, progress bar, button and tap, plus the reaction to a
 * prolongation answer shared by every card of the same policy. The constructor computes the
 * progress once and, when a PolicyCubit is linked and the button shows, listens to that holder
 * only to update the spinner. Tapping the button either pushes the next-payment page or detaches
 * PolicyProlongReaction::prolong, which fetches and then reacts once with a message overlay, the
 * prolong page or an error overlay. Locale changes re-emit textsChanged.
 */
#include "features/policies/presentation/policy_card_model.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/policies/policies_routes.h"
#include "foundation/routing/navigation_error.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "foundation/utils/extensions.h"
#include "foundation/utils/utils.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/policies/domain/policy_rules.h"

namespace {
QString t(const char* key) { return Localization::instance().text(QString::fromLatin1(key)); }

// A push whose refusal is shown rather than lost; `then` runs once the page has closed.
QCoro::Task<> pushReported(QPointer<StackRouter> router, PageRouteInfo route, std::function<void()> then) {
    // If the router is gone before the push, the function ends silently and then is not called.
    if (!router) co_return;
    QString failure;
    try {
        auto push = router->push(std::move(route));
        co_await push;
    } catch (const NavigationError& e) {
        failure = e.userMessage();
    }
    // then runs only after a push that threw no NavigationError; a refused push shows its message
    // instead.
    if (!failure.isEmpty()) OverlayService::instance().showError(failure);
    else if (then) then();
}
} // namespace

UserEntity PolicyScreenLinks::userOrEmpty() const {
    // Without a session or a user, the prolong page still gets a default-constructed UserEntity.
    if (session && session->user()) return *session->user();
    return UserEntity{};
}

PolicyCardModel::PolicyCardModel(PolicyEntity policy, Options options, PolicyScreenLinks links, QDateTime now,
                                 std::function<void()> onTapItem, QObject* parent)
    : QObject(parent), m_policy(std::move(policy)), m_options(options), m_links(std::move(links)),
      m_onTapItem(std::move(onTapItem)), m_languageCode(Localization::instance().locale()),
      m_progress(progressOf(m_policy, now)) {
    connect(&Localization::instance(), &Localization::localeChanged, this, &PolicyCardModel::textsChanged);
    if (m_links.policyCubit) {
        // m_waiting is read before connecting, so a card built during a running request shows its
        // spinner at once; a card whose button is hidden never connects.
        m_waiting = buttonWaiting();
        if (showsButton()) connect(m_links.policyCubit, &CubitBase::stateChanged, this, &PolicyCardModel::onPolicyState);
    }
}

QString PolicyCardModel::plateKey(const PolicyEntity& policy) {
    if (PolicyRules::hasNextPayment(policy)) return QStringLiteral("make_payment_before");
    // countIsUnpaid is only tested for presence, so a count of 0 still gives not_paid.
    if (policy.countIsUnpaid) return QStringLiteral("not_paid");
    return {};
}

QString PolicyCardModel::plateText(const PolicyEntity& policy) {
    const QString key = plateKey(policy);
    if (key.isEmpty()) return {};
    return Localization::instance().text(key, {},
                                         {{QStringLiteral("sum"), policy.paymentSum}, {QStringLiteral("date"), policy.paymentDate}});
}

QString PolicyCardModel::endText(const PolicyEntity& policy, const QString& languageCode) {
    const QString date = appFormatDate(policy.endDate, getCurrentDateLocale(languageCode));
    // The year word is cut to its first letter followed by a dot, after the formatted end date.
    return t("before") + QLatin1Char(' ') + date + QLatin1Char(' ') + t("year").left(1) + QLatin1Char('.');
}

double PolicyCardModel::progressOf(const PolicyEntity& policy, const QDateTime& now) {
    // This order of the dates gives the share of the period that has passed.
    return convertDateToIndicatorProgress(policy.endDate, policy.beginDate, now);
}

QString PolicyCardModel::holder() const { return AppString::fullNameCapitalize(m_policy.user); }

QString PolicyCardModel::endText() const { return endText(m_policy, m_languageCode); }

bool PolicyCardModel::showsButton() const {
    return PolicyRules::cardShowsButton(m_policy, m_options.isProlong, m_options.isShowPaymentButton);
}

bool PolicyCardModel::buttonWaiting() const {
    return m_links.policyCubit && m_links.policyCubit->prolongRunsFor(m_policy.id);
}

QString PolicyCardModel::buttonText() const { return Localization::instance().text(PolicyRules::cardButtonKey(m_policy)); }

void PolicyCardModel::tapButton() {
    if (!showsButton()) return;
    if (PolicyRules::hasNextPayment(m_policy)) {
        // The next-payment page needs the holder, so without one nothing opens.
        if (!m_links.policyCubit) return;
        PolicyNextPaymentRouteArgs args{.policiesEntity = std::make_shared<const PolicyEntity>(m_policy),
                                        .policyCubit = HolderRef<PolicyCubit>(m_links.policyCubit.data())};
        // A second tap while the page opens opens nothing more.
        if (m_links.router) m_links.router->pushTapped(PolicyNextPaymentRoute(std::move(args)));
        return;
    }
    // One prolongation per policy at a time, whichever of its cards was tapped.
    if (!m_links.policyCubit || buttonWaiting()) return;
    // detach lets the fetch outlive this call; prolong takes its own copies of the links and the
    // policy.
    detach(PolicyProlongReaction::prolong(m_links, m_policy));
}

void PolicyCardModel::tap() {
    if (m_onTapItem) m_onTapItem();
}

void PolicyCardModel::onPolicyState() {
    // Only the spinner: the answer belongs to the tap that asked (other cards of the same policy
    // share the holder and must not react a second time).
    const bool waiting = buttonWaiting();
    // Only a change of waiting emits, so other state changes of the shared holder leave this card
    // untouched.
    if (waiting != m_waiting) {
        m_waiting = waiting;
        emit buttonWaitingChanged();
    }
}

namespace PolicyProlongReaction {
Outcome react(const PolicyScreenLinks& links, PolicyCubit& cubit, const PolicyEntity& policy,
              std::function<void()> onProlongClosed) {
    const PolicyState& s = cubit.state();
    // Answers for other policies are ignored, which keeps the cards that share one holder apart.
    if (s.currentPolicyID != policy.id) return Outcome::none;
    if (const auto& answer = s.policyProlong.data) {
        // An answer with a message ends here: the message shows as complete and the main screen
        // updates the policy's prolong status; only an answer without one opens the prolong page.
        if (!answer->message().isEmpty()) {
            OverlayService::instance().showComplete(answer->message());
            if (links.mainScreen) links.mainScreen->updateStatusProlong(policy);
            return Outcome::message;
        }
        PolicyProlongRouteArgs args{.userEntity = std::make_shared<const UserEntity>(links.userOrEmpty()),
                                    .policyEntity = std::make_shared<const PolicyEntity>(policy),
                                    .policyCubit = HolderRef<PolicyCubit>(&cubit)};
        // The push is detached too, and onProlongClosed runs only when it succeeds.
        detach(pushReported(links.router, PolicyProlongRoute(std::move(args)), std::move(onProlongClosed)));
        return Outcome::opened;
    }
    // Data is tested before error, so a snapshot holding both opens the page.
    if (const auto& error = s.policyProlong.error) {
        OverlayService::instance().showError(error->message);
        return Outcome::failed;
    }
    return Outcome::none;
}

QCoro::Task<> prolong(PolicyScreenLinks links, PolicyEntity policy) {
    // A QPointer, so a holder destroyed during the fetch reads as null afterwards.
    QPointer<PolicyCubit> cubit = links.policyCubit;
    if (!cubit) co_return;
    auto fetch = cubit->fetchProlong(policy);
    co_await fetch;
    // The card may be gone (the list rebuilt); the answer is still shown once.
    if (cubit) react(links, *cubit, policy);
}
} // namespace PolicyProlongReaction

#include "moc_policy_card_model.cpp"
