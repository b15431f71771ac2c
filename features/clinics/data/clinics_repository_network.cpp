/*
 * Turns the clinics answer into map places. fetchClinicsListEntity awaits the API call and hands
 * the response to clinicsFromResponse, which the decoder registry also exposes by name. The checks
 * run in order: a null body, then an error flag set to true, then the hospitals array. Each item
 * is decoded and converted into a MapEntity.
 */
#include "features/clinics/data/clinics_repository_network.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/decoder_registry.h"
#include "features/clinics/data/dto/clinic_dto.h"
#include "features/offices/data/office_dto.h"

QCoro::Task<QList<MapEntity>> ClinicsRepositoryNetwork::fetchClinicsListEntity(QString agrIsn, QString groupIsn) {
    auto request = m_api->getResponseClinicsList(std::move(agrIsn), std::move(groupIsn));
    const HttpResponse response = co_await request;
    co_return clinicsFromResponse(response);
}

QList<MapEntity> ClinicsRepositoryNetwork::clinicsFromResponse(const HttpResponse& response) {
    if (response.data.is_null()) throw InvalidResponseException();
    const json::object& body = place_json::object(response.data);
    // Only a boolean true fails here; a missing key, false or a non-boolean value lets decoding go
    // on.
    if (const json::value* error = body.if_contains("error"); error && error->is_bool() && error->get_bool())
        throw AppException::withMessage(translate(QStringLiteral("exc_get_list_clinics_error")));
    const json::value* hospitals = body.if_contains("hospitals");
    if (!hospitals || !hospitals->is_array()) throw JsonDecodeError("hospitals", "expected array");
    QList<MapEntity> places;
    places.reserve(qsizetype(hospitals->get_array().size()));
    int i = 0;
    for (const json::value& item : hospitals->get_array()) {
        try {
            places << ClinicDto::fromJson(item).toEntity();
        } catch (const JsonDecodeError& e) {
            // Prefixes the item's index to the error's path, so a failure in the third item
            // reports hospitals[2]. One bad item fails the whole list.
            throw e.prefixed("hospitals[" + std::to_string(i) + "]");
        }
        ++i;
    }
    return places;
}
MARLEVO_DECODER(decoder_registry::answer("ClinicsRepositoryNetwork::clinicsFromResponse",
                                         &ClinicsRepositoryNetwork::clinicsFromResponse, {"ClinicDto"}))
