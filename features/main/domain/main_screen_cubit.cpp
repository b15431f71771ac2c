/*
 * Loads the home screen's policies. Each run first loads the medical cabinet data, if that session
 * is authorised, and then the account's policy list, if someone is logged in. Each of the two
 * loads is raced against loadLimit through a LoadRace. The results are sorted into the active,
 * autumn and archive groups, with the cabinet's card at the head of the active group. Only one run
 * goes at a time. Both sessions' state changes arrive queued, and they end a running run when its
 * account or cabinet key no longer matches: bumping m_generation makes the old run return without
 * emitting.
 */
#include "features/main/domain/main_screen_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/data/network/http_error.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/detach.h"

#include <QPointer>
#include <QRegularExpression>
#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace {
using Snapshot = AsyncSnapshot<bool, ErrorModel>;

// Statuses 1 and 9 go to active (medicalCard sets 9), 2 goes to autumn, and any other value goes
// to archive.
QString groupOf(qint64 status) {
    if (status == 1 || status == 9) return main_groups::active;
    if (status == 2) return main_groups::autumn;
    return main_groups::archive;
}

// Returns true only for an HttpError with status 401 or 403. Any other exception gives false.
bool refusedToken(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const HttpError& e) {
        return e.statusCode() == 401 || e.statusCode() == 403;
    } catch (...) {
        return false;
    }
}

// "d.M.y" with a two-digit day and month and a four-digit year; invalid otherwise.
QDate beginDateOf(const QString& text) {
    // For example, " 05.03.2024 " trims to a match and gives 5 March 2024. "5.3.2024" does not
    // match and gives an invalid date. "31.02.2024" matches, but QDate rejects it as invalid.
    static const QRegularExpression shape(QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})$"));
    const auto m = shape.match(text.trimmed());
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// A timeout ErrorModel built with no exception and the translated "timeout" text.
ErrorModel timeoutError() { return mapToErrorModel(nullptr, translate(QStringLiteral("timeout"))); }
} // namespace

// Which of a work and its limit ended first. The loser runs on alone; what it brings is dropped.
class LoadRace : public QObject {
    Q_OBJECT
public:
    bool over = false;
    bool timedOut = false;
    std::exception_ptr error;
    // Only the first call counts. Later calls return without touching timedOut or emitting again,
    // so ended fires at most once per race.
    void finish(bool byTimer) {
        if (over) return;
        over = true;
        timedOut = byTimer;
        emit ended();
    }
signals:
    void ended();
};

namespace {
template <class T>
QCoro::Task<> feedRace(QCoro::Task<T> work, std::shared_ptr<LoadRace> race, std::shared_ptr<std::optional<T>> slot) {
    try {
        T value = co_await work;
        if (!race->over) *slot = std::move(value);
    } catch (...) {
        if (!race->over) race->error = std::current_exception();
    }
    race->finish(false);
}

// Same as feedRace for work that has no value.
QCoro::Task<> feedRaceVoid(QCoro::Task<> work, std::shared_ptr<LoadRace> race) {
    try {
        co_await work;
    } catch (...) {
        if (!race->over) race->error = std::current_exception();
    }
    race->finish(false);
}

// If the race is already over, this returns without sleeping. Otherwise it sleeps the full limit
// and then calls finish(true), which does nothing if the work has already won.
QCoro::Task<> raceTimer(Clock& clock, std::chrono::milliseconds limit, std::shared_ptr<LoadRace> race) {
    if (race->over) co_return;
    auto sleep = clock.sleep(limit);
    co_await std::move(sleep);
    race->finish(true);
}

// The cabinet data of this load: a load another caller started is waited for, not skipped.
QCoro::Task<> loadCabinetData(QPointer<DmsLkGlobalCubit> data) {
    auto fetch = data->fetchData();
    co_await std::move(fetch);
    // fetchData may return while a fetch started by another caller is still running. This loop
    // waits on state changes until loading() turns false, and it stops if the cubit is destroyed.
    while (data && data->loading()) {
        auto changed = qCoro(data.data(), &CubitBase::stateChanged);
        co_await std::move(changed);
    }
}

// Returns at once when the race is over, because ended will not be emitted again.
QCoro::Task<> raceEnd(std::shared_ptr<LoadRace> race) {
    if (race->over) co_return;
    auto wait = qCoro(race.get(), &LoadRace::ended);
    co_await std::move(wait);
}
} // namespace

