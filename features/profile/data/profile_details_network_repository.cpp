/*
 * Asks the profile API for a user's record and turns the HTTP response into the entity.
 * readProfileDetails is static and registered with the decoder registry, so it can decode a
 * response without a repository.
 */
#include "features/profile/data/profile_details_network_repository.h"

#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/utils/decoder_registry.h"
#include "features/profile/data/profile_details_dto.h"

ProfileDetailsEntity ProfileDetailsNetworkRepository::readProfileDetails(const HttpResponse& response) {
    // A null body counts as an invalid response. By contrast, a missing or null "data" inside an
    // object gives an empty entity.
    if (response.data.is_null()) throw InvalidResponseException();
    if (!response.data.is_object()) json_detail::typeError("object", response.data);
    const json::value* data = response.data.get_object().if_contains("data");
    return ProfileDetailsDTO::fromData(data ? *data : json::value(nullptr)).toEntity();
}
MARLEVO_DECODER(decoder_registry::answer("ProfileDetailsNetworkRepository::readProfileDetails",
                                         &ProfileDetailsNetworkRepository::readProfileDetails, {"ProfileDetailsDTO"}))

QCoro::Task<ProfileDetailsEntity> ProfileDetailsNetworkRepository::getProfileDetails(QString userId, QString lang) {
    json::object body;
    body["mv_user_id"] = toStd(userId);
    auto request = m_api->getResponseProfileDetails(std::move(body), std::move(lang));
    HttpResponse response = co_await request;
    co_return readProfileDetails(response);
}
