#pragma once
// The cabinet session: the running login's snapshot (never stored) and the login entity.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "features/dms/domain/dms_auth_data_entity.h"

#include <optional>

struct DmsAuthGlobalState {
    using Snapshot = AsyncSnapshot<bool, ErrorModel>;
    std::optional<Snapshot> dmsAuthSnapshot;
    std::optional<DmsAuthDataEntity> dmsAuthDataEntity;

    // Logged in: an entity whose token the server can take.
    bool isAuthorized() const { return dmsAuthDataEntity && dmsAuthDataEntity->hasUsableToken(); }

    bool operator==(const DmsAuthGlobalState&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsAuthGlobalState, (), (dmsAuthSnapshot, dmsAuthDataEntity))
