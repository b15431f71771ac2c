/*
 * Derives the kind of mortgage and the one-line summaries shown for a case from the shared record.
 * Every method here only reads the state.
 */
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_state.h"

#include "foundation/localization/localization.h"

namespace {
const QString kDot = QStringLiteral(" • ");
}

MortgageType MortgageCommonDataState::mortgageType() const {
    // The combined case has to be checked first, because each single check would also match it.
    if (healthInsurance && propertyInsurance) return MortgageType::stuffAndHealth;
    if (healthInsurance) return MortgageType::health;
    if (propertyInsurance) return MortgageType::stuff;
    return MortgageType::unkown;
}

QString MortgageCommonDataState::mortgageTypeCaption() const {
    // unkown falls to the default and so also gets the combined caption.
    switch (mortgageType()) {
    case MortgageType::health: return QStringLiteral("Жизнь/здоровье");
    case MortgageType::stuff: return QStringLiteral("Имущество");
    default: return QStringLiteral("Жизнь/здоровье и Имущество");
    }
}

QString MortgageCommonDataState::bankInfo() const {
    const QString cityName = city ? city->name : QString();
    const QString bankName = bank ? bank->name : QString();
    // A missing city or bank leaves an empty part. A case with only a loan of 1 500 000 reads " •
    // • 1 500 000".
    const QString amount = loanAgreement ? loanAgreement->loanAmount : QStringLiteral("0");
    return cityName + kDot + bankName + kDot + amount;
}

QString MortgageCommonDataState::healthInfo() const {
    if (!healthInsurance) return {};
    const HealthInsuranceEntity& h = *healthInsurance;
    QString sex;
    // For any other gender, sex stays empty and the text ends with the separator after the weight.
    if (h.gender == GenderType::male) sex = Localization::instance().text(QStringLiteral("man"));
    else if (h.gender == GenderType::female) sex = Localization::instance().text(QStringLiteral("women"));
    return h.birthDate + kDot + h.height + QStringLiteral(" см • ") + h.weight + QStringLiteral(" кг • ") + sex;
}

QString MortgageCommonDataState::personInfo() const {
    if (!personalInfo) return {};
    const MortgagePersonalInfoEntity& p = *personalInfo;
    return p.lastName + QLatin1Char(' ') + p.firstName + kDot + p.birthDate + kDot + p.series + QLatin1Char(' ') + p.number;
}

QString MortgageCommonDataState::registrationDate() const {
    if (!registrationData) return {};
    return QStringLiteral("с ") + registrationData->startOfPolicy + QStringLiteral(" по ") + registrationData->endOfPolicy;
}
