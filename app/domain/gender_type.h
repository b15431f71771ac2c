#pragma once
// A person's sex as chosen in forms and read from documents; none = not chosen.
// The names are stored and sent as they are.

#include <boost/describe.hpp>

enum class GenderType { none, male, female };
BOOST_DESCRIBE_ENUM(GenderType, none, male, female)
