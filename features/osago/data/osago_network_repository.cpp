/*
 * Builds the JSON request bodies for the OSAGO server calls from draft entities, sends them
 * through OSAGOApi and decodes the answers into entities. Every fetch method follows one path: a
 * static builder reads its arguments, the api call is awaited, and a static reader turns the
 * HttpResponse into entities, so builders and readers can run without transport. Keys go in a
 * fixed insertion order. Most absent values are written as JSON null through the text, integer and
 * itemId helpers, while some keys are left out entirely. The readers are also registered with the
 * decoder registry under their own names.
 */
#include "features/osago/data/osago_network_repository.h"

#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/network/response_body.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/decoder_registry.h"
#include "features/osago/data/osago_dtos.h"
#include "features/osago/domain/osago_labels.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {
// Sent as the "product" key of every subject, scan-list and confirm body.
const char* const kProduct = "VadEdode";

// An empty optional becomes JSON null rather than an empty string, so the server can tell "not
// given" apart from "given as blank".
json::value text(const std::optional<QString>& v) { return v ? json::value(v->toStdString()) : json::value(nullptr); }
json::value integer(const std::optional<qint64>& v) { return v ? json::value(std::int64_t(*v)) : json::value(nullptr); }
// Writes only the item's identifier, converted by osagoNumberToJson; a missing item becomes null.
json::value itemId(const std::optional<OSAGOItemEntity>& item) {
    return item ? osagoNumberToJson(item->identifier) : json::value(nullptr);
}
// True only when a value is present and equals the expected text exactly, so a missing resident
// code matches neither "Y" nor "N".
bool is(const std::optional<QString>& v, const char* expected) { return v && *v == QLatin1String(expected); }

// Decodes a JSON array of DTOs and maps each to its entity; a decode error is rethrown prefixed
// with `what`, so the error path names the list that failed.
template <class Dto, class Entity>
QList<Entity> readList(const json::value& list, const char* what) {
    QList<Entity> out;
    try {
        for (const Dto& dto : fromJson<QList<Dto>>(list)) out << dto.toEntity();
    } catch (const JsonDecodeError& e) { throw e.prefixed(what); }
    return out;
}

// By name, letter case ignored, a missing name counting as empty (so it comes first).
template <class Entity>
void sortByName(QList<Entity>& list) {
    // stable_sort keeps the server's order among names that compare equal after lowering. For
    // example, "audi" sorts before "BMW" because "audi" < "bmw".
    std::stable_sort(list.begin(), list.end(), [](const Entity& a, const Entity& b) {
        return a.name.value_or(QString()).toLower() < b.name.value_or(QString()).toLower();
    });
}

// Every subject body (insured, owner, driver) opens with the product and the person: name,
// residence, birthday and sex.
template <class Person>
json::object subjectBody(const Person& p) {
    // These keys are inserted first so they lead every subject body in this order.
    json::object o;
    o["product"] = kProduct;
    o["full_name"] = p.getFullName().toStdString();
    o["resident"] = text(p.residentCod);
    o["birthday"] = text(p.birthdate);
    o["sex"] = text(p.genderCod);
    return o;
}

// The identity document of the insured and the owner; a non-resident's also names the country.
template <class Person>
void putIdentityDocument(json::object& o, const Person& p) {
    o["doc_type"] = text(p.documentType);
    o["doc_number"] = text(p.passportNumber);
    o["doc_series"] = text(p.passportSeries);
    o["doc_date"] = text(p.dateIssuedBY);
    o["doc_issued_by"] = text(p.issuedBY);
    // Only an explicit non-resident ("N") gets country_okcm; a resident, or a person with no
    // resident code, gets no such key at all.
    if (is(p.residentCod, "N")) o["country_okcm"] = integer(p.countryOKCM);
}

