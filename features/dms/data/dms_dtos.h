#pragma once
// Readers of the medical-cabinet server's answers. A key that is absent or null gives an absent
// value; a value of another JSON type fails the reading (JsonDecodeError).

#include "libs/base/json_codec.h"
#include "features/dms/domain/dms_auth_data_entity.h"
#include "features/dms/domain/dms_info_entity.h"
#include "features/dms/domain/dms_service_data_entity.h"
#include "features/dms/domain/policy_dms_entity.h"

#include <map>
#include <optional>
#include <vector>

namespace dms_keys {
// "agrId" -> "AgrId": the server's keys are the member names with a capital first letter.
const char* capitalised(std::string_view member);
}

// The check-agreement answer.
struct DmsAuthDataDto {
    std::optional<QString> agrId;
    std::optional<QString> agrIsn;
    std::optional<QString> authType;
    std::optional<QString> consentPo;
    std::optional<QString> medObjIsn;
    std::optional<QString> phoneMail;
    std::optional<QString> typeInfo;
    std::optional<QString> rePassWay;
    std::optional<bool> error;

    static DmsAuthDataDto fromJson(const json::value& v);
    DmsAuthDataEntity toEntity() const;
    bool operator==(const DmsAuthDataDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsAuthDataDto, (), (agrId, agrIsn, authType, consentPo, medObjIsn, phoneMail, typeInfo, rePassWay, error))
template <> struct JsonKeyOf<DmsAuthDataDto> {
    static const char* name(const char* m) { return std::string_view(m) == "error" ? m : dms_keys::capitalised(m); }
};

// One reader for the agreement-data, policy-data and memo answers; each fills only its own keys.
// The 38 values are those of the policy entity, read under the server's keys ("FullName",
// "createVZRStatus", the memo's "path" and "size", ...); "error" is read and not kept.
struct DmsPolicyDto {
    PolicyDmsEntity values;
    std::optional<bool> error;

    static DmsPolicyDto fromJson(const json::value& v);
    // The server's key of a policy field.
    static const char* keyOf(const char* member);
    bool operator==(const DmsPolicyDto&) const = default;
};

// One bill, an element of "BillList".
struct DmsServiceDataDTO {
    std::optional<QString> billNo;
    std::optional<QString> hospName;
    std::optional<QString> amountSum;
    std::optional<QString> refundSum;
    std::optional<QString> dateEndPay;
    std::optional<QString> statusPay;
    std::optional<QString> datePayFact;
    std::optional<QString> docIsn;
    std::optional<QString> printedForm;
    std::optional<QString> sizePrintedForm;
    std::optional<std::vector<json::value>> servList; // read, not kept
    std::optional<bool> error;                        // read, not kept

    static DmsServiceDataDTO fromJson(const json::value& v);
    DmsServiceDataEntity toEntity(QList<DmsServDataEntity> services) const;
    bool operator==(const DmsServiceDataDTO&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsServiceDataDTO, (),
                      (billNo, hospName, amountSum, refundSum, dateEndPay, statusPay, datePayFact, docIsn, printedForm,
                       sizePrintedForm, servList, error))
template <> struct JsonKeyOf<DmsServiceDataDTO> {
    static const char* name(const char* m) {
        const std::string_view s(m);
        if (s == "printedForm" || s == "error") return m;
        return dms_keys::capitalised(m);
    }
};

// One service, an element of "ServList".
struct DmsServDataDTO {
    std::optional<QString> amountSum;
    std::optional<QString> billNo;
    std::optional<QString> dateevent;
    std::optional<QString> franchPrc;
    std::optional<QString> hospName;
    std::optional<QString> medRiskName;
    std::optional<QString> nm;
    std::optional<QString> refundSum;
    std::optional<QString> statusPay;

    static DmsServDataDTO fromJson(const json::value& v);
    DmsServDataEntity toEntity() const;
    bool operator==(const DmsServDataDTO&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsServDataDTO, (),
                      (amountSum, billNo, dateevent, franchPrc, hospName, medRiskName, nm, refundSum, statusPay))
template <> struct JsonKeyOf<DmsServDataDTO> {
    static const char* name(const char* m) { return dms_keys::capitalised(m); }
};

// The payment-link answer.
struct DmsPaymentDto {
    std::optional<QString> paymentUrl;
    std::optional<bool> error; // read, not kept

    static DmsPaymentDto fromJson(const json::value& v);
    bool operator==(const DmsPaymentDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsPaymentDto, (), (paymentUrl, error))
template <> struct JsonKeyOf<DmsPaymentDto> {
    static const char* name(const char* m) { return std::string_view(m) == "paymentUrl" ? "payment_url" : m; }
};

// One record of the information sheet.
struct DmsInfoDto {
    std::optional<QString> dmsInfoTitle;
    std::optional<QString> dmsInfoText;
    std::optional<QList<QString>> dmsInfoList;
    std::optional<std::map<QString, QString>> dmsInfoMultiText;

    static DmsInfoDto fromJson(const json::value& v);
    DmsInfoEntity toEntity() const;
    bool operator==(const DmsInfoDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsInfoDto, (), (dmsInfoTitle, dmsInfoText, dmsInfoList, dmsInfoMultiText))
