#pragma once
// What the home tab shows, decided here from the home state, both sessions and the drafts: each
// block's first cards, its "view all" and placeholders, the archive's first expansion and the
// key that rebuilds the lower blocks; the pages the tab opens. QML only draws it.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/value_list_model.h"
#include "features/main/domain/main_utils.h"
#include "features/policies/domain/policy_entity.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class AuthGlobalCubit;
class DmsAuthGlobalCubit;
class MainScreenCubit;
class PolicyCubit;
class PolicyCardModel;
class StackRouter;

// One policy card of a list.
struct HomePolicyCard {
    Q_GADGET
    QML_VALUE_TYPE(homePolicyCard)
    Q_PROPERTY(PolicyCardModel* card MEMBER card)
public:
    PolicyCardModel* card = nullptr;
    bool operator==(const HomePolicyCard&) const = default;
};

// The cards of some policies; a card is made again only when its policy changed.
class PolicyCardList : public VALUE_LIST_MODEL(HomePolicyCard) {
    Q_OBJECT
public:
    using MakeCard = std::function<PolicyCardModel*(const PolicyEntity&, QObject* parent)>;
    explicit PolicyCardList(MakeCard make, QObject* parent = nullptr);
    void show(const QList<PolicyEntity>& policies);
    QList<PolicyEntity> policies() const;

private:
    MakeCard m_make;
};

// What the home lists act with; any may be absent in a test.
struct HomeLinks {
    QPointer<MainScreenCubit> main;
    QPointer<AuthGlobalCubit> auth;
    QPointer<DmsAuthGlobalCubit> cabinet;
    QPointer<PolicyCubit> policyCubit;
    QPointer<StackRouter> router;
    // The drafts of the three flows (owned by the caller's screen).
    QPointer<DraftsNotifier> drafts;
};

class MainScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the home tab's page")
    // A load of a new list runs (the first, a guest who logs in, another account) and there is
    // nothing to show yet. A reload of the same list keeps the groups as they are shown, so a tap
    // made while it runs lands.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The compulsory-update check still runs: the offer card shimmers.
    Q_PROPERTY(bool checkingUpdate READ checkingUpdate NOTIFY checkingUpdateChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY changed)
    Q_PROPERTY(bool cabinetLoggedIn READ cabinetLoggedIn NOTIFY changed)
    // The cabinet is open but its data did not come: the tile to load it again or to leave it.
    Q_PROPERTY(bool cabinetFailed READ cabinetFailed NOTIFY changed)
    // The account's policy list did not come (and no load runs): the tile to load it again.
    Q_PROPERTY(bool policiesFailed READ policiesFailed NOTIFY changed)
    Q_PROPERTY(QObject* router READ routerObject CONSTANT)
    Q_PROPERTY(ValueListModelBase* activeCards READ activeCards CONSTANT)
    Q_PROPERTY(bool activeViewAll READ activeViewAll NOTIFY changed)
    Q_PROPERTY(ValueListModelBase* autumnCards READ autumnCards CONSTANT)
    Q_PROPERTY(bool autumnViewAll READ autumnViewAll NOTIFY changed)
    Q_PROPERTY(bool autumnEmpty READ autumnEmpty NOTIFY changed)
    Q_PROPERTY(ValueListModelBase* archiveCards READ archiveCards CONSTANT)
    Q_PROPERTY(bool archiveViewAll READ archiveViewAll NOTIFY changed)
    Q_PROPERTY(bool archiveEmpty READ archiveEmpty NOTIFY changed)
    Q_PROPERTY(bool archiveInitiallyExpanded READ archiveInitiallyExpanded NOTIFY changed)
    // "true" while the active group is present and empty: the lower blocks are made again when it changes.
    Q_PROPERTY(QString rebuildKey READ rebuildKey NOTIFY rebuildKeyChanged)
    Q_PROPERTY(ValueListModelBase* drafts READ drafts CONSTANT)
    Q_PROPERTY(int draftCount READ draftCount NOTIFY draftsChanged)
    Q_PROPERTY(bool draftsViewAll READ draftsViewAll NOTIFY draftsChanged)