// Returns the policies of the first group with this key, or an empty list when no group has it.
QList<PolicyEntity> MainScreenState::group(const QString& key) const {
    for (const PolicyGroup& g : mapPolicies)
        if (g.key == key) return g.policies;
    return {};
}

// False when no group has the key, so a missing group is told apart from an empty one.
bool MainScreenState::groupPresentAndEmpty(const QString& key) const {
    for (const PolicyGroup& g : mapPolicies)
        if (g.key == key) return g.policies.isEmpty();
    return false;
}

QString MainScreenState::text() const { return toText(*this, "MainScreenState"); }

MainScreenCubit::MainScreenCubit(AuthGlobalCubit& session, DmsAuthGlobalCubit& dmsSession, DmsLkGlobalCubit& dmsData,
                                 std::shared_ptr<PoliciesRepository> repository, Clock& clock, QString appScheme,
                                 QObject* parent)
    : Cubit(MainScreenState{}, parent), m_session(session), m_dmsSession(dmsSession), m_dmsData(dmsData),
      m_repository(std::move(repository)), m_clock(clock), m_appScheme(std::move(appScheme)) {
    // The sessions as they are now are the starting point; only later changes reach the listeners.
    m_lastAuth = m_session.state();
    m_lastDmsAuth = m_dmsSession.state();
    // Delivered after the emitting call has returned.
    m_authSubscription = connect(&m_session, &CubitBase::stateChanged, this, &MainScreenCubit::onAccountState,
                                 Qt::QueuedConnection);
    m_dmsAuthSubscription = connect(&m_dmsSession, &CubitBase::stateChanged, this, &MainScreenCubit::onCabinetState,
                                    Qt::QueuedConnection);
}

// Cancels a policy-list request that is still running.
MainScreenCubit::~MainScreenCubit() {
    if (m_cancel) m_cancel->cancel();
}

// Stops listening to both sessions and ends any running load, so its results are dropped.
void MainScreenCubit::onClose() {
    disconnect(m_authSubscription);
    disconnect(m_dmsAuthSubscription);
    endRunningLoad();
}

// Empty when there is no user. A user id of "42" gives "user:42".
QString MainScreenCubit::accountKey() const {
    const auto user = m_session.user();
    return user ? QStringLiteral("user:") + user->id : QString();
}

QString MainScreenCubit::cabinetKey() const {
    return m_dmsSession.isAuthorized() ? QStringLiteral("cabinet:") + m_dmsSession.agrId() : QString();
}

// The bumped generation makes current() false in the running fetchAllPolicies, which then returns
// at its next check without emitting. Clearing m_running lets a new load start at once.
void MainScreenCubit::endRunningLoad() {
    ++m_generation;
    m_running = false;
    if (m_cancel) m_cancel->cancel();
    m_cancel.reset();
}

// Ignores states equal to the last one seen; the first comparison is against the state captured in
// the constructor. When there is no user and nothing is running, getMapPolicies(true) leaves only
// the card in the active group.
void MainScreenCubit::onAccountState() {
    if (isClosed()) return;
    const AuthGlobalState now = m_session.state();
    if (m_lastAuth && *m_lastAuth == now) return;
    m_lastAuth = now;
    // A load made for another account ends here.
    if (m_running && accountKey() != m_accountKey) endRunningLoad();
    if (!now.userEntity) {
        // A load of the same (absent) account ends with these groups anyway.
        if (m_running) return;
        MainScreenState next = state();
        next.mapPolicies = getMapPolicies(true);
        next.mainScreenState = Snapshot::withData(ConnectionState::done, true);
        next.allPolicies.clear();
        m_shownFor = QString();
        m_listedFor.clear();
        next.policiesLoadError.reset();
        emitState(std::move(next));
        return;
    }
    reload();
}

