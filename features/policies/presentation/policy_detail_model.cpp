/*
 * Holds what the policy details page shows and does, all fixed from one policy. The card is made
 * with every option off and no tap callback, so it has no button and cannot be tapped. The notice
 * follows the screen's own PolicyCubit: onOwnState emits noticeChanged when its waiting flag flips
 * and, while the notice shows, hands each state to the shared prolongation reaction. The notice
 * hides when a message answer clears m_needProlongInfo or when a prolongation page opened from
 * here closes. The next-payment route instead receives the list's holder from the links.
 */
#include "features/policies/presentation/policy_detail_model.h"

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/policies/policies_routes.h"
#include "foundation/routing/navigation_error.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/utils/detach.h"
#include "foundation/utils/extensions.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/policies/domain/policy_rules.h"

namespace {
// Localised text for a fixed key of the string table.
QString t(const char* key) { return Localization::instance().text(QString::fromLatin1(key)); }

// A second tap while the first one's page opens opens nothing more.
void pushTapped(QPointer<StackRouter> router, const PageRouteInfo& route) {
    if (router) router->pushTapped(route);
}
} // namespace

PolicyDetailModel::PolicyDetailModel(PolicyEntity policy, PolicyCubit& ownCubit, PolicyScreenLinks links, QUrl baseUrl,
                                     Clock& clock, QObject* parent)
    : QObject(parent), m_policy(std::move(policy)), m_cubit(&ownCubit), m_links(std::move(links)),
      m_baseUrl(std::move(baseUrl)),
      m_card(new PolicyCardModel(m_policy, {.isProlong = false, .isShowIcForward = false, .isShowPaymentButton = false},
                                 m_links, clock.now(), {}, this)),
      m_offersDocument(offersDocument(m_policy, clock.now())), m_isNextPayment(PolicyRules::hasNextPayment(m_policy)),
      m_needProlongInfo(m_policy.prolong) {
    m_rows.setItems(infoRows(m_policy));
    // Seeded here so that the first state change emits only if the waiting flag really differs.
    m_waiting = noticeWaiting();
    connect(&ownCubit, &CubitBase::stateChanged, this, &PolicyDetailModel::onOwnState);
    // Captions and notice texts are looked up per language, so a locale change rebuilds the rows
    // and asks the notice to be read again.
    connect(&Localization::instance(), &Localization::localeChanged, this, [this] {
        m_rows.setItems(infoRows(m_policy));
        emit noticeChanged();
    });
}

QList<PolicyInfoRow> PolicyDetailModel::infoRows(const PolicyEntity& p) {
    const QList<PolicyInfoRow> all{
        {t("policy_holder"), AppString::fullNameCapitalize(p.user)},
        {t("health_number_policy"), p.number},
        {t("product"), AppString::capitalize(p.name)},
        {t("status"), p.status == 0 ? t("archive_policy") : t("active_policy")},
        {t("begin_date"), p.beginDate},
        {t("end_date"), p.endDate},
    };
    // Rows with an empty value are dropped; a policy with an empty endDate, say, lists no end-date
    // row.
    QList<PolicyInfoRow> shown;
    for (const auto& row : all)
        if (!row.value.isEmpty()) shown << row;
    return shown;
}

bool PolicyDetailModel::offersDocument(const PolicyEntity& policy, const QDateTime& now) {
    return PolicyRules::checkDate(policy.beginDate, now) && !policy.policyDownloadUrl.isEmpty();
}

bool PolicyDetailModel::showsDocuments() const {
    // Even when a document is offered, other platforms hide the block; the gap still shows through
    // showsDocumentGap.
    return m_offersDocument && (AppPlatformProfile::isAndroid() || AppPlatformProfile::isIos());
}

bool PolicyDetailModel::showsNotice() const {
    return PolicyRules::showsNotice(m_policy, m_needProlongInfo, m_prolongScreenNotClosed);
}

QString PolicyDetailModel::noticeText() const {
    return Localization::instance().text(PolicyRules::noticeTextKey(m_policy), {},
                                         {{QStringLiteral("sum"), m_policy.paymentSum},
                                          {QStringLiteral("date"), m_policy.paymentDate}});
}

