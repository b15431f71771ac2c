/*
 * Keeps the OSAGO drafts, the current index and one request snapshot in a persisted state, and
 * drives the back-office steps of the current draft. Every change goes through emitState, which
 * also passes the photo paths before and after the change to the photo store. The store reads the
 * live paths through a holder callback. A back-office run is tied to a draft id and a generation
 * number that beginRun and resetLoading both advance. Results are applied only while isCurrent
 * holds for the run, and by draft id rather than by the current index. sendData registers the
 * persons and polls the calculation; fetchAgrConfirm uploads the photos and polls for a way to
 * pay.
 */
#include "features/osago/domain/osago_draft_cubit.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/domain/holder_call.h"
#include "foundation/data/storage/storage_writer.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/decoder_registry.h"
#include "libs/base/json_document.h"
#include "foundation/utils/uuid_v1.h"
#include "features/osago/data/osago_photo_store.h"
#include "libs/talker_service/talker_service.h"

#include <QSet>

namespace {
using Snapshot = AsyncSnapshot<bool, ErrorModel>;

// An error the app itself finds (not a failed call): a message for the user and nothing else.
ErrorModel appError(const char* key) {
    // Only the translated message is set; every other field of the ErrorModel keeps its default.
    ErrorModel m;
    m.message = translate(QString::fromLatin1(key));
    return m;
}
} // namespace

OSAGODraftCubit::OSAGODraftCubit(std::shared_ptr<OSAGORepository> repository, IAppSecureStorage& storage,
                                 TalkerService& talker, Clock& clock, std::shared_ptr<OSAGOPhotoStore> photos,
                                 QObject* parent)
    : PersistedCubit(OSAGODraftState{}, storage, talker, QString::fromLatin1(storageKeyName), parent),
      m_repository(std::move(repository)), m_storage(storage), m_talker(talker), m_clock(clock), m_photos(std::move(photos)) {
    // The lambda reads state() on each call, so the store always gets the paths of the state at
    // that moment. The destructor removes this holder again.
    if (m_photos) m_photoHolder = m_photos->addHolder([this] { return state().photoPaths(); });
}

OSAGODraftCubit::~OSAGODraftCubit() {
    if (m_photos) m_photos->removeHolder(m_photoHolder);
}

bool OSAGODraftCubit::emitState(OSAGODraftState next) {
    // Paths are taken before and after the change. Example: before [a,b] and after [b] gives
    // releaseDropped both lists. When the base refuses the state and returns false, nothing is
    // released.
    const QStringList before = m_photos ? state().photoPaths() : QStringList();
    if (!PersistedCubit::emitState(std::move(next))) return false;
    if (m_photos) m_photos->releaseDropped(before, state().photoPaths());
    return true;
}

// ---- reading --------------------------------------------------------------------

std::optional<int> OSAGODraftCubit::validCurrentIndex() const {
    const auto& s = state();
    // A missing index reads as 0, so with drafts present and no index the first draft counts as
    // current. With no drafts, or an index outside 0..draftCount()-1, the result is empty.
    const int index = s.currentOSAGODraftIndex.value_or(0);
    if (index < 0 || index >= s.draftCount()) return std::nullopt;
    return index;
}

OSAGODraftEntity OSAGODraftCubit::getCurrentDraftItem() const {
    if (auto index = validCurrentIndex()) return state().osagoDraftList->at(*index);
    // Without a valid current draft the caller gets a default-constructed draft.
    return OSAGODraftEntity{};
}

// Called with the state from before a change. The old index is mapped to -1 when it lies outside
// the old list, then compared with currentIndex(). The card model is rebuilt from each draft's id
// and creation time.
void OSAGODraftCubit::publish(const OSAGODraftState& previous) {
    if (AsyncStatus::of(previous.asyncSnapshot) != status()) emit statusChanged();
    const int before = previous.currentOSAGODraftIndex.value_or(0);
    const int previousIndex = before >= 0 && before < previous.draftCount() ? before : -1;
    if (previousIndex != currentIndex()) emit currentIndexChanged();
    QList<OSAGODraftCard> cards;
    if (state().osagoDraftList)
        for (const auto& d : *state().osagoDraftList) cards << OSAGODraftCard{d.id, d.dateTimeCreate};
    m_cards.setItems(std::move(cards));
}

