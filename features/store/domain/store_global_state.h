#pragma once

#include "foundation/data/exceptions/error_model.h"
#include "foundation/utils/json_convertors.h"
#include "features/store/domain/store_entity.h"

struct StoreGlobalState {
    std::optional<QList<StoreEntity>> listStoreEntity;
    // Progress of the last load; done carries data true or the error. Stored by state name only.
    std::optional<StoredAsyncSnapshot<bool, ErrorModel>> asyncSnapshot;
    bool operator==(const StoreGlobalState&) const = default;
};
BOOST_DESCRIBE_STRUCT(StoreGlobalState, (), (listStoreEntity, asyncSnapshot))
