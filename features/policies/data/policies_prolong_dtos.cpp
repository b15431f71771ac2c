/*
 * Reads the three shapes of the prolongation answer into PoliciesProlongEntity, and
 * readProlongAnswer picks the shape from the policy's productType. OSAGO and CASCO both go through
 * readMotor, which fills the shared motor fields and reads the car price only for CASCO. Many keys
 * are read only to check that they are text and then dropped, so a wrongly typed value still fails
 * the whole answer with its path. Most objects have their empty-array entries removed first, so
 * those entries count as absent.
 */
#include "features/policies/data/policies_prolong_dtos.h"

#include "foundation/utils/decoder_registry.h"
#include "features/policies/data/policies_json.h"

using namespace policies_json;

namespace {

// "data" of the standard shape (and the dropped "Data" of the others): arrays of texts joined.
struct PoliciesDataDTO {
    QString contractId, contractName, dateBeg, dateEnd, fullName, premiumSum;

    // Every element must be text, and the elements are joined with no separator: ["12","34"] gives
    // "1234". An absent key gives an empty text, and a bad element is reported under the key, then
    // "[i]".
    static QString joined(const json::object& o, std::string_view key) {
        const json::array* a = arrayAt(o, key);
        if (!a) return {};
        return within(key, [&] {
            QString out;
            std::size_t i = 0;
            for (const json::value& item : *a) {
                out += within("[" + std::to_string(i++) + "]", [&] { return ::fromJson<QString>(item); });
            }
            return out;
        });
    }
    static PoliciesDataDTO fromJson(const json::object& o) {
        PoliciesDataDTO d;
        d.contractId = joined(o, "ContractId");
        d.contractName = joined(o, "ContractName");
        d.dateBeg = joined(o, "DateBeg");
        d.dateEnd = joined(o, "DateEnd");
        // LimitSum is only checked to be text; its value is not kept.
        textAt(o, "LimitSum");
        d.fullName = joined(o, "FullName");
        // Unlike the joined keys, PremiumSum is a single text, not an array.
        d.premiumSum = textOrEmpty(o, "PremiumSum");
        return d;
    }
};

struct SubjectDTO {
    QString fullname, birthday;
    static SubjectDTO fromJson(const json::object& o) {
        // These three keys are only checked to be text.
        requireTexts(o, {"SubjectId", "SubjectType", "Invalid"});
        return SubjectDTO{textOrEmpty(o, "Fullname"), textOrEmpty(o, "Birthday")};
    }
};

// Every one of these keys is checked to be text inside Contract, but only the ones copied into
// fields below are kept.
constexpr std::string_view kContractKeys[] = {
    "ContractId", "ContractName", "ContractTitle", "ContractStatus", "ContractProduct", "PrevContractId",
    "PrevContractName", "NextContractId", "NextContractName", "DateSign", "DateBeg", "DateEnd", "Remark",
    "TypePolis", "TypePay", "AgrIsPaid", "SendEmail", "UrlPay", "PeriodBeg1", "PeriodEnd1", "PeriodBeg2",
    "PeriodEnd2", "PeriodBeg3", "PeriodEnd3", "Violations", "Multidrive"};

// "Car" without "Price", which only the CASCO shape has.
constexpr std::string_view kCarKeys[] = {
    "TypeAvto", "BrandIsn", "ModelIsn", "Modification", "CarIssuedYear", "Vin", "BodyId", "ChassisId", "PtsType",
    "PtsSeries", "PtsNumber", "PtsDate", "RegCertSeries", "RegCertNumber", "RegCertIssueDate", "RegNumber",
    "RegCountry", "MotorType", "MotorId", "MotorVolume", "Mileage", "Doors", "Seats", "MaxLoad", "MaxMass",
    "Powerhp", "Powerkw", "GtoType", "GtoSeries", "GtoNumber", "GtoDate", "UseForType", "Color", "UseCaravan"};

// An object under `key`, with the empty-array entries dropped (or read as it comes).
std::optional<json::object> partAt(const json::object& o, std::string_view key, bool dropEmptyArrays = true) {
    const json::object* p = objectAt(o, key);
    if (!p) return std::nullopt;
    // Without the removal, an entry that holds an empty array stays in the object as it came.
    return dropEmptyArrays ? withoutEmptyArrays(*p) : *p;
}

// The OSAGO and CASCO shapes read into the CASCO fields; the OSAGO one leaves out the price.
PoliciesProlongCasco readMotor(const json::value& v, const QString& vehicle, bool withPrice) {
    // Empty arrays are removed from the top level first, so "fullData": [] counts as absent, and
    // the function returns with only message, isRepeat and vehicle set.
    const json::object top = withoutEmptyArrays(requireObject(v));
    PoliciesProlongCasco out;
    // Data is decoded only so that its types are checked; the result is discarded, and the
    // contract fields come from fullData instead.
    if (auto data = partAt(top, "Data", false)) within("Data", [&] { PoliciesDataDTO::fromJson(*data); });
    out.message = textOrEmpty(top, "message");
    out.isRepeat = valueAt<bool>(top, "isRepeat").value_or(false);
    out.vehicle = vehicle;
    const auto full = partAt(top, "fullData");
    if (!full) return out;
    within("fullData", [&] {
        if (auto contract = partAt(*full, "Contract")) {
            within("Contract", [&] {
                for (std::string_view key : kContractKeys) textAt(*contract, key);
                out.contractId = textOrEmpty(*contract, "ContractId");
                out.contractName = textOrEmpty(*contract, "ContractName");
                out.dateBeg = textOrEmpty(*contract, "DateBeg");
                out.dateEnd = textOrEmpty(*contract, "DateEnd");
                out.periodBeg1 = textOrEmpty(*contract, "PeriodBeg1");
                out.periodEnd1 = textOrEmpty(*contract, "PeriodEnd1");
                out.periodBeg2 = textOrEmpty(*contract, "PeriodBeg2");
                out.periodEnd2 = textOrEmpty(*contract, "PeriodEnd2");
                out.periodBeg3 = textOrEmpty(*contract, "PeriodBeg3");
                out.periodEnd3 = textOrEmpty(*contract, "PeriodEnd3");
            });
        }
        if (auto insurer = partAt(*full, "Insurer")) {
            const SubjectDTO s = within("Insurer", [&] { return SubjectDTO::fromJson(*insurer); });
            out.fullName = s.fullname;
            // The insurer's full name fills both fullName and insuredName.
            out.insuredName = s.fullname;
            out.insuredBirthDay = s.birthday;
        }
        if (auto owner = partAt(*full, "Owner", false)) {
            const SubjectDTO s = within("Owner", [&] { return SubjectDTO::fromJson(*owner); });
            out.ownerName = s.fullname;
            out.ownerBirthDay = s.birthday;
        }
        if (auto drivers = partAt(*full, "Drivers")) {
            within("Drivers", [&] {
                const json::array* list = arrayAt(*drivers, "Driver");
                // Drivers with no Driver array leaves the drivers list empty.
                if (!list) return;
                within("Driver", [&] {
                    std::size_t i = 0;
                    for (const json::value& item : *list) {
                        within("[" + std::to_string(i++) + "]", [&] {
                            // Each driver's empty arrays are removed before reading. A driver
                            // without Birthday therefore still adds an entry, such as "X, " for
                            // Fullname "X".
                            const SubjectDTO s = SubjectDTO::fromJson(withoutEmptyArrays(requireObject(item)));
                            out.drivers << s.fullname + QStringLiteral(", ") + s.birthday;
                        });
                    }
                });
            });
        }
        if (auto car = partAt(*full, "Car")) {
            within("Car", [&] {
                for (std::string_view key : kCarKeys) textAt(*car, key);
                // The car price is read only when withPrice is set (the CASCO shape); otherwise
                // vehiclePrice stays empty.
                if (withPrice) out.vehiclePrice = textOrEmpty(*car, "Price");
            });
        }
        if (auto calc = partAt(*full, "Calc"))
            out.premiumSum = within("Calc", [&] { return textOrEmpty(*calc, "PremiumSum"); });
    });
    return out;
}

} // namespace