void OSAGODraftCubit::logNoOp(const QString& what) const {
    m_talker.addInfoLog(QStringLiteral("OSAGODraftCubit: ") + what + QStringLiteral(" ignored"));
}

// ---- list operations --------------------------------------------------------------

void OSAGODraftCubit::addNewListItemAndSetCurrentIndex() {
    OSAGODraftState next = state();
    QList<OSAGODraftEntity> list = next.osagoDraftList.value_or(QList<OSAGODraftEntity>());
    OSAGODraftEntity draft;
    draft.id = generateUuidV1();
    draft.dateTimeCreate = OSAGODraftEntity::dateTimeText(m_clock.now());
    // The new index is the old size, which is the position append gives the draft: with 2 drafts,
    // the new one sits at 2.
    next.currentOSAGODraftIndex = int(list.size());
    list.append(draft);
    next.osagoDraftList = std::move(list);
    emitState(std::move(next));
}

void OSAGODraftCubit::setCurrentIndex(int index) {
    if (index < 0 || index >= state().draftCount()) {
        // An index out of range only writes an info log; the state stays unchanged.
        logNoOp(QStringLiteral("setCurrentIndex(%1) out of range").arg(index));
        return;
    }
    OSAGODraftState next = state();
    next.currentOSAGODraftIndex = index;
    emitState(std::move(next));
}

void OSAGODraftCubit::updateDraftListItem(const OSAGODraftPatch& parts) {
    // Unlike validCurrentIndex, an unset index makes this a silent no-op rather than defaulting to
    // the first draft. Only an index that is set but out of range is logged.
    if (!state().currentOSAGODraftIndex) return;
    const auto index = validCurrentIndex();
    if (!index) {
        logNoOp(QStringLiteral("updateDraftListItem without a current draft"));
        return;
    }
    OSAGODraftState next = state();
    (*next.osagoDraftList)[*index] = parts.applyTo(next.osagoDraftList->at(*index));
    emitState(std::move(next));
}

void OSAGODraftCubit::updateDraftListItem(const QVariantMap& parts) {
    OSAGODraftPatch patch;
    try {
        // QML parts become JSON and then a patch. Any exception while decoding is logged and the
        // update is skipped, so an unreadable map leaves the draft as it was.
        patch = fromJson<OSAGODraftPatch>(variantToJson(parts));
    } catch (const std::exception& e) {
        m_talker.addErrorlog(e, QString(), QStringLiteral("OSAGODraftCubit: unreadable draft parts"));
        return;
    }
    updateDraftListItem(patch);
}

bool OSAGODraftCubit::updateDraftListItemById(const QString& id, const OSAGODraftPatch& parts) {
    // Looks up by id, not by the current index, so a late result still lands on its own draft
    // after the user switched. Returns false once the id has left the list.
    const auto index = state().indexOfDraft(id);
    if (!index) {
        logNoOp(QStringLiteral("update of a removed draft"));
        return false;
    }
    OSAGODraftState next = state();
    (*next.osagoDraftList)[*index] = parts.applyTo(next.osagoDraftList->at(*index));
    emitState(std::move(next));
    return true;
}

bool OSAGODraftCubit::clearPartById(const QString& id, std::optional<ErrorModel> errorModel) {
    const auto index = state().indexOfDraft(id);
    // A removed draft leaves the state untouched and returns false; failRun then emits the error
    // snapshot on its own.
    if (!index) return false;
    OSAGODraftState next = state();
    OSAGODraftEntity& draft = (*next.osagoDraftList)[*index];
    // Clears the results that follow from the entered data: documents, calculation and payment.
    draft.osagoAttachDocumentState.reset();
    draft.osagoAgrCalcEntity.reset();
    draft.osagoPaymentEntity.reset();
    // The code was given for the old contract; a new calculation makes a new one.
    draft.emailValidCode.reset();
    // With an error, the snapshot keeps it under ConnectionState::none; without one it goes back
    // to nothing.
    next.asyncSnapshot = errorModel ? Snapshot::withError(ConnectionState::none, *errorModel) : Snapshot::nothing();
    if (errorModel) m_snapshotDraftId = id; // the error is this draft's
    emitState(std::move(next));
    return true;
}

