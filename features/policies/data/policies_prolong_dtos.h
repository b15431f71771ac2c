#pragma once
// Readers of the three prolongation answer shapes. Each object reader first drops the entries
// holding an empty array (the back office's way of writing "absent"), except the owner and the
// standard "data" object, which are read as they come.

#include "features/policies/domain/policies_prolong_entity.h"
#include "features/policies/domain/policy_entity.h"

#include "libs/base/json_codec.h"

struct OSAGOPoliciesProlongDTO {
    static PoliciesProlongEntity fromJson(const json::value& v, const QString& vehicle);
};
struct CASCOPoliciesProlongDTO {
    static PoliciesProlongEntity fromJson(const json::value& v, const QString& vehicle);
};
struct StandardPoliciesProlongDTO {
    static PoliciesProlongEntity fromJson(const json::value& v);
};

// The reader the policy's product asks for.
PoliciesProlongEntity readProlongAnswer(const json::value& body, const PolicyEntity& policy);
