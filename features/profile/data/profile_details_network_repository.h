/*
 * Network form of the profile repository: it sends the request through the shared API and decodes
 * the reply with readProfileDetails.
 */
#pragma once

#include "features/profile/data/profile_details_api.h"
#include "features/profile/domain/profile_details_repository.h"

#include <memory>

class ProfileDetailsNetworkRepository : public ProfileDetailsRepository {
public:
    explicit ProfileDetailsNetworkRepository(std::shared_ptr<ProfileDetailsApi> api) : m_api(std::move(api)) {}
    QCoro::Task<ProfileDetailsEntity> getProfileDetails(QString userId, QString lang) override;
    // The profile under "data".
    static ProfileDetailsEntity readProfileDetails(const HttpResponse& response);

private:
    std::shared_ptr<ProfileDetailsApi> m_api;
};
