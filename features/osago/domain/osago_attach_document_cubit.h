#pragma once
// The document photos screen's holder: the documents the back office asks for, one photo slot
// per document, and the readiness that is written back into the draft. One instance serves every
// draft; each opening binds it to the draft it was given, and answers (the document list, a
// picked photo) that arrive after it was bound to another draft are dropped.

#include "foundation/domain/async_status.h"
#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/osago/domain/osago_attach_document_state.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_image_picker.h"
#include "features/osago/domain/osago_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

class OSAGOPhotoStore;

// One row of the photos screen: the document asked for and the photo in its slot, if any.
struct OSAGODocumentSlot {
    Q_GADGET
    QML_VALUE_TYPE(osagoDocumentSlot)
    Q_PROPERTY(QString docName MEMBER docName)
    Q_PROPERTY(QString imagePath MEMBER imagePath)
    Q_PROPERTY(bool hasPhoto READ hasPhoto)
public:
    QString docName;
    QString imagePath;
    bool hasPhoto() const { return !imagePath.isEmpty(); }
    bool operator==(const OSAGODocumentSlot&) const = default;
};

class OSAGOAttachDocumentCubit : public CUBIT_BASE(Cubit<OSAGOAttachDocumentState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the service locator")
    Q_PROPERTY(QString draftId READ draftId NOTIFY stateChanged)
    // The document list's request.
    Q_PROPERTY(AsyncStatus status READ status NOTIFY statusChanged)
    // One row per document asked for (OSAGODocumentSlot roles).
    Q_PROPERTY(ValueListModelBase* documents READ documents CONSTANT)
public:
    static constexpr int maxWidth = 800;
    static constexpr int maxHeight = 600;

    // `photos` (optional) keeps app-private copies of picked images in the draft's folder.
    OSAGOAttachDocumentCubit(std::shared_ptr<OSAGORepository> repository, std::shared_ptr<OSAGOImagePicker> picker,
                             std::shared_ptr<OSAGOPhotoStore> photos = nullptr, QObject* parent = nullptr);
    ~OSAGOAttachDocumentCubit() override;

    const QString& draftId() const { return m_draftId; }
    AsyncStatus status() const { return AsyncStatus::of(state().asyncSnapshot); }
    ValueListModelBase* documents() { return &m_documents; }

    // Emits the given state (or the initial one) and binds the holder to the draft with that id.
    void initState(std::optional<OSAGOAttachDocumentState> initial = std::nullopt, const QString& draftId = {});
    // What the photos screen does when it is built: the draft's stored photos, then the list.
    QCoro::Task<> openDraft(OSAGODraftEntity draft);
    // Fetches the document list when the state has none.
    QCoro::Task<> getScanListIfEmpty(OSAGODraftEntity draft);
    // Takes or picks a photo for the slot; cancelling, a failure or a bad position change nothing.
    // The picked file is read, copied and encoded off the GUI thread; a photo it replaces is
    // deleted unless a draft keeps it.
    QCoro::Task<> addDocument(OSAGOImageSource source, int position);
    Q_INVOKABLE void removeAddedDocument(int position);
    Q_INVOKABLE void setDocumentsReady();
    // The confirm button: false (nothing changed) without any photo; otherwise marks the photos
    // ready and writes them into the bound draft (the current one when unbound).
    bool confirmDocuments(OSAGODraftCubit& drafts);

    // QML: the source is the chosen picker value; the first choice ("take_a_photo") is the camera.
    Q_INVOKABLE void addDocumentFrom(const QString& chosenValue, int position);
    Q_INVOKABLE bool confirmDocuments(OSAGODraftCubit* drafts);
    // The two photo-source choices: camera, then gallery.
    Q_INVOKABLE QStringList sourceChoices() const;
    static OSAGOImageSource sourceOf(const QString& chosenValue);

signals:
    void statusChanged();

protected:
    bool emitState(OSAGOAttachDocumentState next) override;
    void publish(const OSAGOAttachDocumentState& previous) override;

private:
    std::shared_ptr<OSAGORepository> m_repository;
    std::shared_ptr<OSAGOImagePicker> m_picker;
    std::shared_ptr<OSAGOPhotoStore> m_photos;
    QString m_draftId;
    quint64 m_generation = 0;
    ValueListModel<OSAGODocumentSlot> m_documents;
    int m_photoHolder = -1;
};