public:
    static constexpr int shownPerBlock = 3;
    using ErrorSink = std::function<void(const ErrorModel&)>;

    // `showError`: the error top snack bar (the overlay's when not given).
    MainScreenModel(HomeLinks links, QDateTime now, ErrorSink showError = {}, QObject* parent = nullptr);
    ~MainScreenModel() override;

    bool loading() const;
    bool checkingUpdate() const { return m_checkingUpdate; }
    bool loggedIn() const;
    bool cabinetLoggedIn() const;
    bool cabinetFailed() const;
    bool policiesFailed() const;
    QObject* routerObject() const;
    ValueListModelBase* activeCards() const;
    ValueListModelBase* autumnCards() const;
    ValueListModelBase* archiveCards() const;
    ValueListModelBase* drafts() const { return m_drafts; }
    bool activeViewAll() const { return group(QStringLiteral("activePolices")).size() > shownPerBlock; }
    bool autumnViewAll() const { return group(QStringLiteral("policiesByAutumn")).size() > shownPerBlock; }
    bool archiveViewAll() const { return group(QStringLiteral("archivePolices")).size() > shownPerBlock; }
    // A loaded group with nothing in it: while a new list loads there is no group, so no such note.
    bool autumnEmpty() const { return loggedIn() && groupLoadedEmpty(QStringLiteral("policiesByAutumn")); }
    bool archiveEmpty() const { return loggedIn() && groupLoadedEmpty(QStringLiteral("archivePolices")); }
    bool archiveInitiallyExpanded() const;
    QString rebuildKey() const;
    int draftCount() const { return int(m_allDrafts.size()); }
    bool draftsViewAll() const { return draftCount() > shownPerBlock; }
    QList<HomeDraft> allDrafts() const { return m_allDrafts; }

    // The group as shown: the state's, kept while a reload runs (none before the first load).
    QList<PolicyEntity> group(const QString& key) const;
    bool groupLoadedEmpty(const QString& key) const;

    // The update checks of this app start: the compulsory one (the offer card shimmers until it
    // ends, then the policies load again), the optional one and then the rating question.
    struct UpdateChecks {
        std::function<QCoro::Task<bool>()> hard;
        std::function<QCoro::Task<bool>()> soft;
        std::function<void()> review;
    };
    void runUpdateChecks(UpdateChecks checks);

    // A card's tap: its link when it has one (the medical card opens the cabinet), else the details.
    void openPolicy(const PolicyEntity& policy);
    Q_INVOKABLE void openAll(const QString& groupKey);
    Q_INVOKABLE void openAllDrafts();
    Q_INVOKABLE void openStore();
    Q_INVOKABLE void openLogin();
    // A failed tile's "retry": another load of the tab's data (none while one runs).
    Q_INVOKABLE void retry();
    // The failed cabinet's way out: the log-out question.
    Q_INVOKABLE void leaveCabinet();
    // The tab is shown again: its data loads again, and the stories once more when they failed.
    void shownAgain();

    // The page of a whole group and the page of all drafts.
    static QUrl allPoliciesUrl();
    static QUrl allDraftsUrl();
    static QString titleKeyOf(const QString& groupKey);

signals:
    void changed();
    void checkingUpdateChanged();
    void rebuildKeyChanged();
    void draftsChanged();

private:
    // A load of the home holder runs (the first or a reload).
    bool loadRuns() const;
    void refresh();
    void refreshDrafts();
    void reportError();
    PolicyCardModel* makeCard(const PolicyEntity& policy, QObject* parent);
    static QCoro::Task<> hardCheck(QPointer<MainScreenModel> self, std::function<QCoro::Task<bool>()> check);
    static QCoro::Task<> softCheck(QPointer<MainScreenModel> self, std::function<QCoro::Task<bool>()> check,
                                   std::function<void()> review);

    HomeLinks m_links;
    QDateTime m_now;
    ErrorSink m_showError;
    PolicyCardList* m_active;
    PolicyCardList* m_autumn;
    PolicyCardList* m_archive;
    ValueListModel<HomeDraft>* m_drafts;
    QList<HomeDraft> m_allDrafts;
    QString m_rebuildKey;
    bool m_checkingUpdate = false;
    std::optional<ErrorModel> m_lastError;
};

// The page of one whole group ("view all").
class AllPoliciesListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the home tab")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(ValueListModelBase* cards READ cards CONSTANT)
public:
    AllPoliciesListModel(QString title, QString groupKey, HomeLinks links, QDateTime now, QObject* parent = nullptr);
    QString title() const { return m_title; }
    ValueListModelBase* cards() const;

private:
    void refresh();
    QString m_title;
    QString m_groupKey;
    HomeLinks m_links;
    QDateTime m_now;
    PolicyCardList* m_cards;
};

// The page of all drafts.
class AllDraftsListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the home tab")
    Q_PROPERTY(ValueListModelBase* drafts READ drafts CONSTANT)
    Q_PROPERTY(QObject* router READ routerObject CONSTANT)
public:
    AllDraftsListModel(DraftsNotifier* drafts, StackRouter* router, QObject* parent = nullptr);
    ValueListModelBase* drafts() const { return m_rows; }
    QObject* routerObject() const;

private:
    void refresh();
    QPointer<DraftsNotifier> m_source;
    QPointer<StackRouter> m_router;
    ValueListModel<HomeDraft>* m_rows;
};