// The result is either the contract id as a JSON string or the number 0, never null, whenever the
// calc result or its contract id is missing.
json::value contractIdOrZero(const OSAGODraftEntity& draft) {
    if (draft.osagoAgrCalcEntity && draft.osagoAgrCalcEntity->contractId)
        return json::value(draft.osagoAgrCalcEntity->contractId->toStdString());
    return json::value(0);
}
} // namespace

// The clock is held by reference, so it must outlive the repository.
OSAGONetworkRepository::OSAGONetworkRepository(std::shared_ptr<OSAGOApi> api, Clock& clock)
    : m_api(std::move(api)), m_clock(clock) {}

// ---- bodies -------------------------------------------------------------------

json::object OSAGONetworkRepository::_dataInsured(const OSAGOInsuredEntity& p) {
    json::object o = subjectBody(p);
    o["phone"] = text(p.phone);
    o["email"] = text(p.email);
    o["address"] = text(p.address);
    o["address_kladr"] = integer(p.kladrId);
    o["address_fias"] = text(p.fiasId);
    o["address_country"] = text(p.country);
    putIdentityDocument(o, p);
    // The issuing department code is sent only for residents, with its dashes stripped from a
    // local copy, so "770-001" goes out as "770001" and the entity keeps its dash.
    if (is(p.residentCod, "Y")) {
        std::optional<QString> code = p.departmentCod;
        if (code) code->remove(QLatin1Char('-'));
        o["doc_issued_code"] = text(code);
    }
    o["address_birth"] = text(p.placeOfBirth);
    o["address_street"] = text(p.addressStreet);
    return o;
}

json::object OSAGONetworkRepository::_dataOwner(const OSAGOOwnerEntity& p) {
    json::object o = subjectBody(p);
    o["address"] = text(p.address);
    o["address_kladr"] = integer(p.kladrId);
    putIdentityDocument(o, p);
    return o;
}

// The licence keys are chosen by document type: russian uses the plain keys, foreign uses the
// "_ino" keys, and any other type sends no licence series or number.
json::object OSAGONetworkRepository::_dataDriver(const OSAGODriverEntity& p) {
    json::object o = subjectBody(p);
    if (p.documentType == OSAGODriverLicence::russian) {
        o["doc_series_drive"] = text(p.vuSeries);
        o["doc_number_drive"] = text(p.vuNumber);
    }
    if (p.documentType == OSAGODriverLicence::foreign) {
        o["doc_series_drive_ino"] = text(p.vuSeries);
        o["doc_number_drive_ino"] = text(p.vuNumber);
    }
    // The current-licence date key follows the resident code; with no resident code it is not
    // sent.
    if (is(p.residentCod, "Y")) o["doc_date_drive"] = text(p.dateOfIssueOfCurrentRights);
    if (is(p.residentCod, "N")) o["doc_date_drive_ino"] = text(p.dateOfIssueOfCurrentRights);
    o["experience"] = text(p.dateOfIssueOfTheFirstRights);
    return o;
}

// When several are set, the driver wins over the owner and the owner over the insured; with none
// set the body is an empty object.
json::object OSAGONetworkRepository::_dataSubjEdit(const OSAGOSubjEditArgs& person) {
    if (person.driver) return _dataDriver(*person.driver);
    if (person.owner) return _dataOwner(*person.owner);
    if (person.insured) return _dataInsured(*person.insured);
    return {};
}

// Maps the stored identifier label to the body key through osagoLabelMatches; an unmatched or
// missing label yields nothing, and the identifier number is then left out of the calc body.
std::optional<QString> OSAGONetworkRepository::vehicleIdentifierKey(const std::optional<QString>& label) {
    if (!label) return std::nullopt;
    if (osagoLabelMatches(*label, QStringLiteral("vin"))) return QStringLiteral("vin");
    if (osagoLabelMatches(*label, QStringLiteral("chassis_number"))) return QStringLiteral("chassis_id");
    if (osagoLabelMatches(*label, QStringLiteral("body_number"))) return QStringLiteral("body_id");
    return std::nullopt;
}

