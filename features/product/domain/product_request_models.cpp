/*
 * Turns a travel draft into the JSON bodies for the pre-calculation, policyholder registration,
 * contract calculation and confirmation calls. Small helpers read each step of the draft and fall
 * back to empty strings or arrays when a step is absent, so the bodies keep their keys even for an
 * incomplete draft. putTrip and putRisks are shared by the pre-calculation and contract bodies.
 * The contract body sends country ids as numbers and sends the travellers' names, genders and
 * birth dates, while the pre-calculation body sends only birth dates.
 */
#include "features/product/domain/product_request_models.h"

#include "foundation/utils/utils.h"

namespace {
json::value text(const QString& v) { return json::value(v.toStdString()); }

// Drops every whitespace character, so a typed amount like "50 000" goes out as "50000".
QString withoutBlanks(QString v) {
    v.removeIf([](QChar c) { return c.isSpace(); });
    return v;
}

// These return null unless the step's union holds its data case, and callers treat null as an
// empty field.
const ProductSumInsuredData* sumData(const ProductDraftEntity& d) {
    return unionCase<ProductSumInsuredData>(d.productSumInsuredState);
}
const ProductInsuranceProgramData* programData(const ProductDraftEntity& d) {
    return unionCase<ProductInsuranceProgramData>(d.productInsuranceProgramState);
}

// "insurance_days" (several trips only), then the dates, the sum and the contract and program kinds.
void putTrip(json::object& o, const ProductDraftEntity& d) {
    const auto& dates = d.productTravelDatesState;
    if (dates && dates->policyParametersType == PolicyParametersType::multiple) o["insurance_days"] = text(dates->countDay);
    // A draft without the dates step still sends both date keys, as empty strings.
    o["starting_date"] = text(dates ? dates->startDate : QString());
    o["ending_date"] = text(dates ? dates->endDate : QString());
    const auto* sum = sumData(d);
    // limit_summ is the chosen sum's title with blanks removed, not its numeric value: a chosen
    // "50 000" is sent as "50000".
    o["limit_summ"] = text(sum ? withoutBlanks(sum->currencySum) : QString());
    o["type_agr"] = text(dates ? enumName(dates->productAgrType) : QString());
    const auto* program = programData(d);
    o["programm"] = text(program ? enumName(program->programType) : QString());
}

QString missionTravel(const ProductDraftEntity& d) {
    const auto& purpose = d.productPurposeOfTheTripState;
    return purpose ? enumName(purpose->productPurposeOfTheTripType) : QString();
}

QString currency(const ProductDraftEntity& d) {
    const auto* sum = sumData(d);
    return sum ? code(sum->currencyType) : QString();
}

// With no country step the list is empty, so the countries key becomes an empty array.
QList<ProductCountryEntity> countries(const ProductDraftEntity& d) {
    return d.productCountrySelectionState ? d.productCountrySelectionState->selectedCountries
                                          : QList<ProductCountryEntity>();
}

json::object sport(const QString& ru, const QString& eng, const QString& value, const QString& group) {
    json::object o;
    o["text_ru"] = text(ru);
    o["text_eng"] = text(eng);
    o["value"] = text(value);
    o["numberSport"] = text(group);
    return o;
}

// One entry per risk, in list order; a later entry with the same key replaces an earlier one.
void putRisks(json::object& o, const ProductDraftEntity& d) {
    // With no loaded risks step no risk keys are written at all, not even "N" entries.
    const auto* risks = unionCase<ProductProgramInsuredData>(d.productProgramInsuredState);
    if (!risks) return;
    for (const auto& risk : risks->programs) {
        const std::string param = risk.aisParam.toStdString();
        switch (risk.programType) {
        case ProductProgramInsuredType::risksBaggage:
        case ProductProgramInsuredType::risksNs:
            // A baggage or accident risk with nothing chosen sends only "N" under its aisParam.
            // With a chosen value such as "3 000", it sends "Y" there plus "3000" under its
            // aisParamValue key.
            o[param] = risk.selectedValue.isEmpty() ? "N" : "Y";
            if (!risk.selectedValue.isEmpty()) o[risk.aisParamValue.toStdString()] = text(withoutBlanks(risk.selectedValue));
            break;
        case ProductProgramInsuredType::risksSport: {
            json::array sports;
            for (const auto& s : risk.selectedInsuredValues) sports.push_back(sport(s.textRu, s.textEng, s.value, s.extraValue));
            // An empty sport selection is still sent as one "no" entry in the cGroupSportNo group,
            // so the array always holds at least one element.
            if (sports.empty())
                sports.push_back(sport(QStringLiteral("no"), QStringLiteral("no"), QStringLiteral("no"),
                                       QStringLiteral("cGroupSportNo")));
            o[param] = std::move(sports);
            break;
        }
        case ProductProgramInsuredType::none: break;
        }
    }
}
} // namespace

