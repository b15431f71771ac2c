/*
 * Builds the home tab's view models from MainScreenCubit, the account and cabinet session holders
 * and a DraftsNotifier. MainScreenModel rebuilds its three card lists and the draft rows whenever
 * a linked holder reports a change, shows each new load error once through its error sink, and
 * opens the detail, full-list, store and login pages on the stack router. PolicyCardList reuses a
 * card whose index and policy are both unchanged and defers the deletion of the others.
 * AllPoliciesListModel and AllDraftsListModel back the full-list pages: they follow the same
 * holders and show every row without the home limit.
 */
#include "features/main/presentation/main_screen_model.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/policies/policies_routes.h"
#include "foundation/routing/page_scope.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "foundation/presentation/keep_in_cpp.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/presentation/dms_log_out.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/policies/presentation/policy_card_model.h"
#include "features/store/presentation/store_pages.h"
#include "features/stories/domain/app_stories.h"
#include "features/stories/domain/stories_cubit.h"

namespace {
PolicyScreenLinks cardLinks(const HomeLinks& links) {
    return {links.policyCubit, links.router, links.main, links.auth};
}

// mid clamps: a list shorter than n comes back whole, and an empty one comes back empty.
QList<PolicyEntity> firstOf(const QList<PolicyEntity>& list, int n) { return list.mid(0, n); }

// A card's tap: the card's link, or the details with the list's holders.
void openPolicyWith(const HomeLinks& links, const PolicyEntity& policy) {
    // A card that has its own link opens that link, even when the router or the holders are
    // missing.
    if (!policy.url.isEmpty()) {
        RoutingUtils::openUrlReported(policy.url, LinkContext{links.router.data(), nullptr});
        return;
    }
    // The details page needs the router, the policy cubit and the main holder. When any of them is
    // gone the tap does nothing.
    if (!links.router || !links.policyCubit || !links.main) return;
    detach(links.router->push(PolicyDetailRoute({.policyEntity = std::make_shared<const PolicyEntity>(policy),
                                                  .policyCubit = HolderRef<PolicyCubit>(links.policyCubit.data()),
                                                  .mainScreenCubit = HolderRef<MainScreenCubit>(links.main.data())})));
}
} // namespace

PolicyCardList::PolicyCardList(MakeCard make, QObject* parent) : ValueListModel(KeyOf(), parent), m_make(std::move(make)) {}

// Cards are matched by index, not by policy. For example, going from [A, B] to [B]: the old card
// at index 0 shows A, which is not B, so a new card is made for B, and both old cards are deleted.
void PolicyCardList::show(const QList<PolicyEntity>& policies) {
    QList<HomePolicyCard> rows;
    QList<PolicyCardModel*> old;
    for (const HomePolicyCard& r : items()) old << r.card;
    for (qsizetype i = 0; i < policies.size(); ++i) {
        PolicyCardModel* card = (i < old.size() && old[i] && old[i]->policy() == policies[i]) ? old[i] : nullptr;
        if (card) old[i] = nullptr;
        else card = m_make(policies[i], this);
        rows << HomePolicyCard{card};
    }
    // The rows are swapped before the stale cards are deleted, so the model never lists a deleted
    // card. deleteLater leaves views that still hold the old rows until the event loop runs.
    setItems(rows);
    for (PolicyCardModel* stale : old)
        if (stale) stale->deleteLater();
}

QList<PolicyEntity> PolicyCardList::policies() const {
    QList<PolicyEntity> out;
    // show never stores a null card, so each row's card is read without a check.
    for (const HomePolicyCard& r : items()) out << r.card->policy();
    return out;
}

