#pragma once
// How a product is paid: through the fast payment system (the default) or by card online.
// Stored in drafts and sent to the server by its enumerator name.

#include <boost/describe/enum.hpp>

#include "libs/uikit/gen_image.h"

#include <QString>

enum class ProductPaymentType { cTypePaySBPElplat, cTypePaySberbank };
BOOST_DESCRIBE_ENUM(ProductPaymentType, cTypePaySBPElplat, cTypePaySberbank)

// The label of the choice, the chosen value as a field shows it, and the icon.
QString paymentText(ProductPaymentType type);
QString paymentTextValue(ProductPaymentType type);
SvgGenImage icon(ProductPaymentType type);
