/*
 * Runs the scanner row: the camera states, and a send coroutine that uploads the picture and then
 * polls the recognition task. Polling stops on an answer other than "recognising", a failure, the
 * timeout, or a newer send or cancel. The overridden emitState turns every published state into
 * the QML signals. m_generation is the token shared by cancel, new sends and the running loop: the
 * loop keeps its own copy and stops once the member moves on.
 */
#include "features/scan_document/domain/scan_document_cubit.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"
#include "libs/base/clock.h"
#include "features/scan_document/data/scan_photo_store.h"

#include <qcoro/qcorotask.h>

ScanDocumentCubit::ScanDocumentCubit(std::shared_ptr<ScanDocumentRepository> repository, Clock& clock,
                                     std::shared_ptr<ScanPhotoStore> photos, QObject* parent)
    : Cubit(ScanDocumentState::initial(), parent), m_repository(std::move(repository)), m_clock(clock),
      m_photos(std::move(photos)) {}

void ScanDocumentCubit::openCamera() { emitState(ScanDocumentState::openCamera()); }

void ScanDocumentCubit::closeCamera() { emitState(ScanDocumentState::closeCamera()); }

// Bumping the generation makes the loop return after its current sleep instead of polling again.
// The closeCamera state also ends waiting.
void ScanDocumentCubit::cancel() {
    ++m_generation;
    emitState(ScanDocumentState::closeCamera());
}

// wasWaiting is read before publishing so isWaitingChanged fires only when the state moves into or
// out of waiting. When the base Cubit does not publish the state, no signal goes out and false is
// returned.
bool ScanDocumentCubit::emitState(ScanDocumentState next) {
    const bool wasWaiting = isWaiting();
    const bool published = Cubit::emitState(next);
    if (!published) return false;
    if (wasWaiting != isWaiting()) emit isWaitingChanged();
    if (next.kind == ScanDocumentState::Kind::openCamera) emit cameraRequested();
    if (next.kind == ScanDocumentState::Kind::data) emit scanned(next.scanDocument);
    if (next.kind == ScanDocumentState::Kind::failure) emit failed(next.error.message);
    return true;
}

// An empty path becomes nullopt, so the coroutine returns at once. Unknown type names are dropped
// before the call. The returned task is not kept.
void ScanDocumentCubit::sendScanDocument(const QString& file, const QVariantList& types) {
    std::optional<QString> f;
    if (!file.isEmpty()) f = file;
    sendScanDocument(f, scanDocumentTypesFromVariant(types));
}

QCoro::Task<> ScanDocumentCubit::sendScanDocument(std::optional<QString> file, QList<ScanDocumentType> types,
                                                  std::optional<QString> taskId) {
    if (!file) co_return;
    // The same picture sent again while it is being recognised is a double press: it sends nothing.
    // Another picture replaces the running recognition.
    if (isWaiting() && *file == m_sendingFile) co_return;
    // This is stored before any suspension, so a second press that arrives while the upload runs
    // already matches it.
    m_sendingFile = *file;
    const QString path = *file;
    // This is the loop's own token. Any later send or cancel increments the member, and the loop
    // compares against it after each sleep.
    const quint64 generation = ++m_generation;
    // This is checked after the sleep, so a loop resumed after the cubit is gone returns without
    // touching it.
    auto alive = this->alive();
    emitState(ScanDocumentState::waiting());
    // This is the start of the time budget that pollCap limits.
    const QDateTime started = m_clock.now();
    // The local shared_ptr copies keep the repository and the store alive across every co_await in
    // the loop.
    std::shared_ptr<ScanDocumentRepository> repository = m_repository;
    std::shared_ptr<ScanPhotoStore> photos = m_photos;
    // A call that starts with a task id resumes an existing task. The picture was uploaded
    // earlier, so this call does not discard the file.
    bool uploaded = taskId.has_value();
    // Each pass: one call of the service; "recognising" waits 3 s and fetches the task again.
    for (;;) {
        // The first pass sends no task id, which starts a task for the picture. Later passes send
        // the id taken from the previous answer.
        auto call = runCall(this, QStringLiteral("ScanDocumentRepository.scanDocument"),
                            repository->scanDocument(path, types, taskId), &m_generation);
        auto r = co_await call;
        // The file is removed right after the first call returns, whether it succeeded, failed or
        // was dropped. This is because the removal comes before the checks below.
        if (!uploaded) {
            uploaded = true;
            // The picture is on the server now (or could not be sent): the local copy is not needed.
            if (photos) photos->discard(path);
        }
        if (r.dropped()) co_return;
        if (r.error) {
            emitState(ScanDocumentState::failure(*r.error));
            co_return;
        }
        const std::optional<ScanDocumentEntity>& entity = r.value;
        // Any other status, including an empty one, ends the loop with the document as data.
        if (entity->status != QLatin1String("recognising")) {
            emitState(ScanDocumentState::data(*entity));
            co_return;
        }
        // The loop gives up when one more sleep would overrun the cap. Example: 57001 ms have
        // elapsed, and 57001 + 3000 = 60001 > 60000, so it fails now instead of sleeping.
        if (started.msecsTo(m_clock.now()) + pollInterval.count() > pollCap.count()) {
            const ErrorModel timeout = mapToErrorModel(AppException::withMessage(translate(QStringLiteral("scan_recognition_timeout"))));
            emitState(ScanDocumentState::failure(timeout));
            co_return;
        }
        // An answer without its task id keeps polling the same task (never the list address).
        if (!entity->taskId.isEmpty()) taskId = entity->taskId;
        // After the sleep the cubit may be gone or superseded, which is why both alive and the
        // generation are checked before the next pass.
        Clock& clock = m_clock;
        auto wait = clock.sleep(pollInterval);
        co_await std::move(wait);
        if (!alive || generation != m_generation) co_return;
    }
}

#include "moc_scan_document_cubit.cpp"
