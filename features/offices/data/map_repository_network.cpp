/*
 * Fetches the office list and decodes it into map entities. The body must be a JSON object. An
 * "error" set to true becomes a translated AppException carrying the status code. Otherwise "data"
 * must be an array, and each item is decoded through OfficeDto. The same decoder is registered by
 * name with the decoder registry.
 */
#include "features/offices/data/map_repository_network.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/decoder_registry.h"
#include "features/offices/data/office_dto.h"

QCoro::Task<QList<MapEntity>> MapRepositoryNetwork::fetchOfficeListEntity() {
    auto request = m_api->getResponseOfficeList();
    const HttpResponse response = co_await request;
    co_return officesFromResponse(response);
}

QList<MapEntity> MapRepositoryNetwork::officesFromResponse(const HttpResponse& response) {
    if (response.data.is_null()) throw InvalidResponseException();
    const json::object& body = place_json::object(response.data);
    // Only a boolean true counts as an error, so values like "error": 1 or "error": "yes" are
    // ignored.
    if (const json::value* error = body.if_contains("error"); error && error->is_bool() && error->get_bool())
        throw AppException::withMessage(translate(QStringLiteral("exc_get_list_offices_error")), response.statusCode);
    const json::value* data = body.if_contains("data");
    if (!data || !data->is_array()) throw JsonDecodeError("data", "expected array");
    QList<MapEntity> places;
    places.reserve(qsizetype(data->get_array().size()));
    int i = 0;
    for (const json::value& item : data->get_array()) {
        try {
            places << OfficeDto::fromJson(item).toEntity();
        } catch (const JsonDecodeError& e) {
            // Prefixes the failing item's index to the error. For example, a bad longitude in the
            // third item is reported under data[2].
            throw e.prefixed("data[" + std::to_string(i) + "]");
        }
        ++i;
    }
    return places;
}
MARLEVO_DECODER(decoder_registry::answer("MapRepositoryNetwork::officesFromResponse",
                                         &MapRepositoryNetwork::officesFromResponse, {"OfficeDto"}))