QString PolicyDetailModel::noticeButtonText() const {
    return Localization::instance().text(PolicyRules::noticeButtonKey(m_policy));
}

// False once the holder is gone, so the notice then never spins.
bool PolicyDetailModel::noticeWaiting() const { return m_cubit && m_cubit->prolongRunsFor(m_policy.id); }

void PolicyDetailModel::noticeAction() {
    if (m_isNextPayment) {
        if (!m_links.policyCubit) return;
        // The page gets its own copy of the policy and the list's holder, not this screen's.
        PolicyNextPaymentRouteArgs args{.policiesEntity = std::make_shared<const PolicyEntity>(m_policy),
                                        .policyCubit = HolderRef<PolicyCubit>(m_links.policyCubit.data())};
        pushTapped(m_links.router, PolicyNextPaymentRoute(std::move(args)));
        return;
    }
    // The cards' rule: one prolongation of the policy at a time.
    if (noticeWaiting()) return;
    detach(prolongFromNotice());
}

QCoro::Task<> PolicyDetailModel::prolongFromNotice() {
    // Copied before the first suspension: the model may be destroyed while the request runs, and
    // only these locals are read afterwards.
    QPointer<PolicyDetailModel> self(this);
    QPointer<PolicyCubit> cubit = m_cubit;
    const PolicyEntity policy = m_policy;
    if (!cubit) co_return;
    auto fetch = cubit->fetchProlong(policy);
    co_await fetch;
    // Only an answer with a message says the policy is not offered: the reaction to it has taken
    // the offer off the home list, and the notice goes. Without one the prolongation opens (the
    // notice goes when it closes); after a failure the notice stays for another try.
    if (!self || !cubit || cubit->state().currentPolicyID != policy.id) co_return;
    const auto& answer = cubit->state().policyProlong.data;
    if (!answer || answer->message().isEmpty()) co_return;
    self->m_needProlongInfo = false;
    emit self->noticeChanged();
}

void PolicyDetailModel::openDocument() {
    m_documentPress.run([this] { return checkAndOpenDocument(); });
}

QCoro::Task<> PolicyDetailModel::checkAndOpenDocument() {
    const std::optional<QUrl> url = PolicyRules::documentUrl(m_policy.policyDownloadUrl, m_baseUrl);
    QPointer<PolicyCubit> cubit = m_cubit;
    bool available = false;
    if (url && cubit) {
        auto check = cubit->checkAvailableUrl(url->toString());
        available = co_await check;
    }
    // A link that documentUrl refuses, a gone holder or a failed check all end in the same
    // warning.
    if (!available) {
        OverlayService::instance().showWarning(t("war_policy_not_available"), t("war_policy_not_available_subtitle"));
        co_return;
    }
    // The very address that answered is the one opened.
    std::exception_ptr failure;
    try {
        auto open = RoutingUtils::openUrl(url->toString());
        co_await open;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) RoutingUtils::reportFailure(failure);
}

void PolicyDetailModel::report() {
    // Without a logged-in user the report page gets an empty user.
    PolicyReportRouteArgs args{.userEntity = std::make_shared<const UserEntity>(m_links.userOrEmpty())};
    pushTapped(m_links.router, PolicyReportRoute(std::move(args)));
}

void PolicyDetailModel::back() {
    if (m_links.mainScreen) detach(m_links.mainScreen->fetchAllPolicies());
    if (m_links.router) m_links.router->pop();
}

void PolicyDetailModel::onOwnState() {
    if (!m_cubit) return;
    const bool waiting = noticeWaiting();
    if (waiting != m_waiting) {
        m_waiting = waiting;
        emit noticeChanged();
    }
    // The reactions belong to the notice: only while it shows.
    if (!showsNotice()) return;
    QPointer<PolicyDetailModel> self(this);
    // The callback clears m_prolongScreenNotClosed once a prolongation page opened by the reaction
    // closes, which hides the notice; self guards against a page already gone.
    PolicyProlongReaction::react(m_links, *m_cubit, m_policy, [self] {
        if (!self) return;
        self->m_prolongScreenNotClosed = false;
        emit self->noticeChanged();
    });
}

#include "moc_policy_detail_model.cpp"
