#pragma once
// Where an ImageModel's picture comes from.

#include "libs/base/json_codec.h"

#include <boost/describe.hpp>

enum class DataSourceType { asset };
BOOST_DESCRIBE_ENUM(DataSourceType, asset)

// The value's bare name ("asset").
inline QString toStringValue(DataSourceType t) { return enumName(t); }