json::object OSAGONetworkRepository::_dataAgrCalc(const OSAGODraftEntity& draft, const std::optional<QString>& contractId) {
    // Static empty entities stand in for missing draft sections, so a partial draft still yields a
    // full body whose fields mostly read as null.
    static const OSAGOVehicleEntity noVehicle;
    static const OSAGOVehicleInformationEntity noDocument;
    static const OSAGOInsuredEntity noInsured;
    static const OSAGOOwnerEntity noOwner;
    static const OSAGOPolicyParametersEntity noPolicy;

    const OSAGOVehicleEntity& vehicle =
        (draft.osagoVehicleState && draft.osagoVehicleState->osagoEntity) ? *draft.osagoVehicleState->osagoEntity : noVehicle;
    const OSAGOVehicleInformationEntity& document =
        draft.osagoVehicleInformationState ? *draft.osagoVehicleInformationState : noDocument;
    const OSAGOInsuredEntity& insured = draft.osagoInsuredState ? *draft.osagoInsuredState : noInsured;
    const OSAGOOwnerEntity& owner = draft.osagoOwnerState ? *draft.osagoOwnerState : noOwner;
    const OSAGOPolicyParametersEntity& policy =
        draft.osagoPolicyParametersEntity ? *draft.osagoPolicyParametersEntity : noPolicy;
    const std::optional<OSAGODriverState>& drivers = draft.osagoDriverState;
    // Only an explicit true counts; a missing driver state or a missing flag gives "N" and a
    // subject_id_driver key.
    const bool unrestricted = drivers && drivers->isRestrictionsNumberDriver == true;
    const bool sts = document.documentType == OSAGODocumentType::sts;

    json::object o;
    if (contractId) o["contract_id"] = contractId->toStdString();
    o["subject_id"] = integer(insured.subjectID);
    o["multidrive"] = unrestricted ? "Y" : "N";
    o["type_avto"] = itemId(vehicle.vehicleCategory);
    o["brand_isn"] = itemId(vehicle.carModel);
    o["model_isn"] = itemId(vehicle.automobileModel);
    o["use_for_type"] = itemId(vehicle.thePurposeOfUsingTheVehicle);
    if (auto key = vehicleIdentifierKey(document.idIdentifier)) o[key->toStdString()] = text(document.idNumber);
    // A non-STS vehicle document fills the pts keys; an STS fills the registration-certificate
    // keys plus reg_country and reg_number instead.
    if (!sts) {
        o["pts_type"] = text(document.documentType);
        o["pts_date"] = text(document.registrationDate);
        o["pts_series"] = text(document.registrationSeries);
        o["pts_number"] = text(document.registrationNumber);
    } else {
        o["reg_country"] = integer(insured.regCountry);
    }
    if (!sts && draft.osagoInsuredState && insured.countryOKCM) o["reg_country_okcm"] = integer(insured.countryOKCM);
    if (sts) {
        o["reg_cert_series"] = text(document.registrationSeries);
        o["reg_cert_number"] = text(document.registrationNumber);
        o["reg_cert_issue_date"] = text(document.registrationDate);
    }
    o["car_issued_year"] = itemId(vehicle.yearOfIssue);
    o["use_caravan"] = "N";
    o["starting_date"] = text(policy.insurancePeriodStartDate);
    o["ending_date"] = text(policy.endOfTheInsurancePeriod);
    o["period_beg1"] = text(policy.insurancePeriodStartDate);
    o["period_end1"] = text(policy.endOfTheInsurancePeriod);
    if (sts) o["reg_number"] = text(document.identifierStateRoom);

    // The category id is an optional double, so it is compared against each enum value cast to
    // double; at most one of power_hp, max_mass or seats is sent, and other categories send none.
    const std::optional<double> category = vehicle.vehicleCategory ? vehicle.vehicleCategory->identifier : std::nullopt;
    if (category == double(OSAGOVehicleCategory::car)) o["power_hp"] = itemId(vehicle.vehicleProperties);
    if (category == double(OSAGOVehicleCategory::truck)) o["max_mass"] = itemId(vehicle.vehicleProperties);
    if (category == double(OSAGOVehicleCategory::bus)) o["seats"] = itemId(vehicle.vehicleProperties);

    if (!unrestricted) {
        if (!drivers) {
            o["subject_id_driver"] = nullptr;
        } else {
            QStringList ids;
            // Drivers without a subject id become the text "null" inside the list, so ids 12,
            // none, 34 give "12,null,34". A driver state with no list gives an empty string.
            for (const auto& d : drivers->listOSAGODriver.value_or(QList<OSAGODriverEntity>()))
                ids << (d.subjectID ? QString::number(*d.subjectID) : QStringLiteral("null"));
            o["subject_id_driver"] = ids.join(QLatin1Char(',')).toStdString();
        }
    }
    // The owner's id is used only when the insured section exists and says explicitly that the
    // insured is not the owner; otherwise the insured counts as owner.
    const bool ownerIsAnother = insured.isInsured == false && draft.osagoInsuredState.has_value();
    o["subject_id_owner"] = integer(ownerIsAnother ? owner.subjectID : insured.subjectID);
    return o;
}