PoliciesProlongEntity OSAGOPoliciesProlongDTO::fromJson(const json::value& v, const QString& vehicle) {
    PoliciesProlongOsago out;
    // Only the PoliciesProlongMotor base of the result is copied, so the CASCO-only vehiclePrice
    // is dropped.
    static_cast<PoliciesProlongMotor&>(out) = readMotor(v, vehicle, false);
    return PoliciesProlongEntity{out};
}

PoliciesProlongEntity CASCOPoliciesProlongDTO::fromJson(const json::value& v, const QString& vehicle) {
    return PoliciesProlongEntity{readMotor(v, vehicle, true)};
}

PoliciesProlongEntity StandardPoliciesProlongDTO::fromJson(const json::value& v) {
    const json::object top = withoutEmptyArrays(requireObject(v));
    PoliciesProlongStandard out;
    out.message = textOrEmpty(top, "message");
    out.isRepeat = valueAt<bool>(top, "isRepeat").value_or(false);
    // The standard shape reads lower-case "data" without removing its empty arrays, and joins the
    // array fields into the result.
    if (const json::object* data = objectAt(top, "data")) {
        const PoliciesDataDTO d = within("data", [&] { return PoliciesDataDTO::fromJson(*data); });
        out.contractId = d.contractId;
        out.contractName = d.contractName;
        out.dateBeg = d.dateBeg;
        out.dateEnd = d.dateEnd;
        out.fullName = d.fullName;
        out.premiumSum = d.premiumSum;
    }
    return PoliciesProlongEntity{out};
}

PoliciesProlongEntity readProlongAnswer(const json::value& body, const PolicyEntity& policy) {
    switch (policy.productType) {
    // vadEdode uses the OSAGO reader and agrAvtoCasco the CASCO reader; every other product type
    // uses the standard reader. The policy's object text becomes the vehicle.
    case ProductType::vadEdode: return OSAGOPoliciesProlongDTO::fromJson(body, policy.object);
    case ProductType::agrAvtoCasco: return CASCOPoliciesProlongDTO::fromJson(body, policy.object);
    default: return StandardPoliciesProlongDTO::fromJson(body);
    }
}

// The three shapes, each as the policy's product picks it.
MARLEVO_DECODER(decoder_registry::answer(
    "OSAGOPoliciesProlongDTO::fromJson",
    [](const json::value& v) { return OSAGOPoliciesProlongDTO::fromJson(v, QStringLiteral("Lada Vesta А001АА77")); },
    {"PoliciesDataDTO", "SubjectDTO"}))
MARLEVO_DECODER(decoder_registry::answer(
    "CASCOPoliciesProlongDTO::fromJson",
    [](const json::value& v) { return CASCOPoliciesProlongDTO::fromJson(v, QStringLiteral("Lada Vesta А001АА77")); },
    {"PoliciesDataDTO", "SubjectDTO"}))
MARLEVO_DECODER(decoder_registry::answer("StandardPoliciesProlongDTO::fromJson", &StandardPoliciesProlongDTO::fromJson,
                                         {"PoliciesDataDTO"}))
