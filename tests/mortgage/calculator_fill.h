/*
 * Fills a calculator form with a complete life-and-health case: it picks the sample bank and city,
 * sets the loan, rate, date and insured person's details, then picks the agreement city.
 */
#pragma once
// The calculator's form filled with everything a life-and-health calculation needs.

#include "features/mortgage/mortgage_calculator/presentation/calculator_form.h"
#include "tests/mortgage/mortgage_samples.h"

namespace mortgage_samples {

inline void fillHealthCalculation(CalculatorForm& form) {
    form.pickBank(bank());
    form.pickCity(city());
    // The lambda edits the form's values through a reference, so every plain field is set in this
    // single change call.
    form.change([](CalculatorValues& v) {
        v.loanAmount = QStringLiteral("3 500 000");
        v.interestRate = QStringLiteral("7.5");
        v.agreementDate = QStringLiteral("01.02.2023");
        v.healthChosen = true;
        v.birthDate = QStringLiteral("15.06.1985");
        v.height = QStringLiteral("180");
        v.weight = QStringLiteral("80");
        v.gender = GenderType::male;
    });
    // The agreement city is picked on its own as a name-and-code pair rather than through the
    // values above.
    form.pickAgreementCity({QStringLiteral("Москва"), QStringLiteral("7700000000000")});
}

} // namespace mortgage_samples
