/*
 * One holder serves successive drafts: initState bumps a generation and binds a draft id, and
 * every asynchronous step (the scan list request, the photo pick, the background read) compares
 * that generation to drop results from an earlier opening. emitState is overridden so the photo
 * store can release files the state no longer refers to; the constructor registers a callback that
 * reports the current photo paths, and the destructor removes it. publish rebuilds the rows by
 * pairing each requested document with the photo at the same index of addedDocuments.
 * confirmDocuments copies the whole state into the draft holder.
 */
#include "features/osago/domain/osago_attach_document_cubit.h"

#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"
#include "features/osago/data/osago_photo_store.h"
#include "features/osago/domain/osago_draft_cubit.h"

#include "foundation/utils/background_task.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {
using Snapshot = AsyncSnapshot<bool, ErrorModel>;
}

OSAGOAttachDocumentCubit::OSAGOAttachDocumentCubit(std::shared_ptr<OSAGORepository> repository,
                                                   std::shared_ptr<OSAGOImagePicker> picker,
                                                   std::shared_ptr<OSAGOPhotoStore> photos, QObject* parent)
    : Cubit(OSAGOAttachDocumentState{}, parent), m_repository(std::move(repository)), m_picker(std::move(picker)),
      m_photos(std::move(photos)) {
    // The store calls this to learn which paths are still in use; the returned id is kept for
    // removal.
    if (m_photos) m_photoHolder = m_photos->addHolder([this] { return state().photoPaths(); });
}

OSAGOAttachDocumentCubit::~OSAGOAttachDocumentCubit() {
    if (m_photos) m_photos->removeHolder(m_photoHolder);
}

bool OSAGOAttachDocumentCubit::emitState(OSAGOAttachDocumentState next) {
    // The paths before the change are taken so the store can compare them with the new ones.
    const QStringList before = state().photoPaths();
    // When the base emitState returns false, no file is released.
    if (!Cubit::emitState(std::move(next))) return false;
    // Replaced, removed, or left behind by another opening.
    if (m_photos) m_photos->releaseDropped(before, state().photoPaths());
    return true;
}

void OSAGOAttachDocumentCubit::publish(const OSAGOAttachDocumentState& previous) {
    // statusChanged fires only when the request status changes, while the rows are rebuilt on
    // every publish.
    if (AsyncStatus::of(previous.asyncSnapshot) != status()) emit statusChanged();
    QList<OSAGODocumentSlot> rows;
    const auto& s = state();
    for (qsizetype i = 0; i < s.documents.size(); ++i) {
        OSAGODocumentSlot row;
        row.docName = s.documents[i].docName.value_or(QString());
        // A stored state with fewer slots than documents shows the extra documents without a
        // photo.
        if (i < s.addedDocuments.size()) row.imagePath = s.addedDocuments[i].imagePath;
        rows << row;
    }
    m_documents.setItems(std::move(rows));
}

void OSAGOAttachDocumentCubit::initState(std::optional<OSAGOAttachDocumentState> initial, const QString& draftId) {
    ++m_generation; // whatever was still running belongs to the previous opening
    m_draftId = draftId;
    // An absent initial state resets to empty, which releases the previous opening's photos
    // through emitState.
    emitState(initial.value_or(OSAGOAttachDocumentState{}));
}

QCoro::Task<> OSAGOAttachDocumentCubit::openDraft(OSAGODraftEntity draft) {
    initState(draft.osagoAttachDocumentState, draft.id);
    auto fetch = getScanListIfEmpty(std::move(draft));
    co_await fetch;
}

QCoro::Task<> OSAGOAttachDocumentCubit::getScanListIfEmpty(OSAGODraftEntity draft) {
    // A restored draft that already has documents skips the request.
    if (!state().documents.isEmpty()) co_return;
    // An unbound holder binds to this draft.
    if (m_draftId.isEmpty()) m_draftId = draft.id;
    if (draft.id != m_draftId) co_return; // bound to another draft: its own opening fetches

    OSAGOAttachDocumentState waiting = state();
    waiting.asyncSnapshot = Snapshot::waiting();
    emitState(std::move(waiting));

    auto call = runCall(this, QStringLiteral("OSAGORepository.fetchScanList"),
                        m_repository->fetchScanList(draft), &m_generation);
    auto r = co_await call;
    if (r.dropped()) co_return;
    OSAGOAttachDocumentState next = state();
    if (r.error) {
        // On error the documents and slots stay as they were.
        next.asyncSnapshot = Snapshot::withError(ConnectionState::none, *r.error);
    } else {
        next.asyncSnapshot = Snapshot::nothing();
        // One empty slot per document keeps slot and document indices equal.
        next.addedDocuments = QList<OSAGOInsuredDocumentEntity>(r.value->size());
        next.documents = std::move(*r.value);
    }
    emitState(std::move(next));
}