// Once the cabinet is logged out, the groups are rebuilt without the card (isResetDms). The
// account's list stays in them.
void MainScreenCubit::onCabinetState() {
    if (isClosed()) return;
    const DmsAuthGlobalState now = m_dmsSession.state();
    if (m_lastDmsAuth && *m_lastDmsAuth == now) return;
    m_lastDmsAuth = now;
    if (m_running && cabinetKey() != m_cabinetKey) endRunningLoad();
    if (now.isAuthorized()) {
        reload();
        return;
    }
    if (m_running) return;
    MainScreenState next = state();
    next.mapPolicies = getMapPolicies(false, true);
    next.mainScreenState = Snapshot::withData(ConnectionState::done, true);
    next.dmsPolicy.reset();
    next.dmsLoadError.reset();
    emitState(std::move(next));
}

// listFailed marks the error as the list's own. m_failedFor records the account, so the next load
// of that same account keeps the error on show until it ends.
void MainScreenCubit::emitDone(std::optional<ErrorModel> error, bool listFailed) {
    MainScreenState next = state();
    if (listFailed && error) {
        next.policiesLoadError = error;
        m_failedFor = m_accountKey;
    }
    next.mainScreenState = error ? Snapshot::withError(ConnectionState::done, std::move(*error))
                                 : Snapshot::withData(ConnectionState::done, true);
    emitState(std::move(next));
}

