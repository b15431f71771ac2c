#pragma once
// A customer's policy as the app sees it, read from the personal-account server's list (the home
// screen's medical card is one too).

#include "foundation/domain/product_type.h"
#include "libs/base/json_codec.h"
#include "features/product/domain/product_payment_type.h"

#include <boost/describe.hpp>

#include <QString>

#include <optional>

struct PolicyEntity {
    qint64 id = 0;
    QString category;
    QString product;
    ProductType productType = ProductType::none;
    QString type;
    QString number;
    QString name;
    qint64 status = 0;
    qint64 timeAlert = 0;
    qint64 daysToEnd = 0;
    qint64 timeEnd = 0;
    QString user;
    QString object;
    QString beginDate;
    QString endDate;
    QString policyDownloadUrl;
    bool prolong = false;
    // Set by the home screen for the medical card only.
    std::optional<int> countIsUnpaid;
    QString url;
    QString paymentSum;
    QString paymentDate;

    // The capitalised name; motor policies add their vehicle.
    QString title() const;

    bool operator==(const PolicyEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(PolicyEntity, (),
                      (id, category, product, productType, type, number, name, status, timeAlert, daysToEnd, timeEnd,
                       user, object, beginDate, endDate, policyDownloadUrl, prolong, countIsUnpaid, url, paymentSum,
                       paymentDate))

// The server's product name to the app's kind: eight names, compared exactly; anything else is none.
ProductType policyProductType(const std::optional<QString>& product);

// The answer of the agreement-confirm and next-payment calls.
struct PoliciesPaymentEntity {
    std::optional<QString> urlPayment;
    std::optional<QString> qrText;
    // The back office first wants the e-mail confirmed by a code.
    bool emailValidate = false;
    // The back office's error code of an agreement-confirm answer ("30": send the same again).
    QString errorCode;
    bool operator==(const PoliciesPaymentEntity&) const = default;

    // The page this answer is paid on with `method` (the app's one rule, paymentLinkFor); none
    // when the answer has no link.
    std::optional<QString> linkFor(ProductPaymentType method) const;
};
BOOST_DESCRIBE_STRUCT(PoliciesPaymentEntity, (), (urlPayment, qrText, emailValidate, errorCode))
