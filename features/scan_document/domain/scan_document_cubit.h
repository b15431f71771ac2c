#pragma once
// The scanner of one form: opens and closes the camera page, sends the picture for recognition
// and polls the task every 3 s while the service answers "recognising" (at most about a minute).

#include "foundation/domain/cubit.h"
#include "features/scan_document/domain/scan_document_repository.h"
#include "features/scan_document/domain/scan_document_state.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

class Clock;
class ScanPhotoStore;

class ScanDocumentCubit : public CUBIT_BASE(Cubit<ScanDocumentState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with its form")
    Q_PROPERTY(bool isWaiting READ isWaiting NOTIFY isWaitingChanged)
public:
    static constexpr std::chrono::milliseconds pollInterval{3000};
    static constexpr std::chrono::milliseconds pollCap{60000};

    // `photos`, when given, removes the picture once it was uploaded (only files it owns).
    ScanDocumentCubit(std::shared_ptr<ScanDocumentRepository> repository, Clock& clock,
                      std::shared_ptr<ScanPhotoStore> photos = nullptr, QObject* parent = nullptr);

    Q_INVOKABLE void openCamera();
    Q_INVOKABLE void closeCamera();
    // Stops a running recognition (its answers are ignored) and returns the row to closed.
    Q_INVOKABLE void cancel();
    // From QML: kinds as names ("passp", "vu").
    Q_INVOKABLE void sendScanDocument(const QString& file, const QVariantList& types);

    // Completes when the recognition ended (data, failure, cancel or close).
    QCoro::Task<> sendScanDocument(std::optional<QString> file, QList<ScanDocumentType> types,
                                   std::optional<QString> taskId = std::nullopt);

    bool isWaiting() const { return state().kind == ScanDocumentState::Kind::waiting; }
    ScanPhotoStore* photoStore() const { return m_photos.get(); }
    std::shared_ptr<ScanPhotoStore> photoStoreShared() const { return m_photos; }

signals:
    void isWaitingChanged();
    // The form asked for the camera page.
    void cameraRequested();
    // The recognised document, for forms listening from QML.
    void scanned(const ScanDocumentEntity& scanDocument);
    void failed(const QString& message);

protected:
    bool emitState(ScanDocumentState next) override;

private:
    std::shared_ptr<ScanDocumentRepository> m_repository;
    Clock& m_clock;
    std::shared_ptr<ScanPhotoStore> m_photos;
    // A new send or a cancel makes the running poll loop stale.
    quint64 m_generation = 0;
    QString m_sendingFile; // the picture of the running recognition
};