void OSAGODraftCubit::clearPartDraftListItem(std::optional<ErrorModel> errorModel) {
    if (!state().currentOSAGODraftIndex) return;
    const auto index = validCurrentIndex();
    if (!index) {
        logNoOp(QStringLiteral("clearPartDraftListItem without a current draft"));
        return;
    }
    // Resolves the current index to an id, so clearing goes through the same path as a run's
    // failure.
    clearPartById(state().osagoDraftList->at(*index).id, std::move(errorModel));
}

void OSAGODraftCubit::emitWithoutDrafts(QList<OSAGODraftEntity> list, const QStringList& removedIds) {
    OSAGODraftState next = state();
    // Keep the index on the draft it pointed at; clear it when that draft is gone.
    if (next.currentOSAGODraftIndex) {
        const int old = *next.currentOSAGODraftIndex;
        std::optional<int> moved;
        // Example: list [A,B,C] with current 2 (C). Removing A gives [B,C], C is found at 1, and
        // the index becomes 1. If C's id was among the removed ones, moved stays empty and the
        // index is cleared.
        if (old >= 0 && old < state().draftCount()) {
            const QString currentId = state().osagoDraftList->at(old).id;
            if (!removedIds.contains(currentId)) {
                for (int i = 0; i < list.size(); ++i)
                    if (list[i].id == currentId) { moved = i; break; }
            }
        }
        next.currentOSAGODraftIndex = moved;
    }
    next.osagoDraftList = std::move(list);
    emitState(std::move(next));
    if (m_photos) {
        // Photos are dropped only after the state is emitted, and only for ids no longer in the
        // new list.
        for (const auto& id : removedIds)
            if (!state().indexOfDraft(id)) m_photos->removeDraft(id);
    }
}

void OSAGODraftCubit::removeItemListToIndex(int index) {
    if (index < 0 || index >= state().draftCount()) {
        logNoOp(QStringLiteral("removeItemListToIndex(%1) out of range").arg(index));
        return;
    }
    QList<OSAGODraftEntity> list = *state().osagoDraftList;
    const QString id = list.at(index).id;
    list.removeAt(index);
    // With the same id twice (never made by this app) only that position goes.
    bool stillThere = false;
    // stillThere is true when another draft still shares the id; its photos then stay.
    for (const auto& d : list) stillThere = stillThere || d.id == id;
    OSAGODraftState next = state();
    if (next.currentOSAGODraftIndex) {
        // The index follows its draft. If it equals the removed position it is cleared; if it lies
        // above, it shifts down by one, so current 3 with position 1 removed becomes 2.
        const int current = *next.currentOSAGODraftIndex;
        if (current == index) next.currentOSAGODraftIndex.reset();
        else if (current > index) next.currentOSAGODraftIndex = current - 1;
    }
    next.osagoDraftList = std::move(list);
    emitState(std::move(next));
    if (m_photos && !stillThere) m_photos->removeDraft(id);
}

void OSAGODraftCubit::removeItemListToId(const QString& id) {
    QList<OSAGODraftEntity> list = state().osagoDraftList.value_or(QList<OSAGODraftEntity>());
    // Removes every draft with this id. emitWithoutDrafts then keeps the current index on its
    // draft and drops the photos.
    list.removeIf([&](const OSAGODraftEntity& d) { return d.id == id; });
    emitWithoutDrafts(std::move(list), QStringList{id});
}

void OSAGODraftCubit::emitSnapshot(OSAGORequestSnapshot snapshot) {
    OSAGODraftState next = state();
    next.asyncSnapshot = std::move(snapshot);
    emitState(std::move(next));
}

void OSAGODraftCubit::resetLoading() {
    ++m_generation; // the running run is no longer current: it stops and reports nothing
    // The snapshot is no longer bound to any draft.
    m_snapshotDraftId.clear();
    emitSnapshot(Snapshot::nothing());
}

// The error is shown with ConnectionState::done, unlike clearPartById's none, and the draft's
// results stay.
void OSAGODraftCubit::_setError(ErrorModel error) { emitSnapshot(Snapshot::withError(ConnectionState::done, std::move(error))); }