MainScreenModel::MainScreenModel(HomeLinks links, QDateTime now, ErrorSink showError, QObject* parent)
    : QObject(parent), m_links(std::move(links)), m_now(std::move(now)), m_showError(std::move(showError)) {
    // With no sink given, errors go to the overlay with their message and code text.
    if (!m_showError)
        m_showError = [](const ErrorModel& e) { OverlayService::instance().showError(e.message, e.codeText()); };
    auto make = [this](const PolicyEntity& p, QObject* owner) { return makeCard(p, owner); };
    m_active = new PolicyCardList(make, this);
    m_autumn = new PolicyCardList(make, this);
    m_archive = new PolicyCardList(make, this);
    // Rows are keyed by kind and id, so drafts of different flows that share an id stay distinct
    // rows.
    m_drafts = new ValueListModel<HomeDraft>([](const HomeDraft& d) { return d.kind + QLatin1Char(':') + d.draftId; }, this);
    if (m_links.main) {
        connect(m_links.main, &CubitBase::stateChanged, this, [this] {
            refresh();
            reportError();
        });
        // An error already on show when the page came is not shown again.
        if (m_links.main->state().mainScreenState.hasError()) m_lastError = *m_links.main->state().mainScreenState.error;
    }
    if (m_links.auth) connect(m_links.auth, &CubitBase::stateChanged, this, &MainScreenModel::refresh);
    if (m_links.cabinet) connect(m_links.cabinet, &CubitBase::stateChanged, this, &MainScreenModel::refresh);
    if (m_links.drafts) connect(m_links.drafts, &DraftsNotifier::changed, this, &MainScreenModel::refreshDrafts);
    // The key is recorded before the first refresh, so that refresh does not emit
    // rebuildKeyChanged.
    m_rebuildKey = rebuildKey();
    refresh();
    refreshDrafts();
}

MainScreenModel::~MainScreenModel() = default;

bool MainScreenModel::loadRuns() const { return m_links.main && m_links.main->state().mainScreenState.isWaiting(); }
// Loaders show only while a load runs with no groups at all. A reload of a list already shown
// keeps its cards on screen.
bool MainScreenModel::loading() const { return loadRuns() && m_links.main->state().mapPolicies.isEmpty(); }
bool MainScreenModel::loggedIn() const { return m_links.auth && m_links.auth->loggedIn(); }
bool MainScreenModel::cabinetLoggedIn() const { return m_links.cabinet && m_links.cabinet->isAuthorized(); }
bool MainScreenModel::cabinetFailed() const {
    return cabinetLoggedIn() && m_links.main && m_links.main->state().dmsLoadError.has_value();
}
bool MainScreenModel::policiesFailed() const {
    // The list failure is hidden while a load runs, so a retry does not keep showing the old
    // failure during its own attempt.
    return loggedIn() && m_links.main && !loadRuns() && m_links.main->state().policiesLoadError.has_value();
}
QObject* MainScreenModel::routerObject() const { return m_links.router.data(); }
ValueListModelBase* MainScreenModel::activeCards() const { return m_active; }
ValueListModelBase* MainScreenModel::autumnCards() const { return m_autumn; }
ValueListModelBase* MainScreenModel::archiveCards() const { return m_archive; }

QList<PolicyEntity> MainScreenModel::group(const QString& key) const {
    return m_links.main ? m_links.main->state().group(key) : QList<PolicyEntity>();
}

bool MainScreenModel::groupLoadedEmpty(const QString& key) const {
    return m_links.main && m_links.main->state().groupPresentAndEmpty(key);
}

bool MainScreenModel::archiveInitiallyExpanded() const {
    // The archive starts expanded only when the active group came back empty and the archive has
    // policies.
    return rebuildKey() == QStringLiteral("true") && !group(QStringLiteral("archivePolices")).isEmpty();
}

QString MainScreenModel::rebuildKey() const {
    // The key is "true" only when the active group is present and empty. Before the first load the
    // group is absent, so the key is "false".
    const bool emptyActive = m_links.main && m_links.main->state().groupPresentAndEmpty(QStringLiteral("activePolices"));
    return emptyActive ? QStringLiteral("true") : QStringLiteral("false");
}