json::object OSAGONetworkRepository::_scanListData(const OSAGODraftEntity& draft) {
    json::object o;
    o["product"] = kProduct;
    o["contract_id"] = contractIdOrZero(draft);
    return o;
}

json::object OSAGONetworkRepository::_sendScanListData(const OSAGODraftEntity& draft,
                                                       const OSAGOInsuredDocumentEntity& document) {
    json::object o;
    o["product"] = kProduct;
    o["contract_id"] = contractIdOrZero(draft);
    o["doc_id"] = document.imageType.toStdString();
    o["file_data"] = document.imageBase64.toStdString();
    return o;
}

json::object OSAGONetworkRepository::_agrConfirmData(const OSAGODraftEntity& draft) {
    json::object o;
    o["product"] = kProduct;
    // A missing calc or contract id sends null here, unlike the scan-list bodies, which send 0.
    o["contract_id"] = text(draft.osagoAgrCalcEntity ? draft.osagoAgrCalcEntity->contractId : std::nullopt);
    o["email"] = text(draft.osagoInsuredState ? draft.osagoInsuredState->email : std::nullopt);
    o["type_pay"] = draft.paymentMethod.toStdString();
    // The verification code key is added only when the draft holds one.
    if (draft.emailValidCode) o["email_valid_code"] = draft.emailValidCode->toStdString();
    return o;
}

// ---- answers ------------------------------------------------------------------

QList<OSAGOHintsEntity> OSAGONetworkRepository::readHints(const HttpResponse& response) {
    // The suggestions sit at the top of the body rather than under "data", so the body must be an
    // object; a missing key hands null to the list decoder.
    const json::value& answer = bodyOf(response);
    if (!answer.is_object()) json_detail::typeError("object", answer);
    const json::value* suggestions = answer.get_object().if_contains("suggestions");
    return readList<OSAGOHintsDTO, OSAGOHintsEntity>(suggestions ? *suggestions : json::value(nullptr), "suggestions");
}

QList<OSAGOCountriesEntity> OSAGONetworkRepository::readCountries(const HttpResponse& response) {
    return readList<OSAGOCountriesDTO, OSAGOCountriesEntity>(dataOf(response), "data");
}

QList<OSAGOCategoryEntity> OSAGONetworkRepository::readCategories(const HttpResponse& response) {
    // Categories, makes and models are sorted after decoding; countries and hints keep the
    // server's order.
    auto list = readList<OSAGOCategoryDTO, OSAGOCategoryEntity>(dataOf(response), "data");
    sortByName(list);
    return list;
}

QList<OSAGOStampsEntity> OSAGONetworkRepository::readMakes(const HttpResponse& response) {
    auto list = readList<OSAGOStampsDTO, OSAGOStampsEntity>(dataOf(response), "data");
    sortByName(list);
    return list;
}