// ---- restore ------------------------------------------------------------------------

OSAGODraftState OSAGODraftCubit::readState(const json::object& map, TalkerService* log) {
    OSAGODraftState s;
    const json::value null;
    // A missing key reads as JSON null, so absent fields become empty optionals. A wrongly typed
    // field is rethrown with its name as prefix.
    auto at = [&](const char* key) -> const json::value& {
        const json::value* v = map.if_contains(key);
        return v ? *v : null;
    };
    try { s.asyncSnapshot = fromJson<std::optional<OSAGORequestSnapshot>>(at("asyncSnapshot")); }
    catch (const JsonDecodeError& e) { throw e.prefixed("asyncSnapshot"); }
    try { s.currentOSAGODraftIndex = fromJson<std::optional<int>>(at("currentOSAGODraftIndex")); }
    catch (const JsonDecodeError& e) { throw e.prefixed("currentOSAGODraftIndex"); }

    const json::value& list = at("osagoDraftList");
    // A missing or null list gives a state without drafts.
    if (list.is_null()) return s;
    if (!list.is_array()) {
        // typeError always throws; catching it here only adds the field name, so a non-array list
        // fails the whole read.
        try { json_detail::typeError("array", list); }
        catch (const JsonDecodeError& e) { throw e.prefixed("osagoDraftList"); }
    }
    // A draft that cannot be read is dropped alone; the others survive.
    QList<OSAGODraftEntity> drafts;
    QList<int> skipped;
    const auto& items = list.get_array();
    drafts.reserve(qsizetype(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            // The entry is appended first and read in place; on failure the half-read entry is
            // removed again.
            readInPlace(items[i], drafts.emplace_back());
        } catch (const std::exception& e) {
            drafts.removeLast();
            skipped << int(i);
            if (log) log->addErrorlog(e, QString(), QStringLiteral("Черновик ОСАГО %1 не прочитан и пропущен").arg(i));
        }
    }
    // The stored index also counts the skipped drafts, so it shifts down by the number skipped
    // before it. Index 4 with drafts 1 and 2 skipped becomes 2. If the current draft itself was
    // skipped, the index is cleared.
    if (s.currentOSAGODraftIndex && !skipped.isEmpty()) {
        const int index = *s.currentOSAGODraftIndex;
        if (skipped.contains(index)) {
            s.currentOSAGODraftIndex.reset();
        } else {
            int before = 0;
            for (int k : skipped) before += k < index ? 1 : 0;
            s.currentOSAGODraftIndex = index - before;
        }
    }
    s.osagoDraftList = std::move(drafts);
    return s;
}

QCoro::Task<> OSAGODraftCubit::recoverState() {
    // Every resumption checks alive and returns when the cubit is gone.
    auto alive = this->alive();
    // The largest stored state (megabytes with photos): parsed on the writer thread into a
    // document that is freed in one go, which the drafts can be read from as they keep no JSON.
    auto read = m_storage.read(storageKey());
    const std::optional<QString> text = co_await read;
    if (!alive) co_return;
    // Without stored text the restore is skipped, but pruning below still runs against the drafts
    // in the state at that moment.
    if (text) {
        // The lambda captures a copy of the text because it runs on the writer thread.
        auto parsing = StorageWriter::run([text = *text] {
            const QByteArray bytes = text.toUtf8();
            return std::make_shared<const JsonDocument>(json::string_view(bytes.constData(), std::size_t(bytes.size())));
        });
        const std::shared_ptr<const JsonDocument> document = co_await parsing;
        if (!alive) co_return;
        // A stored value that is not an object throws JsonDecodeError out of the task.
        if (!document->value().is_object())
            throw JsonDecodeError({}, "stored state of " + storageKey().toStdString() + " is not a JSON object");
        emitState(stateFromJson(document->value().get_object()));
    }
    if (!m_photos) co_return;
    // prune is given the ids of all drafts that remain after the restore.
    QStringList ids;
    for (const auto& d : state().osagoDraftList.value_or(QList<OSAGODraftEntity>())) ids << d.id;
    m_photos->prune(ids);
}

// ---- back-office runs ---------------------------------------------------------------