void MainScreenModel::refresh() {
    m_active->show(firstOf(group(QStringLiteral("activePolices")), shownPerBlock));
    m_autumn->show(firstOf(group(QStringLiteral("policiesByAutumn")), shownPerBlock));
    m_archive->show(firstOf(group(QStringLiteral("archivePolices")), shownPerBlock));
    // changed fires on every refresh. rebuildKeyChanged fires only when the key flips between
    // "true" and "false".
    emit changed();
    const QString key = rebuildKey();
    if (key != m_rebuildKey) {
        m_rebuildKey = key;
        emit rebuildKeyChanged();
    }
}

void MainScreenModel::refreshDrafts() {
    m_allDrafts = m_links.drafts ? m_links.drafts->sorted() : QList<HomeDraft>();
    // The home block shows at most shownPerBlock drafts, while m_allDrafts keeps all of them.
    m_drafts->setItems(m_allDrafts.mid(0, shownPerBlock));
    emit draftsChanged();
}

void MainScreenModel::reportError() {
    const auto& snapshot = m_links.main->state().mainScreenState;
    if (!snapshot.hasError()) {
        // Forgetting the last error once the error is gone means the same error is shown again if
        // it comes back after a success.
        m_lastError.reset();
        return;
    }
    // An error that is still showing is not shown twice when other parts of the state change.
    if (m_lastError == snapshot.error) return;
    m_lastError = snapshot.error;
    m_showError(*snapshot.error);
}

PolicyCardModel* MainScreenModel::makeCard(const PolicyEntity& policy, QObject* parent) {
    // The tap callback keeps its own copy of the policy, so it opens the same policy whatever the
    // list shows later.
    return new PolicyCardModel(policy, {}, cardLinks(m_links), m_now, [this, policy] { openPolicy(policy); }, parent);
}

void MainScreenModel::runUpdateChecks(UpdateChecks checks) {
    // checkingUpdate is raised only when there is a hard check to wait for.
    if (checks.hard) {
        m_checkingUpdate = true;
        emit checkingUpdateChanged();
        detach(hardCheck(QPointer<MainScreenModel>(this), checks.hard));
    }
    detach(softCheck(QPointer<MainScreenModel>(this), checks.soft, checks.review));
}

QCoro::Task<> MainScreenModel::hardCheck(QPointer<MainScreenModel> self, std::function<QCoro::Task<bool>()> check) {
    auto running = check();
    co_await std::move(running);
    // The model may have been destroyed while the check ran. The QPointer turns to null then, and
    // nothing of the model is touched.
    if (!self) co_return;
    self->m_checkingUpdate = false;
    emit self->checkingUpdateChanged();
    // The builder runs again once the check has ended: another load (none while one runs).
    if (self->m_links.main) self->m_links.main->reload();
}

QCoro::Task<> MainScreenModel::softCheck(QPointer<MainScreenModel> self, std::function<QCoro::Task<bool>()> check,
                                         std::function<void()> review) {
    // The check is empty when the update services are not registered. The review then runs at
    // once.
    if (check) {
        auto running = check();
        co_await std::move(running);
    }
    // The review is skipped when the model is gone.
    if (self && review) review();
}

void MainScreenModel::openPolicy(const PolicyEntity& policy) { openPolicyWith(m_links, policy); }

QUrl MainScreenModel::allPoliciesUrl() {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/main/presentation/AllPoliciesList.qml"));
}

QUrl MainScreenModel::allDraftsUrl() {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/main/presentation/AllProductPoliciesList.qml"));
}

QString MainScreenModel::titleKeyOf(const QString& groupKey) {
    if (groupKey == QStringLiteral("activePolices")) return QStringLiteral("active_policies");
    if (groupKey == QStringLiteral("policiesByAutumn")) return QStringLiteral("policies_by_autumn");
    // Any key other than the first two gets the archive title.
    return QStringLiteral("archive_policies");
}