QCoro::Task<> MainScreenCubit::fetchAllPolicies() {
    // A call made while a run is going returns at once; it is not queued.
    if (m_running || isClosed()) co_return;
    m_running = true;
    m_accountKey = accountKey();
    m_cabinetKey = cabinetKey();
    const quint64 run = ++m_generation;
    auto alive = this->alive();
    // True only while the cubit is alive and no endRunningLoad has happened since this run began.
    auto current = [&] { return alive && run == m_generation; };
    auto repository = m_repository;
    Clock& clock = m_clock;
    // The account's list stays until a new one comes: a failed reload keeps what the customer saw.
    // Another account's list never shows.
    const bool sameList = m_session.loggedIn() && m_listedFor == m_accountKey;
    {
        MainScreenState next = state();
        next.mainScreenState = Snapshot::waiting();
        // m_shownFor is the account whose groups the last finished run built.
        if (m_shownFor != m_accountKey) {
            // Another list: the home tab shows its loaders until this one comes.
            next.allPolicies.clear();
            next.mapPolicies.clear();
        } else if (!sameList) {
            next.allPolicies.clear();
            // The home tab shows the groups while a load runs: none of another list stays in them.
            if (!next.mapPolicies.isEmpty()) next.mapPolicies = groupPolicies({}, next.dmsPolicy, true);
        }
        // Without a cabinet session, an earlier cabinet error is cleared.
        if (!m_dmsSession.isAuthorized()) next.dmsLoadError.reset();
        // The account's failure stays on show until this load ends; another account's never shows.
        if (!m_session.loggedIn() || m_failedFor != m_accountKey) next.policiesLoadError.reset();
        emitState(std::move(next));
    }

    if (m_dmsSession.isAuthorized()) {
        auto race = std::make_shared<LoadRace>();
        detach(feedRaceVoid(loadCabinetData(&m_dmsData), race));
        detach(raceTimer(clock, loadLimit, race));
        co_await raceEnd(race);
        // A session change or a close during the wait makes this run stale.
        if (!current()) co_return;
        if (race->timedOut) {
            // The cabinet stays open; the policies still load.
            MainScreenState next = state();
            // On timeout, the error is set only when no card is shown yet, so a card from an
            // earlier load stays. listFailed is false, so policiesLoadError is left alone.
            if (!next.dmsPolicy) next.dmsLoadError = timeoutError();
            emitState(std::move(next));
            emitDone(timeoutError());
        } else {
            MainScreenState next = state();
            if (m_dmsData.state().policyDmsEntity) next.dmsPolicy = medicalCard();
            const auto& snapshot = m_dmsData.state().dmsLkSnapshot;
            std::optional<ErrorModel> failure;
            // Precedence is a thrown exception first, then the snapshot's error, then a generic
            // error when no card arrived.
            if (race->error) failure = mapToErrorModel(race->error);
            else if (snapshot && snapshot->hasError()) failure = *snapshot->error;
            // No card and no failure told: the data did not come all the same.
            if (!next.dmsPolicy && !failure && m_dmsSession.isAuthorized()) failure = mapToErrorModel(nullptr);
            next.dmsLoadError = next.dmsPolicy ? std::nullopt : failure;
            if (failure && refusedAsUnauthorised(*failure) && m_dmsSession.isAuthorized()) {
                // Our own log-out: this load goes on without the card.
                m_dmsSession.logOut();
                // The key is updated before the queued onCabinetState runs for this log-out.
                // Because the keys then match, that handler does not end this run.
                m_cabinetKey = cabinetKey();
                next.dmsPolicy.reset();
                next.dmsLoadError.reset();
            }
            emitState(std::move(next));
            // A failure sets the done-with-error snapshot. The run still goes on to the policies.
            if (failure) emitDone(std::move(failure));
        }
    }

    if (m_session.loggedIn()) {
        auto race = std::make_shared<LoadRace>();
        auto slot = std::make_shared<std::optional<QList<PolicyEntity>>>();
        auto cancel = CancelToken::create();
        // Kept so that the destructor or endRunningLoad can cancel the request.
        m_cancel = cancel;
        detach(feedRace(repository->fetchPoliciesList(cancel), race, slot));
        detach(raceTimer(clock, loadLimit, race));
        co_await raceEnd(race);
        // The request is cancelled on timeout even if this run is no longer current.
        if (race->timedOut) cancel->cancel();
        if (!current()) co_return;
        // Reset only while current. Otherwise endRunningLoad has already cleared it, and the
        // member may now belong to a newer run.
        m_cancel.reset();
        if (race->timedOut) {
            // A timeout counts as a list failure, and the last list stays.
            emitDone(timeoutError(), true);
        } else if (*slot) {
            MainScreenState next = state();
            next.allPolicies = **slot;
            next.policiesLoadError.reset();
            // From now on, a reload of this account keeps this list while it loads.
            m_listedFor = m_accountKey;
            emitState(std::move(next));
        } else {
            logFailedCall(QStringLiteral("PoliciesRepository.fetchPoliciesList"), race->error);
            // A refused token ends the session instead: the login tile is the way back.
            const bool refused = refusedToken(race->error);
            // The log-out runs detached. listFailed is false, so the error is not kept as
            // policiesLoadError.
            if (refused) detach(m_session.logOut());
            emitDone(mapToErrorModel(race->error), !refused);
        }
    }

    // Reached only by the current run. The groups are rebuilt from the list and card now in state,
    // and the snapshot ends as done with data, replacing any error snapshot set by emitDone; the
    // errors stay in policiesLoadError and dmsLoadError.
    m_running = false;
    m_shownFor = m_accountKey;
    MainScreenState next = state();
    next.mapPolicies = getMapPolicies();
    next.mainScreenState = Snapshot::withData(ConnectionState::done, true);
    emitState(std::move(next));
}

void MainScreenCubit::reload() { detach(fetchAllPolicies()); }

