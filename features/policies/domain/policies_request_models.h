#pragma once
// The bodies the policy screens send: the agreement confirmation (prolongation payment), the next
// instalment and the insured-event report. Keys are written in the server's order.

#include "libs/base/json_codec.h"

#include <boost/describe.hpp>

#include <QString>

#include <optional>

struct PolicyConfirmRequestModel {
    QString product;
    QString contractId;
    QString email;
    QString typePay;
    // The code the user typed; an empty one is not sent.
    std::optional<QString> emailValidCode;

    PolicyConfirmRequestModel withEmailValidCode(std::optional<QString> code) const {
        PolicyConfirmRequestModel out = *this;
        out.emailValidCode = std::move(code);
        return out;
    }
    json::object toJson() const;
    bool operator==(const PolicyConfirmRequestModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(PolicyConfirmRequestModel, (), (product, contractId, email, typePay, emailValidCode))

struct PolicyAgrPaymentModel {
    QString contractId;
    QString product;
    QString typePay;
    json::object toJson() const;
    bool operator==(const PolicyAgrPaymentModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(PolicyAgrPaymentModel, (), (contractId, product, typePay))

struct PolicyReportRequestModel {
    QString policyNumber;
    QString date;
    QString insurant;
    QString name;
    QString phone;
    QString mail;
    QString description;
    json::object toJson() const;
    bool operator==(const PolicyReportRequestModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(PolicyReportRequestModel, (), (policyNumber, date, insurant, name, phone, mail, description))