QList<OSAGOModelsEntity> OSAGONetworkRepository::readModels(const HttpResponse& response) {
    auto list = readList<OSAGOModelDTO, OSAGOModelsEntity>(dataOf(response), "data");
    sortByName(list);
    return list;
}

OSAGOSubjEditEntity OSAGONetworkRepository::readSubjEdit(const HttpResponse& response) {
    return OSAGOSubjEditDTO::fromJson(dataOf(response)).toEntity();
}

OSAGOAgrCalcEntity OSAGONetworkRepository::readAgrCalc(const HttpResponse& response) {
    return OSAGOAgrCalcDTO::fromJson(dataOf(response)).toEntity();
}

QList<OSAGOAttachDocumentEntity> OSAGONetworkRepository::readScanList(const HttpResponse& response) {
    // The list is nested as data.Answer.Scans.Scan. A missing level at any step leaves it null,
    // and errors from osagoObjectAt are prefixed with "data".
    const json::value data = dataOf(response);
    if (!data.is_object()) json_detail::typeError("object", data);
    json::value scans = nullptr;
    try {
        const json::object* answer = osagoObjectAt(data.get_object(), "Answer");
        const json::object* scansObject = answer ? osagoObjectAt(*answer, "Scans") : nullptr;
        if (scansObject) {
            if (const json::value* scan = scansObject->if_contains("Scan")) scans = *scan;
        }
    } catch (const JsonDecodeError& e) { throw e.prefixed("data"); }
    return readList<OSAGOAttachDocumentDTO, OSAGOAttachDocumentEntity>(scans, "data.Answer.Scans.Scan");
}

OSAGOPaymentEntity OSAGONetworkRepository::readAgrConfirm(const HttpResponse& response) {
    const json::value& body = bodyOf(response);
    // Some answers come without the "data" wrapper.
    const json::value* data = body.is_object() ? presentValue(body.get_object(), "data") : nullptr;
    // The "data" value is used when presentValue finds it; otherwise the whole body is decoded as
    // the payment.
    return OSAGOPaymentDTO::fromJson(data ? *data : body).toEntity();
}

// Each reader is registered by its qualified name together with the DTO names it decodes.
MARLEVO_DECODER(decoder_registry::answer("OSAGONetworkRepository::readHints", &OSAGONetworkRepository::readHints, {"OSAGOHintsDTO"}))
MARLEVO_DECODER(decoder_registry::answer("OSAGONetworkRepository::readCountries", &OSAGONetworkRepository::readCountries, {"OSAGOCountriesDTO"}))
MARLEVO_DECODER(decoder_registry::answer("OSAGONetworkRepository::readCategories", &OSAGONetworkRepository::readCategories, {"OSAGOCategoryDTO"}))
MARLEVO_DECODER(decoder_registry::answer("OSAGONetworkRepository::readMakes", &OSAGONetworkRepository::readMakes, {"OSAGOStampsDTO"}))
MARLEVO_DECODER(decoder_registry::answer("OSAGONetworkRepository::readModels", &OSAGONetworkRepository::readModels, {"OSAGOModelDTO"}))
MARLEVO_DECODER(decoder_registry::answer("OSAGONetworkRepository::readSubjEdit", &OSAGONetworkRepository::readSubjEdit, {"OSAGOSubjEditDTO"}))
MARLEVO_DECODER(decoder_registry::answer("OSAGONetworkRepository::readAgrCalc", &OSAGONetworkRepository::readAgrCalc, {"OSAGOAgrCalcDTO"}))
MARLEVO_DECODER(decoder_registry::answer("OSAGONetworkRepository::readScanList", &OSAGONetworkRepository::readScanList, {"OSAGOAttachDocumentDTO"}))
MARLEVO_DECODER(decoder_registry::answer("OSAGONetworkRepository::readAgrConfirm", &OSAGONetworkRepository::readAgrConfirm, {"OSAGOPaymentDTO"}))