// Emits three times: waiting; then the list with the old entry of that id replaced by a copy with
// prolong false, appended at the end; then done with regrouped policies. The sort places the copy,
// not the append.
void MainScreenCubit::updateStatusProlong(const PolicyEntity& policy) {
    MainScreenState next = state();
    next.mainScreenState = Snapshot::waiting();
    emitState(next);
    QList<PolicyEntity> list = state().allPolicies;
    list.removeIf([&](const PolicyEntity& p) { return p.id == policy.id; });
    PolicyEntity copy = policy;
    copy.prolong = false;
    list << copy;
    next.allPolicies = list;
    emitState(next);
    next.mainScreenState = Snapshot::withData(ConnectionState::done, true);
    next.mapPolicies = groupPolicies(list, next.dmsPolicy);
    emitState(std::move(next));
}

// isReset keeps only the card in the active group. isResetDms leaves out the card.
QList<PolicyGroup> MainScreenCubit::getMapPolicies(bool isReset, bool isResetDms) const {
    return groupPolicies(state().allPolicies, isResetDms ? std::nullopt : state().dmsPolicy, isReset);
}

QList<PolicyGroup> MainScreenCubit::groupPolicies(const QList<PolicyEntity>& policies,
                                                  const std::optional<PolicyEntity>& dmsPolicy, bool isReset) {
    // The three groups always come out in the order active, autumn, archive, even when they are
    // empty.
    QList<PolicyGroup> groups{{main_groups::active, {}}, {main_groups::autumn, {}}, {main_groups::archive, {}}};
    if (dmsPolicy) groups[0].policies << *dmsPolicy;
    if (isReset) return groups;
    const qsizetype headed = dmsPolicy ? 1 : 0;
    for (const PolicyEntity& p : policies) {
        const QString key = groupOf(p.status);
        for (auto& g : groups)
            if (g.key == key) g.policies << p;
    }
    for (auto& g : groups) {
        // The sort starts after the card, so the card stays first in the active group.
        const auto from = g.policies.begin() + (g.key == main_groups::active ? headed : 0);
        std::stable_sort(from, g.policies.end(), &MainScreenCubit::policyBefore);
    }
    return groups;
}

// Orders by product ascending. Within a product, readable begin dates come before unreadable ones,
// and newer dates come first: "01.02.2024" sorts before "01.01.2024". Equal or unreadable dates
// compare as 0.
int MainScreenCubit::comparePolicies(const PolicyEntity& a, const PolicyEntity& b) {
    if (a.product != b.product) return a.product < b.product ? -1 : 1;
    const QDate da = beginDateOf(a.beginDate);
    const QDate db = beginDateOf(b.beginDate);
    if (da.isValid() != db.isValid()) return da.isValid() ? -1 : 1;
    if (!da.isValid() || da == db) return 0;
    return db < da ? -1 : 1;
}

// id -1 and status 9 place this card in the active group. An empty m_appScheme falls back to
// fallbackScheme when the link is built.
PolicyEntity MainScreenCubit::medicalCard() const {
    PolicyEntity card;
    card.id = -1;
    card.category = card.product = card.type = card.object = QStringLiteral("main_dms");
    card.productType = ProductType::none;
    const auto entity = m_dmsSession.entity();
    card.number = entity ? entity->agrId.value_or(QString()) : QString();
    card.name = translate(QStringLiteral("dms"));
    card.status = 9;
    const auto& policy = m_dmsData.state().policyDmsEntity;
    card.user = policy ? policy->fullName.value_or(QString()) : QString();
    card.endDate = policy ? policy->policeDateEnd.value_or(QString()) : QString();
    card.prolong = false;
    card.countIsUnpaid = m_dmsData.state().countUnpaidServices;
    const QString scheme = m_appScheme.isEmpty() ? QString::fromLatin1(fallbackScheme) : m_appScheme;
    card.url = scheme + QStringLiteral("/l_k_dms_screen");
    return card;
}

bool MainScreenCubit::refusedAsUnauthorised(const ErrorModel& error) { return error.refusedToken(); }

#include "main_screen_cubit.moc"
#include "moc_main_screen_cubit.cpp"
