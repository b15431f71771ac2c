/*
 * Drives the attach-documents screen through OSAGOAttachDocumentCubit: open loads a draft's
 * documents, the source picker feeds addPhoto, removePhoto drops one, and confirm stores them in
 * the drafts and returns to the draft's timeline. Cubit states carrying an error become banners,
 * and a locale change re-announces the source choices.
 */
#include "features/osago/presentation/photos/osago_attach_photo_controller.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/stack_router.h"
#include "features/osago/domain/osago_attach_document_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/widgets/osago_kit.h"
#include "features/osago/presentation/osago_step_save.h"

OSAGOAttachPhotoController::OSAGOAttachPhotoController(OSAGOAttachDocumentCubit& cubit, OSAGODraftCubit& drafts,
                                                       StackRouter& router, bool isDraft, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_drafts(&drafts), m_router(&router), m_isDraft(isDraft) {
    connect(&cubit, &CubitBase::stateChanged, this, &OSAGOAttachPhotoController::onState);
    connect(&Localization::instance(), &Localization::localeChanged, this,
            &OSAGOAttachPhotoController::sourceChoicesChanged);
}

void OSAGOAttachPhotoController::open(const OSAGODraftEntity& draft) {
    if (!m_cubit) return;
    // The value openDraft returns is dropped; its outcome shows only through the cubit's state,
    // which onState watches.
    auto opening = m_cubit->openDraft(draft);
    Q_UNUSED(opening);
}

QStringList OSAGOAttachPhotoController::sourceChoices() const {
    return m_cubit ? m_cubit->sourceChoices() : QStringList();
}

void OSAGOAttachPhotoController::onState() {
    // Every state change that still carries a failed snapshot shows its message again, in up to 5
    // lines.
    const auto& snapshot = m_cubit->state().asyncSnapshot;
    if (snapshot && snapshot->hasError()) OverlayService::instance().showError(snapshot->error->message, {}, 5);
}

void OSAGOAttachPhotoController::chooseSource(int position, QQuickItem* context) {
    QList<AppealTypePickerEntity> items;
    // Each picker item carries only the choice's text, which comes back to addPhoto as the chosen
    // source together with the captured position.
    for (const QString& choice : sourceChoices()) items << AppealTypePickerEntity{std::nullopt, choice, std::nullopt};
    QPointer<OSAGOAttachPhotoController> self(this);
    OSAGOKit::instance().showPicker(
        items, [self, position](const QString& value) { if (self) self->addPhoto(value, position); },
        translate(QStringLiteral("choose_a_method")), std::nullopt, context);
}

void OSAGOAttachPhotoController::addPhoto(const QString& chosenSource, int position) {
    if (m_cubit) m_cubit->addDocumentFrom(chosenSource, position);
}

void OSAGOAttachPhotoController::removePhoto(int position) {
    if (m_cubit) m_cubit->removeAddedDocument(position);
}

bool OSAGOAttachPhotoController::confirm() {
    if (!m_cubit || !m_drafts) return false;
    // A refusal by the cubit shows the attach banner and keeps the screen; nothing is navigated.
    if (!m_cubit->confirmDocuments(*m_drafts)) {
        OverlayService::instance().showError(translate(QStringLiteral("to_attach_documents")),
                                             translate(QStringLiteral("error_no_attach_documents")));
        return false;
    }
    // Unlike a form step there is no isDraft choice: a confirmation always goes back to the
    // timeline.
    if (m_router) OSAGOStepSave::backToTimeline(*m_router, *m_drafts);
    return true;
}

// An empty path gives an empty URL, so no image is loaded for an empty slot.
QUrl OSAGOAttachPhotoController::imageUrl(const QString& path) { return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path); }

#include "moc_osago_attach_photo_controller.cpp"