std::optional<OSAGODraftCubit::Run> OSAGODraftCubit::beginRun() {
    const auto index = validCurrentIndex();
    if (!index) {
        logNoOp(QStringLiteral("back-office request without a current draft"));
        return std::nullopt;
    }
    // The run records its draft, and both the run and the snapshot are bound to it. The generation
    // is advanced before it is copied, so each new run carries a number above all earlier ones.
    m_runDraftId = state().osagoDraftList->at(*index).id;
    m_snapshotDraftId = m_runDraftId;
    return Run{m_runDraftId, ++m_generation};
}

// True only while the snapshot waits and the run's draft is the one now selected. A run for
// another draft does not block a new start.
bool OSAGODraftCubit::currentDraftRunning() const {
    const auto index = validCurrentIndex();
    return index && state().isWaiting() && state().osagoDraftList->at(*index).id == m_runDraftId;
}

std::optional<OSAGODraftEntity> OSAGODraftCubit::draftOf(const Run& run) const {
    // Returns a copy of the draft by id, or nothing once that draft has been removed.
    const auto index = state().indexOfDraft(run.draftId);
    if (!index) return std::nullopt;
    return state().osagoDraftList->at(*index);
}

bool OSAGODraftCubit::proceed(const Run& run) {
    // A run goes on only while the cubit is open, the run is current and the snapshot still waits.
    // If its draft was removed meanwhile, the snapshot is reset to nothing and the run stops.
    if (isClosed() || !isCurrent(run) || !state().isWaiting()) return false;
    if (!state().indexOfDraft(run.draftId)) {
        emitSnapshot(Snapshot::nothing());
        return false;
    }
    return true;
}

void OSAGODraftCubit::failRun(const Run& run, const ErrorModel& error, bool dropResults) {
    // A superseded run reports nothing: the newer one owns the snapshot.
    if (!isCurrent(run)) return;
    if (dropResults) {
        // dropResults clears the draft's results and shows the error through clearPartById; if the
        // draft is gone, only the error snapshot is emitted.
        if (!clearPartById(run.draftId, error)) emitSnapshot(Snapshot::withError(ConnectionState::none, error));
    } else {
        _setError(error);
    }
}

void OSAGODraftCubit::failRun(const Run& run, std::exception_ptr error, bool dropResults) {
    // Maps any exception to an ErrorModel first, so both overloads report the same way.
    failRun(run, mapToErrorModel(std::move(error)), dropResults);
}

// Takes the insured's or owner's address from the draft (empty when absent), asks for hints, and
// writes the first hint's kladrId into that person. Returns false on a failure, a dropped call or
// a superseded run.
QCoro::Task<bool> OSAGODraftCubit::_fetchKladrAuthUser(Run run, Person person) {
    QString address;
    if (auto draft = draftOf(run)) {
        if (person == Person::insured && draft->osagoInsuredState)
            address = draft->osagoInsuredState->address.value_or(QString());
        if (person == Person::owner && draft->osagoOwnerState)
            address = draft->osagoOwnerState->address.value_or(QString());
    }
    auto call = runCall(this, QStringLiteral("OSAGORepository.fetchHints"), m_repository->fetchHints(address));
    auto r = co_await call;
    // A dropped call returns false without touching the snapshot.
    if (r.dropped()) co_return false;
    if (r.error) {
        failRun(run, *r.error, false);
        co_return false;
    }
    const QList<OSAGOHintsEntity> hints = std::move(*r.value);
    if (hints.isEmpty()) {
        const QString notFound = translate(QStringLiteral("osago_error_address_not_found"));
        // An empty hint list goes through the exception overload, so it is mapped like a failed
        // call.
        failRun(run, std::make_exception_ptr(AppException::withMessage(notFound)), false);
        co_return false;
    }
    if (!isCurrent(run)) co_return false;
    // The draft is read again after the await, since it may have changed meanwhile; only the
    // kladrId of this fresh copy is replaced.
    const auto draft = draftOf(run);
    if (!draft) co_return false;
    const std::optional<qint64> kladrId = hints.first().kladrId;
    OSAGODraftPatch patch;
    if (person == Person::insured && draft->osagoInsuredState) {
        patch.osagoInsuredState = *draft->osagoInsuredState;
        patch.osagoInsuredState->kladrId = kladrId;
    }
    if (person == Person::owner && draft->osagoOwnerState) {
        patch.osagoOwnerState = *draft->osagoOwnerState;
        patch.osagoOwnerState->kladrId = kladrId;
    }
    if (patch.osagoInsuredState || patch.osagoOwnerState) updateDraftListItemById(run.draftId, patch);
    co_return true;
}