// ---- calls --------------------------------------------------------------------

QCoro::Task<QList<OSAGOHintsEntity>> OSAGONetworkRepository::fetchHints(QString address) {
    // Parameters are taken by value, so the coroutine frame owns copies that stay valid across the
    // suspension.
    json::object body;
    body["address"] = address.toStdString();
    auto call = m_api->fetchHints(std::move(body));
    // The body is built before the first suspension, so later edits to the caller's objects do not
    // reach the request.
    const HttpResponse response = co_await call;
    co_return readHints(response);
}

QCoro::Task<QList<OSAGOCountriesEntity>> OSAGONetworkRepository::fetchCountries() {
    auto call = m_api->fetchCountries();
    const HttpResponse response = co_await call;
    co_return readCountries(response);
}

QCoro::Task<QList<OSAGOCategoryEntity>> OSAGONetworkRepository::fetchCategory(QString languageCode) {
    auto call = m_api->fetchAutoType(languageCode);
    const HttpResponse response = co_await call;
    co_return readCategories(response);
}

QCoro::Task<QList<OSAGOStampsEntity>> OSAGONetworkRepository::fetchCarModel(qint64 categoryId, QString languageCode) {
    auto call = m_api->fetchAutoMarka(categoryId, languageCode);
    const HttpResponse response = co_await call;
    co_return readMakes(response);
}

QCoro::Task<QList<OSAGOModelsEntity>> OSAGONetworkRepository::fetchAutomobileModel(qint64 makeId, QString languageCode) {
    auto call = m_api->fetchAutoModel(makeId, languageCode);
    const HttpResponse response = co_await call;
    co_return readModels(response);
}

QCoro::Task<QList<OSAGOPurposeUseVehicleEntity>> OSAGONetworkRepository::fetchPurposeUseVehicle() {
    // No server call is made: after a one-second wait on the injected clock, one fixed entry is
    // returned. Its id is personalPurposeId and its name is the translation of "personal".
    auto delay = m_clock.sleep(1s);
    co_await delay;
    OSAGOPurposeUseVehicleEntity personal;
    personal.id = personalPurposeId;
    personal.name = translate(QStringLiteral("personal"));
    co_return QList<OSAGOPurposeUseVehicleEntity>{personal};
}

QCoro::Task<OSAGOSubjEditEntity> OSAGONetworkRepository::fetchSubjEdit(OSAGOSubjEditArgs person) {
    auto call = m_api->fetchSubjEdit(_dataSubjEdit(person));
    const HttpResponse response = co_await call;
    co_return readSubjEdit(response);
}

QCoro::Task<OSAGOAgrCalcEntity> OSAGONetworkRepository::fetchAgrCalc(OSAGODraftEntity draft, std::optional<QString> contractId) {
    // The contract id is passed through to contract_id only when given; otherwise the key is
    // omitted.
    auto call = m_api->fetchAgrCalc(_dataAgrCalc(draft, contractId));
    const HttpResponse response = co_await call;
    co_return readAgrCalc(response);
}

QCoro::Task<QList<OSAGOAttachDocumentEntity>> OSAGONetworkRepository::fetchScanList(OSAGODraftEntity draft) {
    auto call = m_api->fetchScanList(_scanListData(draft));
    const HttpResponse response = co_await call;
    co_return readScanList(response);
}

QCoro::Task<> OSAGONetworkRepository::sendScanList(OSAGODraftEntity draft, OSAGOInsuredDocumentEntity document) {
    auto call = m_api->sendScanList(_sendScanListData(draft, document));
    co_await call; // the answer carries nothing the app uses
}

QCoro::Task<OSAGOPaymentEntity> OSAGONetworkRepository::fetchAgrConfirm(OSAGODraftEntity draft) {
    auto call = m_api->fetchAgrConfirm(_agrConfirmData(draft));
    const HttpResponse response = co_await call;
    co_return readAgrConfirm(response);
}
