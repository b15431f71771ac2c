/*
 * Serves QML image requests by handing each one to the main thread, where a coroutine fetches the
 * file through the shared image cache, decodes it on a worker thread and hands the result to the
 * response. The response and the coroutine share one Shared block under its mutex: the response
 * clears its pointer when destroyed and cancel sets a flag, so the result goes only to a live,
 * uncancelled response.
 */
#include "libs/uikit/cached_image_provider.h"

#include "libs/uikit/image_cache.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <memory>

namespace {

// Shared between the response (loader thread) and the work on the main thread.
struct Shared {
    QMutex mutex;
    class CachedImageResponse* response = nullptr; // cleared when the response is destroyed
    bool cancelled = false;
};

class CachedImageResponse : public QQuickImageResponse {
public:
    explicit CachedImageResponse(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {
        m_shared->response = this;
    }
    ~CachedImageResponse() override {
        // Taking the lock here means load never delivers to a response that is part-way through
        // destruction.
        QMutexLocker lock(&m_shared->mutex);
        m_shared->response = nullptr;
    }
    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }
    void cancel() override {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->cancelled = true;
    }

    // Called on the main thread with the mutex held; finishes on the response's own thread.
    void deliver(QImage image, QString error) {
        // The finished signal is emitted from a queued call on the response's own thread rather
        // than from the main thread where deliver runs.
        QMetaObject::invokeMethod(
            this,
            [this, image = std::move(image), error = std::move(error)]() mutable {
                m_image = std::move(image);
                m_error = std::move(error);
                emit finished();
            },
            Qt::QueuedConnection);
    }

private:
    std::shared_ptr<Shared> m_shared;
    QImage m_image;
    QString m_error;
};

} // namespace

QImage CachedImageProvider::readScaled(const QString& file, const QSize& requested) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    if (natural.isValid() && (requested.width() > 0 || requested.height() > 0)) {
        QSize target = requested;
        // A zero side follows the aspect ratio: natural 800x600 with requested 0x300 gives a width
        // of 800*300/600 = 400, so the target is 400x300; qMax avoids dividing by zero.
        if (target.width() <= 0) target.setWidth(natural.width() * requested.height() / qMax(1, natural.height()));
        if (target.height() <= 0) target.setHeight(natural.height() * requested.width() / qMax(1, natural.width()));
        const QByteArray format = reader.format();
        const bool vector = format == "svg" || format == "svgz";
        // A bitmap is scaled only when both target sides are smaller, and expanding keeps it
        // covering the target: natural 800x600 with a target of 400x200 decodes at 400x300.
        if (vector || (target.width() < natural.width() && target.height() < natural.height()))
            reader.setScaledSize(natural.scaled(target, Qt::KeepAspectRatioByExpanding));
    }
    return reader.read();
}

namespace {

QCoro::Task<> load(std::shared_ptr<Shared> shared, QUrl url, QSize requested) {
    QImage image;
    QString error;
    try {
        const QString file = co_await ImageCache::shared().fetch(url);
        image = co_await QtConcurrent::run(&CachedImageProvider::readScaled, file, requested);
        // A file that cannot be decoded yields a null image, which is reported as an error
        // instead.
        if (image.isNull()) error = QStringLiteral("cached picture cannot be read");
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    QMutexLocker lock(&shared->mutex);
    if (shared->response && !shared->cancelled) shared->response->deliver(std::move(image), std::move(error));
}

} // namespace

QQuickImageResponse* CachedImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize) {
    auto shared = std::make_shared<Shared>();
    auto* response = new CachedImageResponse(shared);
    // The id arrives percent-encoded and is decoded before it is parsed as a URL.
    const QUrl url(QUrl::fromPercentEncoding(id.toUtf8()));
    // Posted to the application object so that load, and the cache it calls, run on the main
    // thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [shared, url, requestedSize] { load(shared, url, requestedSize); },
        Qt::QueuedConnection);
    return response;
}