QCoro::Task<> OSAGOAttachDocumentCubit::addDocument(OSAGOImageSource source, int position) {
    auto alive = this->alive();
    // Taken before the picker, which waits on the customer, so a later opening is detected
    // afterwards.
    const quint64 generation = m_generation;
    const QString draftId = m_draftId;
    std::optional<QString> picked;
    try {
        auto call = m_picker->pickImage(source, maxWidth, maxHeight);
        picked = co_await call;
    } catch (...) {
        co_return; // the picker failed: nothing changes
    }
    if (!alive || !picked) co_return;
    const QString pickedPath = *picked;
    // From here on the picker's file is discarded at every exit, whatever the outcome.
    auto discardPick = qScopeGuard([picker = m_picker, pickedPath] { picker->discard(pickedPath); });
    // Checked before the slow work so a stale pick costs nothing more.
    if (generation != m_generation || position < 0 || position >= state().addedDocuments.size()) co_return;

    // Reading, the private copy and the Base64 text of a photo are too slow for the GUI thread.
    struct Taken {
        QString path;
        QString base64;
    };
    std::shared_ptr<const OSAGOPhotoStore> photos = m_photos;
    std::optional<Taken> taken;
    try {
        // Named: GCC 12 destroys the captures of a temporary inside co_await twice.
        auto job = [pickedPath, draftId, photos]() -> std::optional<Taken> {
            QFile file(pickedPath);
            if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
            const QByteArray bytes = file.readAll();
            QString path = pickedPath;
            // Without a store or a bound draft, the picked path itself is used.
            if (photos && !draftId.isEmpty()) path = photos->keep(draftId, bytes, QFileInfo(pickedPath).suffix());
            // Base64 text is ASCII, so Latin-1 decoding keeps it unchanged.
            return Taken{path, QString::fromLatin1(bytes.toBase64())};
        };
        auto work = runInBackground(std::move(job));
        taken = co_await work;
    } catch (...) {
        co_return;
    }
    if (!taken) co_return;
    // Checked again after the background work, since the opening or the slot list may have
    // changed.
    if (!alive || generation != m_generation || position >= state().addedDocuments.size()) {
        // Its holder moved on meanwhile: the copy is nobody's.
        if (alive && m_photos) m_photos->release({taken->path});
        co_return;
    }
    OSAGOAttachDocumentState next = state();
    OSAGOInsuredDocumentEntity slot;
    // The photo's type is the id of the document at the same position, or empty when there is
    // none.
    slot.imageType = position < next.documents.size() ? next.documents[position].docId.value_or(QString()) : QString();
    slot.imagePath = taken->path;
    slot.imageBase64 = taken->base64;
    // The photo this replaces is released by the emitState override when no state refers to it any
    // more.
    next.addedDocuments[position] = std::move(slot);
    emitState(std::move(next));
}

void OSAGOAttachDocumentCubit::removeAddedDocument(int position) {
    if (position < 0 || position >= state().addedDocuments.size()) return;
    OSAGOAttachDocumentState next = state();
    // Clearing the slot lets emitState release its file.
    next.addedDocuments[position] = OSAGOInsuredDocumentEntity{};
    emitState(std::move(next));
}

void OSAGOAttachDocumentCubit::setDocumentsReady() {
    OSAGOAttachDocumentState next = state();
    next.isDocumentsReady = true;
    emitState(std::move(next));
}

bool OSAGOAttachDocumentCubit::confirmDocuments(OSAGODraftCubit& drafts) {
    // Without any photo nothing is marked or written.
    if (!state().hasAnyPhoto()) return false;
    setDocumentsReady();
    OSAGODraftPatch patch;
    patch.osagoAttachDocumentState = state();
    // Unbound, the patch goes to the draft holder's current item.
    if (m_draftId.isEmpty()) drafts.updateDraftListItem(patch);
    else drafts.updateDraftListItemById(m_draftId, patch);
    return true;
}

bool OSAGOAttachDocumentCubit::confirmDocuments(OSAGODraftCubit* drafts) {
    if (!drafts) return false;
    return confirmDocuments(*drafts);
}

QStringList OSAGOAttachDocumentCubit::sourceChoices() const {
    return {translate(QStringLiteral("take_a_photo")), translate(QStringLiteral("selected_from_gallery"))};
}

OSAGOImageSource OSAGOAttachDocumentCubit::sourceOf(const QString& chosenValue) {
    // Any value other than the translated camera choice, empty included, means the gallery.
    return chosenValue == translate(QStringLiteral("take_a_photo")) ? OSAGOImageSource::camera : OSAGOImageSource::gallery;
}

void OSAGOAttachDocumentCubit::addDocumentFrom(const QString& chosenValue, int position) {
    addDocument(sourceOf(chosenValue), position);
}

#include "moc_osago_attach_document_cubit.cpp"