QCoro::Task<bool> OSAGODraftCubit::_fetchSubjEdit(Run run, OSAGOSubjEditArgs person, int idDriver) {
    auto call = runCall(this, QStringLiteral("OSAGORepository.fetchSubjEdit"), m_repository->fetchSubjEdit(person));
    auto r = co_await call;
    if (r.dropped()) co_return false;
    if (r.error) {
        // A failed registration also clears the draft's documents, calculation and payment.
        failRun(run, *r.error, true);
        co_return false;
    }
    const OSAGOSubjEditEntity answer = std::move(*r.value);
    // Without a subject id the calculation would price a contract with a missing person.
    if (!answer.userId) {
        failRun(run, appError("osago_error_subject_not_registered"), true);
        co_return false;
    }
    if (!isCurrent(run)) co_return false;
    OSAGODraftPatch patch;
    if (person.driver) {
        const auto draft = draftOf(run);
        if (!draft || !draft->osagoDriverState) co_return true;
        QList<OSAGODriverEntity> list = draft->osagoDriverState->listOSAGODriver.value_or(QList<OSAGODriverEntity>());
        // The driver that was sent, by identity: its own position first, then wherever it moved.
        int at = -1;
        // Example: the sent driver was at position 2, and the list is now [d0,d1,x,driver].
        // list[2] differs, the loop finds the driver at 3, and the id is written there.
        if (idDriver >= 0 && idDriver < list.size() && list[idDriver] == *person.driver) at = idDriver;
        for (int i = 0; at < 0 && i < list.size(); ++i)
            if (list[i] == *person.driver) at = i;
        if (at < 0) co_return true; // edited meanwhile: its new data needs a new registration
        list[at].subjectID = answer.userId;
        OSAGODriverState drivers = *draft->osagoDriverState;
        drivers.listOSAGODriver = std::move(list);
        patch.osagoDriverState = std::move(drivers);
    } else if (person.owner) {
        // For the owner and the insured, the data that was sent is written back with the id, not
        // the draft's current copy.
        patch.osagoOwnerState = *person.owner;
        patch.osagoOwnerState->subjectID = answer.userId;
    } else if (person.insured) {
        patch.osagoInsuredState = *person.insured;
        patch.osagoInsuredState->subjectID = answer.userId;
    } else {
        // No person in the arguments leaves nothing to patch.
        co_return true;
    }
    updateDraftListItemById(run.draftId, patch);
    co_return true;
}

QCoro::Task<OSAGODraftCubit::CalcOutcome> OSAGODraftCubit::_fetchAgrCalc(Run run, bool withContractId) {
    const auto draft = draftOf(run);
    // A removed draft fails the step without changing the snapshot.
    if (!draft) co_return CalcOutcome::failed;
    std::optional<QString> contractId;
    // The contract id of the stored calculation is sent only on follow-up rounds.
    if (withContractId && draft->osagoAgrCalcEntity) contractId = draft->osagoAgrCalcEntity->contractId;
    auto call = runCall(this, QStringLiteral("OSAGORepository.fetchAgrCalc"),
                        m_repository->fetchAgrCalc(*draft, contractId));
    auto r = co_await call;
    if (r.dropped()) co_return CalcOutcome::failed;
    if (r.error) {
        failRun(run, *r.error, true);
        co_return CalcOutcome::failed;
    }
    const OSAGOAgrCalcEntity result = std::move(*r.value);
    if (!isCurrent(run)) co_return CalcOutcome::failed;
    OSAGODraftPatch patch;
    patch.osagoAgrCalcEntity = result;
    updateDraftListItemById(run.draftId, patch);
    // The answer replaces the stored calculation. A premium means done; no premium means the
    // polling goes on.
    co_return result.osagoPrem ? CalcOutcome::premium : CalcOutcome::pending;
}

