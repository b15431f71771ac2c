/*
 * Downloads a push picture over https into a file of its own. download checks the address and
 * sends one GET on the downloader's own network manager. It aborts the reply once the announced or
 * received size passes maxBytes. It then checks the status, type and size, writes the bytes
 * atomically under a random name, and prunes older pictures.
 */
#include "features/notification/data/push_picture_downloader.h"

#include "libs/base/url_policy.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QUrl>
#include <QUuid>

namespace {
// Compares the media type before any ';' parameters, case-insensitively. For example, "image/JPEG;
// charset=x" gives ".jpg". Any other type gives an empty suffix, and the file is then saved
// without one.
QString extensionFor(const QString& contentType) {
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (type == QLatin1String("image/png")) return QStringLiteral(".png");
    if (type == QLatin1String("image/jpeg") || type == QLatin1String("image/jpg")) return QStringLiteral(".jpg");
    if (type == QLatin1String("image/gif")) return QStringLiteral(".gif");
    if (type == QLatin1String("image/webp")) return QStringLiteral(".webp");
    return QString();
}

// Lists the prefixed files newest first by modification time and deletes every one after the first
// keep. For example, with keep 20 and 23 files, the three oldest are removed.
void pruneOldPictures(const QString& directory, int keep) {
    QDir dir(directory);
    const QFileInfoList files = dir.entryInfoList({QString::fromLatin1(PushPictureDownloader::filePrefix) + '*'},
                                                  QDir::Files, QDir::Time);
    for (qsizetype i = keep; i < files.size(); ++i) QFile::remove(files.at(i).absoluteFilePath());
}
} // namespace

PushPictureDownloader::PushPictureDownloader(QString directory, Options options)
    : m_directory(std::move(directory)), m_options(std::move(options)),
      m_nam(std::make_unique<QNetworkAccessManager>()) {
    // Redirects from https to http are not followed.
    m_nam->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

PushPictureDownloader::~PushPictureDownloader() = default;

QCoro::Task<std::optional<QString>> PushPictureDownloader::download(QString url) {
    const QUrl address(url, QUrl::StrictMode);
    if (!UrlPolicy::isSecureWeb(address)) co_return std::nullopt;

    // Copied before the first suspension, so no member of the downloader is read after the await.
    const QString directory = m_directory;
    const Options options = m_options;
    QNetworkRequest request(address);
    request.setTransferTimeout(int(options.timeout.count()));
    request.setMaximumRedirectsAllowed(5);
    if (!options.extraCaCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(options.extraCaCertificates);
        request.setSslConfiguration(ssl);
    }
    // Held as a QPointer so that a reply destroyed during the wait shows up as null at the check
    // below rather than being dereferenced.
    QPointer<QNetworkReply> reply = m_nam->get(request);
    const qint64 cap = options.maxBytes;
    // Stop as soon as the announced or received size passes the cap.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [r = reply.data(), cap] {
        const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap) r->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [r = reply.data(), cap](qint64 received, qint64) {
        if (received > cap) r->abort();
    });
    auto finished = qCoro(reply.data()).waitForFinished();
    co_await finished;
    if (!reply) co_return std::nullopt;
    // Deleted only after control returns to the event loop, so the reads below still work.
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    // Any network error gives nothing, and so does a status other than 200. This includes the
    // abort triggered by the size cap.
    if (reply->error() != QNetworkReply::NoError || status != 200) co_return std::nullopt;
    if (!contentType.trimmed().toLower().startsWith(QLatin1String("image/"))) co_return std::nullopt;
    const QByteArray bytes = reply->readAll();
    // The cap is checked again on the body itself, and an empty body counts as no picture.
    if (bytes.isEmpty() || bytes.size() > cap) co_return std::nullopt;

    // mkpath creates any missing parent directories, and if it fails nothing is saved.
    if (!QDir().mkpath(directory)) co_return std::nullopt;
    const QString path = QDir(directory).filePath(QString::fromLatin1(filePrefix)
                                                  + QUuid::createUuid().toString(QUuid::Id128)
                                                  + extensionFor(contentType));
    // QSaveFile writes to a temporary file, and only commit puts it at path, so a failed write
    // leaves no partial picture behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        co_return std::nullopt;
    // Pruning runs only after a successful save, when the new file is the newest one.
    pruneOldPictures(directory, options.keepFiles);
    co_return path;
}