namespace ProductRequests {
QString productCode(ProductType type) {
    switch (type) {
    case ProductType::agrStudentCare: return QStringLiteral("AgrStudentCare");
    case ProductType::agrStudent: return QStringLiteral("AgrStudent");
    case ProductType::agrAccidentSport: return QStringLiteral("AgrAccidentSport");
    case ProductType::vadEdode: return QStringLiteral("VadEdode");
    case ProductType::agrAvtoCasco: return QStringLiteral("AgrAvtoCasco");
    case ProductType::agrSberNs: return QStringLiteral("AgrSberNs");
    case ProductType::agrSberIpotek: return QStringLiteral("AgrSberIpotek");
    case ProductType::agrAccidentSaver: return QStringLiteral("AgrAccidentSaver");
    case ProductType::agrTravelb2c: return QStringLiteral("AgrTravelb2c");
    case ProductType::none: break;
    }
    return {};
}
} // namespace ProductRequests

// Countries go out as id strings here, so id 42 becomes "42". Birth dates from the number-and-age
// step are sent as typed, and the array is empty when that step is absent.
json::object ProductRequestPreCalcModel::call() const {
    json::object o;
    putTrip(o, draft);
    o["mission_travel"] = text(missionTravel(draft));
    o["currency"] = text(currency(draft));
    json::array ids;
    for (const auto& c : countries(draft)) ids.push_back(text(QString::number(c.id)));
    o["countries"] = std::move(ids);
    json::array births;
    if (draft.productNumberAndAgeOfLampoonState)
        for (const auto& b : draft.productNumberAndAgeOfLampoonState->insureds) births.push_back(text(b));
    o["persons_birthdates"] = std::move(births);
    putRisks(o, draft);
    return o;
}

json::object ProductRequestCalcModel::subjEdit() const {
    const auto& insured = draft.productInsuredState;
    // An absent policyholder step is read as a default state, so every subject key is still
    // written, mostly as empty strings.
    const ProductInsuredState p = insured.value_or(ProductInsuredState{});
    json::object o;
    // A phone that getClearPhoneNumber yields nothing for is sent as an empty string.
    o["phone"] = text(getClearPhoneNumber(p.phone).value_or(QString()));
    o["full_name"] = text(p.getFullName());
    // name_lat is the one subject key that is left out entirely when its value is empty.
    if (!p.surnameAndNameAsInThePassport.isEmpty()) o["name_lat"] = text(p.surnameAndNameAsInThePassport);
    // Residency follows the trip region, not anything in the policyholder step.
    o["resident"] = draft.inRussia ? "Y" : "N";
    // doc_type is empty when the step is absent, rather than the name of the default document
    // kind.
    o["doc_type"] = text(insured ? enumName(p.docType) : QString());
    o["birthday"] = text(p.birthDate);
    o["sex"] = text(code(p.gender));
    o["product"] = text(enumName(draft.productType));
    o["doc_series"] = text(p.series);
    o["doc_number"] = text(p.number);
    o["doc_date"] = text(p.dateOfIssue);
    // address_country comes from the address chosen in the address sub-step; if none is chosen it
    // is an empty string.
    const auto address = p.productEnteringAnAddressState.selectedAddress();
    o["address_country"] = text(address ? address->country : QString());
    o["doc_issued_code"] = text(p.departmentCod);
    o["doc_issued_by"] = text(p.issuedBy);
    return o;
}

json::object ProductRequestCalcModel::agrCalc(const std::optional<QString>& subjId) const {
    json::object o;
    if (subjId && !subjId->isEmpty()) o["subject_id"] = text(*subjId);
    putTrip(o, draft);
    o["currency"] = text(currency(draft));
    json::array ids;
    // Here the ids are JSON integers, unlike the strings sent in the pre-calculation body.
    for (const auto& c : countries(draft)) ids.push_back(std::int64_t(c.id));
    o["countries"] = std::move(ids);
    json::array persons;
    if (draft.productTravelersState) {
        for (const auto& t : draft.productTravelersState->travelers) {
            json::object person;
            // Outer blanks are trimmed from the names, and travellers are sent in list order.
            person["insuredsFullName"] = text(t.fullName.trimmed());
            person["insuredsBirthDate"] = text(t.birthDate);
            person["insuredsGender"] = text(code(t.gender));
            persons.push_back(std::move(person));
        }
    }
    o["add_person"] = std::move(persons);
    o["mission_travel"] = text(missionTravel(draft));
    putRisks(o, draft);
    return o;
}

json::object ProductRequestConfirmModel::call() const {
    const auto& price = draft.productPreliminaryPriceState;
    json::object o;
    o["product"] = text(product());
    // Without a preliminary price, both contract_id and type_pay go out empty.
    o["contract_id"] = text(price ? price->calc.contractId : QString());
    o["type_pay"] = text(price ? enumName(price->paymentType) : QString());
    o["email"] = text(draft.productInsuredState ? draft.productInsuredState->email : QString());
    // The key is present only when a code was given.
    if (emailValidCode) o["email_valid_code"] = text(*emailValidCode);
    return o;
}
