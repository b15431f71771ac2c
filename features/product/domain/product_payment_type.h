#pragma once
// How a product is paid: through the fast payment system (the default) or by card online.
// Stored in drafts and sent to the server by its enumerator name.

#include <boost/describe/enum.hpp>

enum class ProductPaymentType { cTypePaySBPElplat, cTypePaySberbank };
BOOST_DESCRIBE_ENUM(ProductPaymentType, cTypePaySBPElplat, cTypePaySberbank)
