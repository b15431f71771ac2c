#pragma once
// The cabinet login: the fields of the check-agreement answer, the cabinet token, the consent flags
// and, only while a login runs, the password (the birth date as typed). Its JSON form is the stored
// form: exactly these 13 keys in this order, absent values as null, types checked on reading.

#include "libs/base/json_codec.h"

#include <optional>

struct DmsAuthDataEntity {
    std::optional<QString> agrId;
    std::optional<QString> agrIsn;
    std::optional<QString> authType;
    std::optional<QString> consentPo;
    std::optional<QString> medObjIsn;
    std::optional<QString> phoneMail;
    std::optional<QString> typeInfo;
    std::optional<bool> error;
    std::optional<QString> token;
    std::optional<QString> rePassWay;
    std::optional<bool> isAcceptedPublicOffer;
    std::optional<bool> isAcceptedFransConsent;
    std::optional<QString> pwd;

    // A token the cabinet server can take: present, not empty and without "null" anywhere.
    bool hasUsableToken() const { return token && !token->isEmpty() && !token->contains(QLatin1String("null")); }

    bool operator==(const DmsAuthDataEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsAuthDataEntity, (),
                      (agrId, agrIsn, authType, consentPo, medObjIsn, phoneMail, typeInfo, error, token, rePassWay,
                       isAcceptedPublicOffer, isAcceptedFransConsent, pwd))

// Logs never see the token or the password, only whether they are there.
template <> struct TextForm<DmsAuthDataEntity> {
    static QString text(const DmsAuthDataEntity& v) {
        auto hidden = [](const std::optional<QString>& s) { return s ? QStringLiteral("<hidden>") : QStringLiteral("null"); };
        return QStringLiteral("DmsAuthDataEntity(agrId: %1, agrIsn: %2, authType: %3, consentPo: %4, medObjIsn: %5, "
                              "phoneMail: %6, typeInfo: %7, error: %8, token: %9, rePassWay: %10, "
                              "isAcceptedPublicOffer: %11, isAcceptedFransConsent: %12, pwd: %13)")
            .arg(toText(v.agrId), toText(v.agrIsn), toText(v.authType), toText(v.consentPo), toText(v.medObjIsn),
                 toText(v.phoneMail), toText(v.typeInfo), toText(v.error), hidden(v.token))
            .arg(toText(v.rePassWay), toText(v.isAcceptedPublicOffer), toText(v.isAcceptedFransConsent), hidden(v.pwd));
    }
};