bool OSAGODraftCubit::subjectsRegistered(const OSAGODraftEntity& draft) const {
    // Requires a subject id for the insured, for the owner when isInsured is false, and for every
    // listed driver unless isRestrictionsNumberDriver is true.
    if (!draft.osagoInsuredState || !draft.osagoInsuredState->subjectID) return false;
    if (draft.osagoInsuredState->isInsured == false && (!draft.osagoOwnerState || !draft.osagoOwnerState->subjectID))
        return false;
    const auto& drivers = draft.osagoDriverState;
    if (drivers && drivers->isRestrictionsNumberDriver != true) {
        for (const auto& d : drivers->listOSAGODriver.value_or(QList<OSAGODriverEntity>()))
            if (!d.subjectID) return false;
    }
    return true;
}

QCoro::Task<> OSAGODraftCubit::sendData() {
    auto alive = this->alive();
    const auto started = beginRun();
    if (!started) co_return;
    const Run run = *started;
    // The snapshot waits from here until the run ends or is superseded.
    emitSnapshot(Snapshot::waiting());

    // The insured: address code when missing, then registration.
    {
        const auto draft = draftOf(run);
        // Dereferencing is safe because beginRun found the draft with no await in between. Later
        // reads follow a proceed that confirmed the draft still exists.
        if (!draft->osagoInsuredState || !draft->osagoInsuredState->kladrId) {
            auto step = _fetchKladrAuthUser(run, Person::insured);
            const bool ok = co_await step;
            // Each step ends the run when the cubit is gone, when the step failed (it has already
            // reported) or when proceed says stop.
            if (!alive || !ok || !proceed(run)) co_return;
        }
    }
    {
        OSAGOSubjEditArgs person;
        person.insured = draftOf(run)->osagoInsuredState;
        auto step = _fetchSubjEdit(run, person);
        const bool ok = co_await step;
        if (!alive || !ok || !proceed(run)) co_return;
    }
    // The owner, when another person.
    {
        const auto draft = draftOf(run);
        if (draft->osagoInsuredState && draft->osagoInsuredState->isInsured == false) {
            if (!draft->osagoOwnerState || !draft->osagoOwnerState->kladrId) {
                auto step = _fetchKladrAuthUser(run, Person::owner);
                const bool ok = co_await step;
                if (!alive || !ok || !proceed(run)) co_return;
            }
            OSAGOSubjEditArgs person;
            person.owner = draftOf(run)->osagoOwnerState;
            auto step = _fetchSubjEdit(run, person);
            const bool ok = co_await step;
            if (!alive || !ok || !proceed(run)) co_return;
        }
    }
    // The named drivers, one after the other.
    {
        const auto drivers = draftOf(run)->osagoDriverState;
        if (drivers && drivers->isRestrictionsNumberDriver != true) {
            const QList<OSAGODriverEntity> list = drivers->listOSAGODriver.value_or(QList<OSAGODriverEntity>());
            for (int i = 0; i < list.size(); ++i) {
                OSAGOSubjEditArgs person;
                person.driver = list[i];
                auto step = _fetchSubjEdit(run, person, i);
                const bool ok = co_await step;
                if (!alive || !ok || !proceed(run)) co_return;
            }
        }
    }
    // A driver that _fetchSubjEdit skipped because it changed meanwhile has no id, so the run
    // fails here.
    if (!subjectsRegistered(*draftOf(run))) {
        failRun(run, appError("osago_error_subject_not_registered"), true);
        co_return;
    }

    // The first calculation opens the contract; the next ones carry its id until the premium comes.
    const QDateTime pollStart = m_clock.now();
    {
        auto first = _fetchAgrCalc(run, false);
        const CalcOutcome outcome = co_await first;
        if (!alive || outcome == CalcOutcome::failed) co_return;
    }
    for (;;) {
        if (!proceed(run)) co_return;
        auto round = _fetchAgrCalc(run, true);
        const CalcOutcome outcome = co_await round;
        if (!alive || outcome == CalcOutcome::failed) co_return;
        if (outcome == CalcOutcome::premium) break;
        // The limit counts from before the first calculation. Each pending round checks the
        // elapsed time, then sleeps for pollInterval.
        if (pollStart.msecsTo(m_clock.now()) >= pollLimit.count()) {
            failRun(run, appError("osago_error_calculation_timeout"), false);
            co_return;
        }
        auto wait = m_clock.sleep(pollInterval);
        co_await wait;
        if (!alive) co_return;
    }
    // Success clears the snapshot only if no newer run has taken it over.
    if (isCurrent(run)) emitSnapshot(Snapshot::nothing());
}