void MainScreenModel::openAll(const QString& groupKey) {
    if (!m_links.router) return;
    // The builder keeps its own copies of the links and the time, so it does not depend on this
    // model still existing when the page is built.
    const HomeLinks links = m_links;
    const QDateTime now = m_now;
    detach(m_links.router->pushScreen(allPoliciesUrl(), [links, now, groupKey](PageBuildContext& ctx) {
        auto* model = new AllPoliciesListModel(translate(titleKeyOf(groupKey)), groupKey, links, now, &ctx.scope);
        return QVariantMap{{QStringLiteral("model"), keepInCpp(model)}};
    }));
}

void MainScreenModel::openAllDrafts() {
    if (!m_links.router || !m_links.drafts) return;
    QPointer<DraftsNotifier> source = m_links.drafts;
    QPointer<StackRouter> router = m_links.router;
    detach(m_links.router->pushScreen(allDraftsUrl(), [source, router](PageBuildContext& ctx) {
        // If the source notifier is gone, an empty notifier lets the page still build with no
        // rows.
        auto* drafts = source ? source->copy(&ctx.scope) : new DraftsNotifier(nullptr, nullptr, nullptr, &ctx.scope);
        auto* model = new AllDraftsListModel(drafts, router, &ctx.scope);
        return QVariantMap{{QStringLiteral("model"), keepInCpp(model)}};
    }));
}

void MainScreenModel::openStore() {
    if (m_links.router) openStorePage(*m_links.router);
}

void MainScreenModel::openLogin() {
    if (m_links.router) detach(m_links.router->push(LoginRoute()));
}

void MainScreenModel::retry() {
    if (m_links.main) m_links.main->reload();
}

void MainScreenModel::shownAgain() {
    // Returning to the tab asks for a policy load, which does not start while one runs, and
    // retries the stories only if their last fetch failed.
    retry();
    if (StoriesCubit* stories = AppStories::current()) stories->fetchAgainIfFailed();
}

void MainScreenModel::leaveCabinet() {
    // The cabinet data is passed only when the main holder exists, and null otherwise.
    askToLeaveCabinet(m_links.cabinet, m_links.main ? &m_links.main->cabinetData() : nullptr, this);
}

AllPoliciesListModel::AllPoliciesListModel(QString title, QString groupKey, HomeLinks links, QDateTime now, QObject* parent)
    : QObject(parent), m_title(std::move(title)), m_groupKey(std::move(groupKey)), m_links(std::move(links)),
      m_now(std::move(now)) {
    m_cards = new PolicyCardList(
        [this](const PolicyEntity& p, QObject* owner) {
            // The tap closure holds a copy of the links and the policy, not this model.
            const HomeLinks l = m_links;
            return new PolicyCardModel(p, {}, cardLinks(l), m_now, [l, p] { openPolicyWith(l, p); }, owner);
        },
        this);
    if (m_links.main) connect(m_links.main, &CubitBase::stateChanged, this, &AllPoliciesListModel::refresh);
    refresh();
}

ValueListModelBase* AllPoliciesListModel::cards() const { return m_cards; }

// The page shows the whole group, with no shownPerBlock limit, and shows nothing without the main
// holder.
void AllPoliciesListModel::refresh() { m_cards->show(m_links.main ? m_links.main->state().group(m_groupKey) : QList<PolicyEntity>()); }

AllDraftsListModel::AllDraftsListModel(DraftsNotifier* drafts, StackRouter* router, QObject* parent)
    : QObject(parent), m_source(drafts), m_router(router),
      m_rows(new ValueListModel<HomeDraft>([](const HomeDraft& d) { return d.kind + QLatin1Char(':') + d.draftId; }, this)) {
    if (m_source) connect(m_source, &DraftsNotifier::changed, this, &AllDraftsListModel::refresh);
    refresh();
}

QObject* AllDraftsListModel::routerObject() const { return m_router.data(); }

// The page lists every draft in the home order, and nothing once the notifier is gone.
void AllDraftsListModel::refresh() { m_rows->setItems(m_source ? m_source->sorted() : QList<HomeDraft>()); }

#include "moc_main_screen_model.cpp"
