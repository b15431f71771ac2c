/*
 * Reads the medical-cabinet server's JSON answers into DTOs and turns them into domain entities.
 * Most readers go through the generic ::fromJson, which asks JsonKeyOf for each member's server
 * key; those keys come from dms_keys::capitalised. The policy reader instead walks every public
 * member of PolicyDmsEntity, so one DTO serves several answers, and fromDto later merges those
 * DTOs into a single entity. The information-record reader is also registered as a decoder.
 */
#include "features/dms/data/dms_dtos.h"

#include "foundation/utils/decoder_registry.h"
#include "features/dms/domain/policy_dms_entity.h"

#include <cctype>
#include <mutex>
#include <set>
#include <string>

namespace dms_keys {
// Returns a pointer into a set that is never erased from, and std::set nodes do not move, so the
// pointer stays valid for the whole program. A duplicate insert returns the key already stored.
// The mutex lets several threads call this at once, and an empty member gives an empty key.
const char* capitalised(std::string_view member) {
    // Member names are string literals, so each capitalised key is made once and kept.
    static std::mutex guard;
    static std::set<std::string, std::less<>> keys;
    std::string key(member);
    if (!key.empty()) key[0] = char(std::toupper(static_cast<unsigned char>(key[0])));
    std::lock_guard lock(guard);
    return keys.insert(std::move(key)).first->c_str();
}
} // namespace dms_keys

// "pathMedNote" becomes "path" and "sizeMedNote" becomes "size". The five VZR and printed-form
// names are sent as they stand, and every other name is capitalised.
const char* DmsPolicyDto::keyOf(const char* m) {
    const std::string_view s(m);
    if (s == "pathMedNote") return "path";
    if (s == "sizeMedNote") return "size";
    if (s == "createVZRStatus" || s == "printedFormVZR" || s == "printedForm" || s == "sizePrintedForm"
        || s == "sizeFormVZR")
        return m;
    return dms_keys::capitalised(s);
}

DmsAuthDataDto DmsAuthDataDto::fromJson(const json::value& v) { return ::fromJson<DmsAuthDataDto>(v); }

DmsAuthDataEntity DmsAuthDataDto::toEntity() const {
    DmsAuthDataEntity e;
    e.agrId = agrId;
    e.agrIsn = agrIsn;
    e.authType = authType;
    e.consentPo = consentPo;
    e.medObjIsn = medObjIsn;
    e.phoneMail = phoneMail;
    e.typeInfo = typeInfo;
    e.rePassWay = rePassWay;
    e.error = error;
    return e;
}

// A key that is missing leaves that member empty, as in a default entity, so each answer fills
// only the keys it carries. A decode failure is rethrown with the key as its prefix, which makes
// the error name the JSON key that failed.
DmsPolicyDto DmsPolicyDto::fromJson(const json::value& v) {
    if (!v.is_object()) json_detail::typeError("object", v);
    const json::object& o = v.get_object();
    DmsPolicyDto dto;
    using Members = boost::describe::describe_members<PolicyDmsEntity, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto D) {
        const char* key = keyOf(D.name);
        try {
            if (const json::value* p = o.if_contains(key)) dto.values.*D.pointer = ::fromJson<std::optional<QString>>(*p);
        } catch (const JsonDecodeError& e) {
            throw e.prefixed(key);
        }
    });
    try {
        if (const json::value* p = o.if_contains("error")) dto.error = ::fromJson<std::optional<bool>>(*p);
    } catch (const JsonDecodeError& e) {
        throw e.prefixed("error");
    }
    return dto;
}

DmsServiceDataDTO DmsServiceDataDTO::fromJson(const json::value& v) { return ::fromJson<DmsServiceDataDTO>(v); }

// The bill's services arrive already matched by the caller and are moved in here.
DmsServiceDataEntity DmsServiceDataDTO::toEntity(QList<DmsServDataEntity> services) const {
    DmsServiceDataEntity e;
    e.billNo = billNo;
    e.hospName = hospName;
    e.amountSum = amountSum;
    e.refundSum = refundSum;
    e.dateEndPay = dateEndPay;
    // Only a status text that parses as an integer is kept. For example, "2" gives 2, while "paid"
    // or an absent value leaves the entity's statusPay at its default.
    if (statusPay) {
        bool ok = false;
        const int n = statusPay->toInt(&ok);
        if (ok) e.statusPay = n;
    }
    e.datePayFact = datePayFact;
    e.docIsn = docIsn;
    e.printedForm = printedForm;
    e.sizePrintedForm = sizePrintedForm;
    e.servList = std::move(services);
    return e;
}

DmsServDataDTO DmsServDataDTO::fromJson(const json::value& v) { return ::fromJson<DmsServDataDTO>(v); }

DmsServDataEntity DmsServDataDTO::toEntity() const {
    // These values are placed by position, so this order must follow the declaration order of
    // DmsServDataEntity's fields. Otherwise values land in the wrong fields.
    return DmsServDataEntity{amountSum, billNo, dateevent, franchPrc, hospName, medRiskName, nm, refundSum, statusPay};
}

DmsPaymentDto DmsPaymentDto::fromJson(const json::value& v) { return ::fromJson<DmsPaymentDto>(v); }

DmsInfoDto DmsInfoDto::fromJson(const json::value& v) { return ::fromJson<DmsInfoDto>(v); }

DmsInfoEntity DmsInfoDto::toEntity() const {
    DmsInfoEntity e;
    e.dmsInfoTitle.title = dmsInfoTitle;
    e.dmsInfoText.text = dmsInfoText;
    e.dmsInfoList.list = dmsInfoList;
    // Only the "span" and "text" entries of the map are used; any other key is ignored.
    if (dmsInfoMultiText) {
        if (auto it = dmsInfoMultiText->find(QStringLiteral("span")); it != dmsInfoMultiText->end())
            e.dmsInfoMultiText.span = it->second;
        if (auto it = dmsInfoMultiText->find(QStringLiteral("text")); it != dmsInfoMultiText->end())
            e.dmsInfoMultiText.text = it->second;
    }
    return e;
}

PolicyDmsEntity PolicyDmsEntity::fromDto(const DmsPolicyDto& dto) const {
    using Members = boost::describe::describe_members<PolicyDmsEntity, boost::describe::mod_public>;
    // The result starts as a copy of this entity, so calls can be chained and each chained call
    // lays its values over the earlier ones.
    PolicyDmsEntity out = *this;
    // Only a value the answer carries replaces the entity's (a present empty text does too).
    boost::mp11::mp_for_each<Members>([&](auto D) {
        if ((dto.values.*D.pointer).has_value()) out.*D.pointer = dto.values.*D.pointer;
    });
    return out;
}

// The cabinet's information records are our own content, read with the answers' rules.
MARLEVO_DECODER(decoder_registry::answer("DmsInfoDto::fromJson",
                                         [](const json::value& v) { return DmsInfoDto::fromJson(v).toEntity(); }, {"DmsInfoDto"}))
