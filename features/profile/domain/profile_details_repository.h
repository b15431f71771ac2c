/*
 * The interface the profile cubit loads through; the network repository implements it.
 */
#pragma once

#include "features/profile/domain/profile_details_entity.h"

#include <qcoro/qcorotask.h>

class ProfileDetailsRepository {
public:
    virtual ~ProfileDetailsRepository() = default;
    virtual QCoro::Task<ProfileDetailsEntity> getProfileDetails(QString userId, QString lang) = 0;
};
