#pragma once
// A bill of the services used under the franchise, with its services, and one service.

#include "libs/base/json_codec.h"

#include <QList>

#include <optional>

struct DmsServDataEntity {
    std::optional<QString> amountSum;
    std::optional<QString> billNo;
    std::optional<QString> dateevent;
    std::optional<QString> franchPrc;
    std::optional<QString> hospName;
    std::optional<QString> medRiskName;
    std::optional<QString> nm;
    std::optional<QString> refundSum;
    std::optional<QString> statusPay;

    bool operator==(const DmsServDataEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsServDataEntity, (),
                      (amountSum, billNo, dateevent, franchPrc, hospName, medRiskName, nm, refundSum, statusPay))

struct DmsServiceDataEntity {
    std::optional<QString> billNo;
    std::optional<QString> hospName;
    std::optional<QString> amountSum;
    std::optional<QString> refundSum;
    std::optional<QString> dateEndPay;
    // 1 payment term running, 2 deadline passed, 3 paid.
    std::optional<int> statusPay;
    std::optional<QString> datePayFact;
    std::optional<QString> docIsn;
    std::optional<QString> printedForm;
    std::optional<QString> sizePrintedForm;
    QList<DmsServDataEntity> servList;

    // A bill still to pay: its term runs or has passed.
    bool isUnpaid() const { return statusPay == 1 || statusPay == 2; }

    bool operator==(const DmsServiceDataEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsServiceDataEntity, (),
                      (billNo, hospName, amountSum, refundSum, dateEndPay, statusPay, datePayFact, docIsn, printedForm,
                       sizePrintedForm, servList))
