/*
 * Runs a recognition task against the server in one or two requests. Without a task id,
 * scanDocument posts the file and the document types as multipart form data and reads the new id
 * with readTaskId. It then fetches the task by its id once and decodes it with readTask. Both
 * readers are registered with the decoder registry under their names, together with the DTO types
 * they decode.
 */
#include "features/scan_document/data/scan_document_network_repository.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/utils/decoder_registry.h"
#include "features/scan_document/data/scan_document_dto.h"

#include <QFileInfo>
#include <QUrl>

namespace {
QString contentTypeOf(const QString& fileName) {
    const QString s = QFileInfo(fileName).suffix().toLower();
    // The suffix is lowered first, so "scan.JPG" gets image/jpeg; any other suffix is sent as
    // application/octet-stream.
    if (s == QLatin1String("jpg") || s == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
    if (s == QLatin1String("png")) return QStringLiteral("image/png");
    return QStringLiteral("application/octet-stream");
}
} // namespace

QString ScanDocumentNetworkRepository::readTaskId(const HttpResponse& response) {
    // A non-object answer throws JsonDecodeError before the id is checked.
    const QString id = ScanDocumentDTO::fromJson(response.data).toEntity().taskId;
    // Without a task there is nothing to fetch; an empty path segment would hit the list URL.
    if (id.isEmpty()) throw AppException();
    return id;
}

ScanDocumentEntity ScanDocumentNetworkRepository::readTask(const HttpResponse& response) {
    if (response.data.is_object()) {
        const json::object& o = response.data.get_object();
        const json::value* error = o.if_contains("error");
        // Only a boolean true counts; a string "true" or any other value falls through to normal
        // decoding.
        if (error && error->is_bool() && error->get_bool()) {
            const json::value* message = o.if_contains("message");
            AppException::Fields f;
            // A null or missing message leaves the exception without one.
            if (message && !message->is_null()) f.message = scanValueText(*message);
            throw AppException(f);
        }
    }
    return ScanDocumentDTO::fromJson(response.data).toEntity();
}
MARLEVO_DECODER(decoder_registry::answer("ScanDocumentNetworkRepository::readTaskId", &ScanDocumentNetworkRepository::readTaskId,
                                         {"ScanDocumentDTO", "ResultDTO"}))
MARLEVO_DECODER(decoder_registry::answer("ScanDocumentNetworkRepository::readTask", &ScanDocumentNetworkRepository::readTask,
                                         {"ScanDocumentDTO", "ResultDTO"}))

QCoro::Task<ScanDocumentEntity> ScanDocumentNetworkRepository::scanDocument(QString file, QList<ScanDocumentType> types,
                                                                            std::optional<QString> taskId) {
    HttpClient& client = m_dio.client();
    // A given task id skips the upload and goes straight to the fetch.
    if (!taskId) {
        FormData form;
        // One docType field is added per type, in list order; an empty list sends none.
        for (ScanDocumentType t : types) form.addField(QStringLiteral("docType"), scanDocumentTypeName(t));
        // Only the file's own name goes to the server, not its directory.
        const QString fileName = QFileInfo(file).fileName();
        form.addFile(QStringLiteral("file"), file, fileName, contentTypeOf(fileName));
        HttpRequest start = HttpRequest::post(QStringLiteral("/api/v1/recognition"), std::move(form));
        auto startTask = client.send(std::move(start));
        const HttpResponse started = co_await std::move(startTask);
        taskId = readTaskId(started);
    }
    const QString path = QStringLiteral("/api/v1/recognition/")
                       + QString::fromLatin1(QUrl::toPercentEncoding(*taskId));
    HttpRequest fetch = HttpRequest::get(path);
    auto fetchTask = client.send(std::move(fetch));
    const HttpResponse answer = co_await std::move(fetchTask);
    co_return readTask(answer);
}
