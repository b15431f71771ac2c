/*
 * Implements the edits of the shared mortgage record and the managers' calculation request. Every
 * edit goes through change, which copies the current state, edits the copy and emits it whole.
 * Listeners therefore always receive a complete new state, never a half-edited one. clear and
 * replaceState emit a state directly. getFeedbackEntity only reads the state.
 */
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"

#include "foundation/localization/localization.h"

namespace {
// The request carries booleans as the words true and false, not as JSON booleans.
QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// The text a gender carries in requests to the managers.
QString genderText(GenderType g) {
    // Every gender other than male or female, including none, is sent as the text none.
    switch (g) {
    case GenderType::male: return QStringLiteral("мужской");
    case GenderType::female: return QStringLiteral("женский");
    default: return QStringLiteral("none");
    }
}
} // namespace

// The lambda runs inside change before change returns, so the captured value still exists when it
// is moved into the copy.
void MortgageCommonDataCubit::setBank(std::optional<BankEntity> value) {
    change([&](MortgageCommonDataState& s) { s.bank = std::move(value); });
}
void MortgageCommonDataCubit::setCity(std::optional<CityEntity> value) {
    change([&](MortgageCommonDataState& s) { s.city = std::move(value); });
}
void MortgageCommonDataCubit::setLoanAgreement(std::optional<LoanAgreementEntity> value) {
    change([&](MortgageCommonDataState& s) { s.loanAgreement = std::move(value); });
}
void MortgageCommonDataCubit::setTitleInsurance(std::optional<TitleInsuranceEntity> value) {
    change([&](MortgageCommonDataState& s) { s.titleInsurance = std::move(value); });
}
void MortgageCommonDataCubit::setContactInfo(std::optional<ContactDataEntity> value) {
    change([&](MortgageCommonDataState& s) { s.contactInfo = std::move(value); });
}
void MortgageCommonDataCubit::setRegistrationData(std::optional<RegistrationDataEntity> value) {
    change([&](MortgageCommonDataState& s) { s.registrationData = std::move(value); });
}
void MortgageCommonDataCubit::setPersonalInfo(std::optional<MortgagePersonalInfoEntity> value) {
    change([&](MortgageCommonDataState& s) { s.personalInfo = std::move(value); });
}
void MortgageCommonDataCubit::setSubjId(std::optional<QString> value) {
    change([&](MortgageCommonDataState& s) { s.subjId = std::move(value); });
}
void MortgageCommonDataCubit::setHealthInsurance(std::optional<HealthInsuranceEntity> value) {
    change([&](MortgageCommonDataState& s) { s.healthInsurance = std::move(value); });
}
void MortgageCommonDataCubit::setPropertyInsurance(std::optional<PropertyInsuranceEntity> value) {
    change([&](MortgageCommonDataState& s) { s.propertyInsurance = std::move(value); });
}

void MortgageCommonDataCubit::updateHealthInsurance(const HealthInsuranceUpdate& u) {
    change([&](MortgageCommonDataState& s) {
        // With no record yet, one is built from the update alone. Unset optional members stay
        // absent, and unset required members take the entity's own defaults. For example, an
        // update carrying only weight "70" gives empty height and birth date, gender none and no
        // danger activity.
        if (!s.healthInsurance) {
            HealthInsuranceEntity h;
            h.bloodPressure = u.bloodPressure.valueOrNone();
            h.coborrower = u.coborrower.valueOrNone();
            h.weight = u.weight.valueOr(QString());
            h.height = u.height.valueOr(QString());
            h.birthDate = u.birthDate.valueOr(QString());
            h.gender = u.gender.valueOr(GenderType::none);
            h.dangerActivity = u.dangerActivity.valueOr(false);
            s.healthInsurance = std::move(h);
            // Returning here skips the merge below, which would only apply the same values a
            // second time.
            return;
        }
        // With a record, each member applies its change to the matching field. kid is not part of
        // the update, so it keeps its value.
        HealthInsuranceEntity& h = *s.healthInsurance;
        u.birthDate.applyTo(h.birthDate);
        u.bloodPressure.applyTo(h.bloodPressure);
        u.coborrower.applyTo(h.coborrower);
        u.dangerActivity.applyTo(h.dangerActivity);
        u.gender.applyTo(h.gender);
        u.height.applyTo(h.height);
        u.weight.applyTo(h.weight);
    });
}

void MortgageCommonDataCubit::setHealthKid(const QString& kid) {
    change([&](MortgageCommonDataState& s) {
        // Without a health record the kid is dropped and no record is created for it.
        if (s.healthInsurance) s.healthInsurance->kid = kid;
    });
}

