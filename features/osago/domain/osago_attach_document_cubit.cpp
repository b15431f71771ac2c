#include "features/osago/domain/osago_attach_document_cubit.h"

#include "app/data/exceptions/failed_call_log.h"
#include "app/data/exceptions/map_to_error_model.h"
#include "app/localization/localization.h"
#include "features/osago/data/osago_photo_store.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_snapshot_variant.h"

#include <QFile>
#include <QFileInfo>

namespace {
using Snapshot = AsyncSnapshot<bool, ErrorModel>;
}

OSAGOAttachDocumentCubit::OSAGOAttachDocumentCubit(std::shared_ptr<OSAGORepository> repository,
                                                   std::shared_ptr<OSAGOImagePicker> picker,
                                                   std::shared_ptr<OSAGOPhotoStore> photos, QObject* parent)
    : Cubit(OSAGOAttachDocumentState{}, parent), m_repository(std::move(repository)), m_picker(std::move(picker)),
      m_photos(std::move(photos)) {}

QVariant OSAGOAttachDocumentCubit::stateVariant() const {
    json::value v = toJson(state());
    v.as_object()["asyncSnapshot"] = osagoSnapshotJson(state().asyncSnapshot);
    return jsonToVariant(v);
}

void OSAGOAttachDocumentCubit::initState(std::optional<OSAGOAttachDocumentState> initial, const QString& draftId) {
    ++m_generation; // whatever was still running belongs to the previous opening
    m_draftId = draftId;
    emitState(initial.value_or(OSAGOAttachDocumentState{}));
}

QCoro::Task<> OSAGOAttachDocumentCubit::openDraft(OSAGODraftEntity draft) {
    initState(draft.osagoAttachDocumentState, draft.id);
    auto fetch = getScanListIfEmpty(std::move(draft));
    co_await fetch;
}

QCoro::Task<> OSAGOAttachDocumentCubit::getScanListIfEmpty(OSAGODraftEntity draft) {
    auto alive = this->alive();
    if (!state().documents.isEmpty()) co_return;
    if (m_draftId.isEmpty()) m_draftId = draft.id;
    if (draft.id != m_draftId) co_return; // bound to another draft: its own opening fetches
    const quint64 generation = m_generation;

    OSAGOAttachDocumentState waiting = state();
    waiting.asyncSnapshot = Snapshot::waiting();
    emitState(std::move(waiting));

    QList<OSAGOAttachDocumentEntity> documents;
    std::exception_ptr error;
    try {
        auto call = m_repository->fetchScanList(draft);
        documents = co_await call;
    } catch (...) {
        logFailedCall(QStringLiteral("OSAGORepository.fetchScanList"), std::current_exception());
        error = std::current_exception();
    }
    if (!alive || generation != m_generation) co_return;
    OSAGOAttachDocumentState next = state();
    if (error) {
        next.asyncSnapshot = Snapshot::withError(ConnectionState::none, mapToErrorModel(error));
    } else {
        next.asyncSnapshot = Snapshot::nothing();
        next.addedDocuments = QList<OSAGOInsuredDocumentEntity>(documents.size());
        next.documents = std::move(documents);
    }
    emitState(std::move(next));
}

QCoro::Task<> OSAGOAttachDocumentCubit::addDocument(OSAGOImageSource source, int position) {
    auto alive = this->alive();
    const quint64 generation = m_generation;
    const QString draftId = m_draftId;
    std::optional<QString> picked;
    try {
        auto call = m_picker->pickImage(source, maxWidth, maxHeight);
        picked = co_await call;
    } catch (...) {
        co_return; // the picker failed: nothing changes
    }
    if (!alive || !picked || generation != m_generation) co_return;
    if (position < 0 || position >= state().addedDocuments.size()) co_return;

    QFile file(*picked);
    if (!file.open(QIODevice::ReadOnly)) co_return;
    const QByteArray bytes = file.readAll();
    file.close();

    QString path = *picked;
    if (m_photos && !draftId.isEmpty()) {
        try {
            path = m_photos->keep(draftId, bytes, QFileInfo(*picked).suffix());
        } catch (...) {
            co_return;
        }
    }
    OSAGOAttachDocumentState next = state();
    OSAGOInsuredDocumentEntity slot;
    slot.imageType = position < next.documents.size() ? next.documents[position].docId.value_or(QString()) : QString();
    slot.imagePath = path;
    slot.imageBase64 = QString::fromLatin1(bytes.toBase64());
    next.addedDocuments[position] = std::move(slot);
    emitState(std::move(next));
}

void OSAGOAttachDocumentCubit::removeAddedDocument(int position) {
    if (position < 0 || position >= state().addedDocuments.size()) return;
    OSAGOAttachDocumentState next = state();
    next.addedDocuments[position] = OSAGOInsuredDocumentEntity{};
    emitState(std::move(next));
}

void OSAGOAttachDocumentCubit::setDocumentsReady() {
    OSAGOAttachDocumentState next = state();
    next.isDocumentsReady = true;
    emitState(std::move(next));
}

bool OSAGOAttachDocumentCubit::confirmDocuments(OSAGODraftCubit& drafts) {
    if (!state().hasAnyPhoto()) return false;
    setDocumentsReady();
    OSAGODraftPatch patch;
    patch.osagoAttachDocumentState = state();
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
    return chosenValue == translate(QStringLiteral("take_a_photo")) ? OSAGOImageSource::camera : OSAGOImageSource::gallery;
}

void OSAGOAttachDocumentCubit::addDocumentFrom(const QString& chosenValue, int position) {
    addDocument(sourceOf(chosenValue), position);
}

#include "moc_osago_attach_document_cubit.cpp"
