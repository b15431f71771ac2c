/*
 * Talks to the KBM endpoints, each request carrying the access token, and decodes the JSON answers
 * by hand into entities. Each nesting level of the decoders catches JsonDecodeError and re-throws
 * it with its own prefix: the row's place, the item's index, the chapter name or the part key. The
 * two readers are also registered by name with the decoder registry.
 */
#include "features/kbm/data/kbm_request_network_repository.h"

#include "foundation/data/network/dio_container.h"
#include "foundation/data/network/response_body.h"
#include "foundation/utils/decoder_registry.h"

#include <QUrl>

#include <stdexcept>

namespace {
// A non-object is handed to json_detail::typeError.
const json::object& objectOf(const json::value& v) {
    if (!v.is_object()) json_detail::typeError("object", v);
    return v.get_object();
}

// The caller has already checked the row length. A decode error gains the item's index, such as
// "[5]".
QString textItem(const json::array& row, std::size_t i) {
    try { return fromJson<QString>(row[i]); }
    catch (const JsonDecodeError& e) { throw e.prefixed("[" + std::to_string(i) + "]"); }
}
std::optional<QString> optionalTextItem(const json::array& row, std::size_t i) {
    try { return fromJson<std::optional<QString>>(row[i]); }
    catch (const JsonDecodeError& e) { throw e.prefixed("[" + std::to_string(i) + "]"); }
}
} // namespace

KBMRequestNetworkRepository::KBMRequestNetworkRepository(DioContainer& dio) : m_client(dio.client()) {}

// Each row is a positional array. Items 0 to 8 are required, and item 9 is read only when the row
// has exactly ten items. A row of 9 has no user; 10 reads the user from [9]; 11 or more is read
// without a user. The first bad row aborts the whole list.
QList<PreviousKBMRequestEntity> KBMRequestNetworkRepository::readHistory(const json::value& body) {
    const json::object& o = objectOf(body);
    const json::value* rows = o.if_contains("row_data");
    if (!rows) throw JsonDecodeError("row_data", "missing");
    // typeError is thrown inside the try, so the error gains the "row_data" prefix.
    if (!rows->is_array()) {
        try { json_detail::typeError("array", *rows); }
        catch (const JsonDecodeError& e) { throw e.prefixed("row_data"); }
    }
    QList<PreviousKBMRequestEntity> out;
    std::size_t index = 0;
    for (const json::value& item : rows->get_array()) {
        // The place is built before the try, so every row's error, including a length failure,
        // carries it, such as "row_data[2]".
        const std::string where = "row_data[" + std::to_string(index++) + "]";
        try {
            if (!item.is_array()) json_detail::typeError("array", item);
            const json::array& row = item.get_array();
            if (row.size() < 9) throw JsonDecodeError({}, "a row has fewer than 9 items");
            PreviousKBMRequestEntity e;
            e.requestNumber = textItem(row, 0);
            e.rsaRequestNumber = optionalTextItem(row, 1);
            e.status = textItem(row, 2);
            e.applicationDate = textItem(row, 3);
            e.closingDate = optionalTextItem(row, 4);
            e.kbmDate = textItem(row, 5);
            e.disputedKbm = textItem(row, 6);
            e.expectedKbm = textItem(row, 7);
            e.kbmRsa = optionalTextItem(row, 8);
            // Only a row of exactly ten items names its user.
            if (row.size() == 10) e.user = textItem(row, 9);
            out << e;
        } catch (const JsonDecodeError& e) {
            throw e.prefixed(where);
        }
    }
    return out;
}