void MortgageCommonDataCubit::updatePropertyInsurance(const PropertyInsuranceUpdate& u) {
    change([&](MortgageCommonDataState& s) {
        // questions are not part of the update. A record created here has none, and a merge leaves
        // the stored list as it was.
        if (!s.propertyInsurance) {
            PropertyInsuranceEntity p;
            p.area = u.area.valueOrNone();
            p.type = u.type.valueOr(PropertyType::flat);
            p.tariffType = u.tariffType.valueOr(TariffType::constructive);
            p.hasWoodenElements = u.hasWoodenElements.valueOr(false);
            p.needToInsureFinishing = u.needToInsureFinishing.valueOr(false);
            p.buildYearBefore1981 = u.buildYearBefore1981.valueOrNone();
            p.cladrAddress = u.cladrAddress.valueOrNone();
            p.yearOfBuilding = u.yearOfBuilding.valueOrNone();
            p.cladr = u.cladr.valueOrNone();
            p.egrn = u.egrn.valueOrNone();
            // The addresses given with the first merge are kept, not dropped.
            p.cladrAddressEntity = u.cladrAddressEntity.valueOrNone();
            p.egrnAddressEntity = u.egrnAddressEntity.valueOrNone();
            s.propertyInsurance = std::move(p);
            return;
        }
        PropertyInsuranceEntity& p = *s.propertyInsurance;
        u.area.applyTo(p.area);
        u.buildYearBefore1981.applyTo(p.buildYearBefore1981);
        u.cladr.applyTo(p.cladr);
        u.cladrAddress.applyTo(p.cladrAddress);
        u.cladrAddressEntity.applyTo(p.cladrAddressEntity);
        u.egrn.applyTo(p.egrn);
        u.egrnAddressEntity.applyTo(p.egrnAddressEntity);
        u.hasWoodenElements.applyTo(p.hasWoodenElements);
        u.needToInsureFinishing.applyTo(p.needToInsureFinishing);
        u.tariffType.applyTo(p.tariffType);
        u.type.applyTo(p.type);
        u.yearOfBuilding.applyTo(p.yearOfBuilding);
    });
}

// Emitting a default state makes every field absent in a single emission.
void MortgageCommonDataCubit::clear() { emitState(MortgageCommonDataState{}); }

// The draft's copy is emitted as it is, with no merge into the current state.
void MortgageCommonDataCubit::replaceState(MortgageCommonDataState next) { emitState(std::move(next)); }

MortgageCalculatorFeedbackFormEntity MortgageCommonDataCubit::getFeedbackEntity(const QString& email,
                                                                                const QString& fullName,
                                                                                const QString& phone,
                                                                                const std::optional<QString>& comment) const {
    const MortgageCommonDataState& s = state();
    MortgageCalculatorFeedbackFormEntity f;
    f.theme = QStringLiteral("Рассчитать стоимость");
    f.type = QStringLiteral("Ипотека");
    f.valid = QStringLiteral("Нет");
    f.name = fullName;
    f.phone = phone;
    f.mail = email;
    f.text = comment;
    // city gets the city's name, while cityOfTheAgreement gets the stored KLADR code.
    if (s.city) f.city = s.city->name;
    if (s.loanAgreement) {
        f.cityOfTheAgreement = s.loanAgreement->areementCity;
        f.ipotekPercent = s.loanAgreement->interestRate;
        f.loanBalance = s.loanAgreement->loanAmount;
    }
    // For a case with health and property records but no title, these give true, true and false.
    f.insuranceNs = boolText(s.healthInsurance.has_value());
    f.insuranceIpotek = boolText(s.propertyInsurance.has_value());
    f.insuranceTitle = boolText(s.titleInsurance.has_value());
    if (s.titleInsurance) f.countDeals = s.titleInsurance->numberOfTransactions;
    if (s.healthInsurance) {
        const HealthInsuranceEntity& h = *s.healthInsurance;
        f.personDangerActivity = boolText(h.dangerActivity);
        f.sex = genderText(h.gender);
        f.birthdate = h.birthDate;
        f.heigth = h.height;
        f.weight = h.weight;
        // Without a co-borrower, the co-borrower fields and the share of participation stay absent
        // and are sent as null.
        if (h.coborrower) {
            const CoborrowerEntity& c = *h.coborrower;
            f.coborrowSex = genderText(c.gender);
            f.coborrowBirthday = c.birthdate;
            f.coborrowHeight = c.height;
            f.coborrowWeight = c.weight;
            f.coborrowDangerActivity = boolText(c.dangerActivity);
            f.percentageOfParticipation = c.percentage;
        }
    }
    if (s.bank) f.bankCreditor = s.bank->name;
    if (s.propertyInsurance) {
        // For a finishing tariff this gives "TariffType.finishing".
        f.tariffType = QStringLiteral("TariffType.") + enumName(s.propertyInsurance->tariffType);
        // Lower case but the first letter.
        QString type = Localization::instance().text(enumName(s.propertyInsurance->type)).toLower();
        // Unlike displayText, the rest of the text is lowered first. The check keeps an empty
        // translation from being indexed.
        if (!type.isEmpty()) type[0] = type[0].toUpper();
        f.propertyType = type;
    }
    return f;
}
