#pragma once
// The app-wide holder of the OSAGO drafts, persisted under "OSAGODraftCubit". Every OSAGO screen
// reads the current draft and writes its part with updateDraftListItem; sendData and
// fetchAgrConfirm take the current draft through the back office (registration and premium,
// photos and payment), polling every 5 seconds on the injected clock.
//
// Drafts are addressed by id: removals keep the current index on the same draft, and a running
// back-office operation is bound to its draft's id and to a generation, so its late answers never
// land in another draft and a newer run supersedes an older one.

#include "foundation/domain/async_status.h"
#include "foundation/domain/persisted_cubit.h"
#include "foundation/domain/value_list_model.h"
#include "libs/base/clock.h"
#include "features/osago/domain/osago_draft_state.h"
#include "features/osago/domain/osago_repository.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

class OSAGOPhotoStore;
class TalkerService;

// One draft as its card shows it.
struct OSAGODraftCard {
    Q_GADGET
    QML_VALUE_TYPE(osagoDraftCard)
    Q_PROPERTY(QString draftId MEMBER draftId)
    Q_PROPERTY(QString dateTimeCreate MEMBER dateTimeCreate)
public:
    QString draftId;
    QString dateTimeCreate;
    bool operator==(const OSAGODraftCard&) const = default;
};

class OSAGODraftCubit : public CUBIT_BASE(PersistedCubit<OSAGODraftState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app-wide OSAGO drafts come from the service locator")
    // The running back-office request of the current draft.
    Q_PROPERTY(AsyncStatus status READ status NOTIFY statusChanged)
    // -1 when no draft is current.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // The drafts, oldest first (OSAGODraftCard roles), keyed by draft id.
    Q_PROPERTY(ValueListModelBase* drafts READ draftCards CONSTANT)
public:
    static constexpr const char* storageKeyName = "OSAGODraftCubit";
    static constexpr std::chrono::milliseconds pollInterval{5000};
    // Polling gives up after this long and leaves an error; the customer can start again.
    static constexpr std::chrono::milliseconds pollLimit{180000};

    // `photos` (optional) removes a draft's photo copies when the draft is removed.
    OSAGODraftCubit(std::shared_ptr<OSAGORepository> repository, IAppSecureStorage& storage, TalkerService& talker,
                    Clock& clock = Clock::system(), std::shared_ptr<OSAGOPhotoStore> photos = nullptr,
                    QObject* parent = nullptr);
    ~OSAGODraftCubit() override;

    // The draft at the current index (absent index = 0); a fresh default draft, not added to the
    // list, when there is none there.
    OSAGODraftEntity getCurrentDraftItem() const;
    // The current index when it points into the list.
    std::optional<int> validCurrentIndex() const;

    Q_INVOKABLE void addNewListItemAndSetCurrentIndex();
    // Out of range: a logged no-op.
    Q_INVOKABLE void setCurrentIndex(int index);
    // Replaces the given parts of the current draft (no current draft: nothing happens).
    void updateDraftListItem(const OSAGODraftPatch& parts);
    // QML: the parts as a map of their JSON forms ({"paymentMethod": "cTypePaySberbank"}).
    Q_INVOKABLE void updateDraftListItem(const QVariantMap& parts);
    // Replaces the given parts of the draft with that id; false when there is none.
    bool updateDraftListItemById(const QString& id, const OSAGODraftPatch& parts);
    // Drops the current draft's photos, calculation, payment result and e-mail code; the snapshot
    // becomes none, carrying the error when one is given.
    void clearPartDraftListItem(std::optional<ErrorModel> errorModel);
    Q_INVOKABLE void clearPartDraftListItem() { clearPartDraftListItem(std::nullopt); }
    Q_INVOKABLE void removeItemListToIndex(int index);
    Q_INVOKABLE void removeItemListToId(const QString& id);
    // The customer left: snapshot none without error; the running run stops at its next step and
    // whatever it still hears (an answer, a failure) is dropped.
    Q_INVOKABLE void resetLoading();
    // The draft whose run the snapshot reports (empty when no run does): a timeline shows only
    // the errors of its own draft.
    const QString& snapshotDraftId() const { return m_snapshotDraftId; }

    // Restores the drafts, then removes photo copies of drafts that no longer exist.
    QCoro::Task<> recoverState() override;

    // Registers the persons, then calculates until the premium is known.
    QCoro::Task<> sendData();
    // Uploads the photos, then confirms until a payment link, a QR text or an e-mail code request.
    // True only when this run's own last round brought one (a failed or left run gives false,
    // whatever an earlier run stored in the draft).
    QCoro::Task<bool> fetchAgrConfirm();
    // QML: the same, not awaited. A press while the current draft's request runs sends nothing
    // (a newer run started from C++ still supersedes the older one).
    Q_INVOKABLE void startSendData();
    Q_INVOKABLE void startFetchAgrConfirm();

    AsyncStatus status() const { return AsyncStatus::of(state().asyncSnapshot); }
    int currentIndex() const { return validCurrentIndex().value_or(-1); }
    ValueListModelBase* draftCards() { return &m_cards; }

    // The stored state as read back: a draft that cannot be read is dropped alone (and logged to
    // `log` when given); the others survive.
    static OSAGODraftState readState(const json::object& map, TalkerService* log);

signals:
    void statusChanged();
    void currentIndexChanged();

protected:
    // Publishes the state; photo copies no draft keeps any more are deleted.
    bool emitState(OSAGODraftState next) override;
    OSAGODraftState stateFromJson(const json::object& map) const override { return readState(map, &m_talker); }
    void publish(const OSAGODraftState& previous) override;

private:
    struct Run {
        QString draftId;
        quint64 generation = 0;
    };
    enum class CalcOutcome { failed, pending, premium };
    enum class Person { insured, owner };

    void emitSnapshot(OSAGORequestSnapshot snapshot);
    void _setError(ErrorModel error);
    bool clearPartById(const QString& id, std::optional<ErrorModel> errorModel);
    void emitWithoutDrafts(QList<OSAGODraftEntity> list, const QStringList& removedIds);
    void logNoOp(const QString& what) const;

    std::optional<Run> beginRun();
    bool isCurrent(const Run& run) const { return run.generation == m_generation; }
    bool currentDraftRunning() const;
    std::optional<OSAGODraftEntity> draftOf(const Run& run) const;
    // Whether the run may send its next request; a run whose draft was removed while it was the
    // running one ends its waiting snapshot here.
    bool proceed(const Run& run);
    void failRun(const Run& run, std::exception_ptr error, bool dropResults);
    void failRun(const Run& run, const ErrorModel& error, bool dropResults);

    QCoro::Task<bool> _fetchKladrAuthUser(Run run, Person person);
    QCoro::Task<bool> _fetchSubjEdit(Run run, OSAGOSubjEditArgs person, int idDriver = -1);
    QCoro::Task<CalcOutcome> _fetchAgrCalc(Run run, bool withContractId);
    bool subjectsRegistered(const OSAGODraftEntity& draft) const;

    std::shared_ptr<OSAGORepository> m_repository;
    IAppSecureStorage& m_storage;
    TalkerService& m_talker;
    Clock& m_clock;
    std::shared_ptr<OSAGOPhotoStore> m_photos;
    quint64 m_generation = 0;
    ValueListModel<OSAGODraftCard> m_cards{[](const OSAGODraftCard& c) { return c.draftId; }};
    QString m_snapshotDraftId; // the draft the shown snapshot (an error) belongs to
    QString m_runDraftId;      // the draft of the newest run
    int m_photoHolder = -1;
};
