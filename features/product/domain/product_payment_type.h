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

// The page a confirmation answer is paid on, for every purchase: the chosen method's own link
// (card: the payment page, fast payment: the QR text), else the other method's when the back office
// gave only that one; "" when it gave neither. Whether the link may open is the payment page's check.
QString paymentLinkFor(ProductPaymentType method, const QString& paymentUrl, const QString& qrText);
// The method a sent code ("type_pay") names; the fast payment system, the default, for another.
ProductPaymentType paymentTypeOf(const QString& code);