// Chapters come from the members of Form in object order. A chapter without a string Caption is
// skipped. Its parts are the object members holding a string Value, and a chapter left with no
// parts is dropped. Errors gain prefixes from inside out: the part key with ".Caption", then the
// chapter name, then "Form", then "Answer".
KbmRequestDetailsEntity KBMRequestNetworkRepository::readDetails(const json::value& body) {
    const json::object& o = objectOf(body);
    const json::value* answer = presentValue(o, "Answer");
    if (!answer) throw JsonDecodeError("Answer", "missing");
    KbmRequestDetailsEntity out;
    try {
        const json::value* form = presentValue(objectOf(*answer), "Form");
        if (!form) throw JsonDecodeError("Form", "missing");
        try {
            for (const auto& chapterKv : objectOf(*form)) {
                const std::string name(chapterKv.key());
                try {
                    const json::object& chapter = objectOf(chapterKv.value());
                    const json::value* caption = chapter.if_contains("Caption");
                    if (!caption || !caption->is_string()) continue;
                    KbmRequestDetailsChapterEntity entity;
                    entity.caption = fromStd(caption->get_string());
                    // The chapter's own Caption is a string, not an object, so this loop skips it.
                    for (const auto& partKv : chapter) {
                        if (!partKv.value().is_object()) continue;
                        const json::object& part = partKv.value().get_object();
                        const json::value* value = part.if_contains("Value");
                        if (!value || !value->is_string()) continue;
                        QString partCaption;
                        // A part without Caption passes a JSON null, so whether it decodes is up
                        // to fromJson<QString>.
                        try { partCaption = fromJson<QString>(part.contains("Caption") ? part.at("Caption") : json::value(nullptr)); }
                        catch (const JsonDecodeError& e) { throw e.prefixed(std::string(partKv.key()) + ".Caption"); }
                        entity.parts << KbmRequestDetailsChapterPartEntity{partCaption, fromStd(value->get_string())};
                    }
                    if (!entity.parts.isEmpty()) out.chapters << entity;
                } catch (const JsonDecodeError& e) {
                    throw e.prefixed(name);
                }
            }
        } catch (const JsonDecodeError& e) {
            throw e.prefixed("Form");
        }
    } catch (const JsonDecodeError& e) {
        throw e.prefixed("Answer");
    }
    return out;
}

MARLEVO_DECODER(decoder_registry::answer("KBMRequestNetworkRepository::readHistory", &KBMRequestNetworkRepository::readHistory))
MARLEVO_DECODER(decoder_registry::answer("KBMRequestNetworkRepository::readDetails", &KBMRequestNetworkRepository::readDetails))

QString KBMRequestNetworkRepository::detailsPathOf(const QString& id) {
    // URLs treat a "." or ".." segment as a step up even when escaped: no request number is one.
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        throw std::invalid_argument("not a request number");
    // The id is percent-encoded as one segment, so "12/3" becomes
    // "/api/v1/kbm/request-info/12%2F3".
    return QString::fromLatin1(detailsPath) + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// The list is fetched by a POST with no body, and a readHistory decode error reaches the awaiting
// caller.
QCoro::Task<QList<PreviousKBMRequestEntity>> KBMRequestNetworkRepository::fetchPreviousKBMRequest() {
    HttpRequest request = HttpRequest::post(QString::fromLatin1(listPath));
    request.withAccessToken();
    const HttpResponse response = co_await m_client.send(std::move(request));
    co_return readHistory(bodyOf(response));
}

// The entity's JSON is the body, and the answer's content is ignored.
QCoro::Task<> KBMRequestNetworkRepository::sendKBMRequest(KBMRequestEntity entity) {
    HttpRequest request = HttpRequest::post(QString::fromLatin1(sendPath), entity.toJson());
    request.withAccessToken();
    co_await m_client.send(std::move(request));
}

// An empty, "." or ".." id throws from detailsPathOf before any request is sent.
QCoro::Task<KbmRequestDetailsEntity> KBMRequestNetworkRepository::fetchKbmRequestDetails(QString id) {
    HttpRequest request = HttpRequest::get(detailsPathOf(id));
    request.withAccessToken();
    const HttpResponse response = co_await m_client.send(std::move(request));
    co_return readDetails(bodyOf(response));
}
