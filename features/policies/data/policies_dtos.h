#pragma once
// The policy list's elements and the payment answer as the personal-account server sends them.

#include "features/policies/domain/policy_entity.h"

#include <optional>

struct PolicyPayment {
    std::optional<QString> paymentSum;
    std::optional<QString> paymentDate;
    static PolicyPayment fromJson(const json::value& v);
    bool operator==(const PolicyPayment&) const = default;
};

struct PolicyDto {
    std::optional<qint64> id;
    std::optional<QString> category;
    std::optional<QString> product;
    std::optional<QString> type;
    std::optional<QString> number;
    std::optional<QString> name;
    std::optional<qint64> status;
    std::optional<qint64> timeAlert;
    std::optional<qint64> daysToEnd;
    std::optional<bool> prolong;
    std::optional<qint64> timeEnd;
    std::optional<QString> user;
    std::optional<QString> object;
    std::optional<QString> beginDate;
    std::optional<QString> endDate;
    std::optional<QString> policyDownloadUrl;
    std::optional<PolicyPayment> payment;

    static PolicyDto fromJson(const json::value& v);
    PolicyEntity toEntity() const;
};

// "URLPayment", "QRText" (percent-encoded) and "email_validation".
struct PoliciesPaymentDTO {
    std::optional<QString> urlPayment;
    std::optional<QString> qrText;
    std::optional<bool> emailValidation;
    static PoliciesPaymentDTO fromJson(const json::value& v);
    // Fails on a broken escape or bytes that are not UTF-8 in "QRText".
    PoliciesPaymentEntity toEntity() const;
};