QCoro::Task<bool> OSAGODraftCubit::fetchAgrConfirm() {
    auto alive = this->alive();
    const auto started = beginRun();
    if (!started) co_return false;
    const Run run = *started;
    emitSnapshot(Snapshot::waiting());

    // Photos in slot order; a failed upload is reported and the others still go.
    const auto photos = draftOf(run)->osagoAttachDocumentState;
    for (const auto& slot : photos ? photos->addedDocuments : QList<OSAGOInsuredDocumentEntity>()) {
        // Only complete slots are sent, one at a time in slot order.
        if (!slot.isComplete()) continue;
        const auto draft = draftOf(run);
        if (!draft || !isCurrent(run)) {
            // Called only for its effect: it resets the snapshot when the draft was removed.
            proceed(run);
            co_return false;
        }
        auto call = runCall(this, QStringLiteral("OSAGORepository.sendScanList"),
                            m_repository->sendScanList(*draft, slot));
        auto r = co_await call;
        if (r.dropped()) co_return false;
        // The upload loop does not call proceed, so later slots are still sent after a failed one.
        if (r.error) failRun(run, *r.error, false);
    }

    const QDateTime pollStart = m_clock.now();
    for (;;) {
        if (!proceed(run)) co_return false;
        auto call = runCall(this, QStringLiteral("OSAGORepository.fetchAgrConfirm"),
                            m_repository->fetchAgrConfirm(*draftOf(run)));
        auto r = co_await call;
        if (r.dropped()) co_return false;
        if (r.error) {
            failRun(run, *r.error, false);
            co_return false;
        }
        const OSAGOPaymentEntity payment = std::move(*r.value);
        if (!isCurrent(run)) co_return false;
        OSAGODraftPatch patch;
        patch.osagoPaymentEntity = payment;
        updateDraftListItemById(run.draftId, patch);
        // A payment link, QR text or email validation ends the polling. Otherwise the partial
        // answer is still stored and the next round follows after pollInterval.
        if (payment.paymentUrl || payment.qrText || payment.emailValidate == true) break;
        if (pollStart.msecsTo(m_clock.now()) >= pollLimit.count()) {
            // Every answer came, none with a way to pay: the call failed all the same.
            const ErrorModel timeout = appError("osago_error_payment_timeout");
            // The timeout is also written to the failed-call log, like a call that threw.
            logFailedCall(QStringLiteral("OSAGORepository.fetchAgrConfirm"),
                          std::make_exception_ptr(AppException::withMessage(timeout.message)));
            failRun(run, timeout, false);
            co_return false;
        }
        auto wait = m_clock.sleep(pollInterval);
        co_await wait;
        if (!alive) co_return false;
    }
    if (!isCurrent(run)) co_return false;
    emitSnapshot(Snapshot::nothing());
    co_return true;
}

void OSAGODraftCubit::startSendData() {
    // A second press while the current draft's run waits is only logged.
    if (currentDraftRunning()) return logNoOp(QStringLiteral("calculation pressed again while it runs"));
    sendData();
}

void OSAGODraftCubit::startFetchAgrConfirm() {
    if (currentDraftRunning()) return logNoOp(QStringLiteral("confirmation pressed again while it runs"));
    auto run = fetchAgrConfirm();
    // The task's bool result is not used by this entry point.
    Q_UNUSED(run);
}

// Registers the stored-state decoder under the OSAGODraftCubit key. It calls readState without a
// log, so drafts skipped on this path are not logged.
MARLEVO_DECODER(decoder_registry::storedState(
    "OSAGODraftCubit", [](const json::object& map) { return OSAGODraftCubit::readState(map, nullptr); }, &OSAGODraftCubit::encodeWithCodec,
    {"OSAGORequestSnapshot", "ConnectionState"}))

#include "moc_osago_draft_cubit.cpp"
