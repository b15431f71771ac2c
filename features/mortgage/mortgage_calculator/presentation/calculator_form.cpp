/*
 * Backs the calculator page. It starts from the stored common data and keeps every edit in its own
 * CalculatorValues until calculate. Which fields show and which checks apply follow the chosen
 * bank's flags and the insurance switches. calculate validates, writes the values back into the
 * common data holder, and runs the health, property and title pre-calculations one after another.
 * After that, on success, it saves the draft and opens the results.
 */
#include "features/mortgage/mortgage_calculator/presentation/calculator_form.h"

#include "foundation/localization/localization.h"
#include "features/mortgage/presentation/mortgage_field_checks.h"

namespace {
using namespace MortgageCalculatorChecks;
} // namespace

// Insurance parts that are absent from the state leave the CalculatorValues defaults in place.
CalculatorValues CalculatorValues::from(const MortgageCommonDataState& s) {
    CalculatorValues v;
    v.bank = s.bank;
    v.city = s.city;
    // Only the amount is taken from a stored agreement. The rate, the agreement date and the
    // agreement city start at their defaults.
    if (s.loanAgreement) v.loanAmount = s.loanAgreement->loanAmount;
    v.healthChosen = s.healthInsurance.has_value();
    v.propertyChosen = s.propertyInsurance.has_value();
    v.titleChosen = s.titleInsurance.has_value();
    // Every control shows the value "calc" will write: what is stored, until it is changed.
    if (const auto& h = s.healthInsurance) {
        v.birthDate = h->birthDate;
        v.height = h->height;
        v.weight = h->weight;
        v.gender = h->gender;
        v.dangerActivity = h->dangerActivity;
        if (const auto& c = h->coborrower) {
            v.coborrowerInsured = true;
            v.coborrowerBirthDate = c->birthdate;
            v.coborrowerPercentage = c->percentage;
            v.coborrowerHeight = c->height;
            v.coborrowerWeight = c->weight;
            v.coborrowerGender = c->gender;
            v.coborrowerDangerActivity = c->dangerActivity;
        }
    }
    if (const auto& p = s.propertyInsurance) {
        v.propertyType = p->type;
        v.woodenElements = p->hasWoodenElements;
        v.insureFinishing = p->needToInsureFinishing;
        // A missing build-year flag counts as not built before 1981.
        v.builtBefore1981 = p->buildYearBefore1981.value_or(false);
    }
    if (s.titleInsurance) v.numberOfTransactions = s.titleInsurance->numberOfTransactions;
    return v;
}

// The values are copied from the holder once, here. Later changes to the holder do not reach the
// form. questions may be null; calculate then sends empty question lists.
CalculatorForm::CalculatorForm(MortgageCommonDataCubit& data, InsurancePrecalculationCubit& precalculation,
                               QuestionsListCubit* questions, MortgageDraftCubit& drafts,
                               std::function<void()> openResults, std::function<bool()> onTop, const Clock& clock,
                               QObject* parent)
    : QObject(parent), m_data(&data), m_precalculation(&precalculation), m_questions(questions), m_drafts(&drafts),
      m_openResults(std::move(openResults)), m_onTop(std::move(onTop)), m_clock(clock),
      m_values(CalculatorValues::from(data.state())) {}

// Every edit goes through this copy-and-compare, so valuesChanged fires only when some value
// really differs.
void CalculatorForm::change(const std::function<void(CalculatorValues&)>& edit) {
    CalculatorValues next = m_values;
    edit(next);
    if (next == m_values) return;
    m_values = std::move(next);
    emit valuesChanged();
}

void CalculatorForm::pickBank(const BankEntity& bank) { change([&](CalculatorValues& v) { v.bank = bank; }); }
void CalculatorForm::pickCity(const CityEntity& city) { change([&](CalculatorValues& v) { v.city = city; }); }
void CalculatorForm::pickAgreementCity(const CityEntity& city) {
    if (m_values.agreementNotConcluded) return; // the field takes no taps then
    change([&](CalculatorValues& v) { v.agreementCity = city; });
}

// Switching the unknown rate on drops a typed rate. Switching it off again does not bring the rate
// back.
void CalculatorForm::setUnknownInterestRate(bool on) {
    change([&](CalculatorValues& v) {
        v.unknownInterestRate = on;
        if (on) v.interestRate.reset();
    });
}

// Switching on drops the date and the agreement city. Switching off leaves them empty.
void CalculatorForm::setAgreementNotConcluded(bool on) {
    change([&](CalculatorValues& v) {
        v.agreementNotConcluded = on;
        if (on) {
            v.agreementDate.reset();
            v.agreementCity.reset();
        }
    });
}

// Turning the switch off always sets a house, whatever type was held before.
void CalculatorForm::setTownhouse(bool on) {
    change([&](CalculatorValues& v) { v.propertyType = on ? PropertyType::townhouse : PropertyType::house; });
}

namespace {
// With no bank picked, every bank flag reads false.
bool flag(const std::optional<BankEntity>& bank, qint64 BankEntity::*f) { return bank && flagOn((*bank).*f); }
} // namespace

bool CalculatorForm::showPercentBlock() const { return flag(m_values.bank, &BankEntity::showPercentBlock); }
bool CalculatorForm::showDate() const { return flag(m_values.bank, &BankEntity::showDate); }
bool CalculatorForm::showCityOfTheAgreement() const { return flag(m_values.bank, &BankEntity::showCityOfTheAgreement); }
bool CalculatorForm::showTitle() const { return flag(m_values.bank, &BankEntity::showTitle); }
bool CalculatorForm::showCoborrower() const { return flag(m_values.bank, &BankEntity::showInsuranceCoborrower); }
bool CalculatorForm::showDangerActivity() const { return flag(m_values.bank, &BankEntity::showPersonDangerActivity); }
bool CalculatorForm::showWoodenElements() const { return flag(m_values.bank, &BankEntity::showIsWoodElements); }
bool CalculatorForm::showInsureFinishing() const { return flag(m_values.bank, &BankEntity::showInsFinishing); }
// Even when the bank asks for it, this box only appears for a flat.
bool CalculatorForm::showBuiltBefore1981() const {
    return flag(m_values.bank, &BankEntity::showBuildYearBefore1981) && m_values.propertyType == PropertyType::flat;
}
// The switch only appears while the type is a house or a townhouse.
bool CalculatorForm::showTownhouse() const {
    return flag(m_values.bank, &BankEntity::showTownhouse)
        && (m_values.propertyType == PropertyType::house || m_values.propertyType == PropertyType::townhouse);
}

bool CalculatorForm::isShown(Field field) const {
    const CalculatorValues& v = m_values;
    switch (field) {
    case Bank: case City: case LoanAmount: return true;
    case InterestRate: return showPercentBlock();
    case AgreementDate: return showDate();
    case AgreementCity: return showCityOfTheAgreement();
    // The borrower's health fields follow the health choice alone, with no bank flag.
    case BirthDate: case Height: case Weight: return v.healthChosen;
    // The co-borrower form stays while its switch is on, even under a bank that offers none.
    case CoborrowerBirthDate: case CoborrowerPercentage: case CoborrowerHeight: case CoborrowerWeight:
        return v.healthChosen && v.coborrowerInsured;
    // Transactions need both the title choice and a bank that offers title.
    case NumberOfTransactions: return v.titleChosen && showTitle();
    }
    // Only reached for a value outside the cases above.
    return false;
}

// Unset values read as empty text.
QString CalculatorForm::textOf(Field field) const {
    const CalculatorValues& v = m_values;
    auto text = [](const std::optional<QString>& t) { return t.value_or(QString()); };
    switch (field) {
    case Bank: return v.bank ? v.bank->name : QString();
    case City: return v.city ? v.city->name : QString();
    case LoanAmount: return text(v.loanAmount);
    case InterestRate: return text(v.interestRate);
    case AgreementDate: return text(v.agreementDate);
    case AgreementCity: return v.agreementCity ? v.agreementCity->name : QString();
    case BirthDate: return text(v.birthDate);
    case Height: return text(v.height);
    case Weight: return text(v.weight);
    case CoborrowerBirthDate: return text(v.coborrowerBirthDate);
    case CoborrowerPercentage: return text(v.coborrowerPercentage);
    case CoborrowerHeight: return text(v.coborrowerHeight);
    case CoborrowerWeight: return text(v.coborrowerWeight);
    case NumberOfTransactions: return text(v.numberOfTransactions);
    }
    return {};
}

QString CalculatorForm::errorOf(Field field) const {
    // A hidden field never shows an error, so a value left in a hidden field cannot block
    // calculate.
    if (!isShown(field)) return {};
    FieldValidatorPtr checks;
    switch (field) {
    // Each case for which isShown can answer true sets checks below, so validate always gets a
    // checker.
    case Bank: case City: case LoanAmount: case NumberOfTransactions: checks = required(); break;
    case InterestRate:
        if (m_values.unknownInterestRate) return {};
        checks = percent();
        break;
    case AgreementDate:
        if (m_values.agreementNotConcluded) return {};
        checks = agreementDate();
        break;
    case AgreementCity:
        if (m_values.agreementNotConcluded) return {};
        checks = required();
        break;
    // Birth dates are checked against the injected clock, not the system time, so tests can fix
    // "today".
    case BirthDate: case CoborrowerBirthDate: checks = birthDate(m_clock); break;
    case Height: case CoborrowerHeight: checks = height(); break;
    case Weight: case CoborrowerWeight: checks = weight(); break;
    case CoborrowerPercentage: checks = percent(); break;
    }
    const auto failed = checks->validate(textOf(field));
    return failed ? failed->text : QString();
}

// Collects the failing fields in enum order, from Bank up to NumberOfTransactions.
QList<CalculatorForm::Field> CalculatorForm::invalidFields() const {
    QList<Field> out;
    for (int f = Bank; f <= NumberOfTransactions; ++f)
        if (!errorOf(Field(f)).isEmpty()) out << Field(f);
    return out;
}

void CalculatorForm::write() {
    const CalculatorValues& v = m_values;
    MortgageCommonDataCubit& data = *m_data;
    // An unchosen insurance is cleared from the holder rather than left as it was.
    if (v.healthChosen) {
        HealthInsuranceUpdate u;
        u.birthDate = FieldChange<QString>::ifGiven(v.birthDate);
        u.weight = FieldChange<QString>::ifGiven(v.weight);
        u.height = FieldChange<QString>::ifGiven(v.height);
        u.gender = v.gender;
        u.dangerActivity = v.dangerActivity;
        if (v.coborrowerInsured) {
            // Co-borrower values that were never typed are written as empty strings.
            u.coborrower = CoborrowerEntity{v.coborrowerBirthDate.value_or(QString()), v.coborrowerPercentage.value_or(QString()),
                                            v.coborrowerHeight.value_or(QString()), v.coborrowerWeight.value_or(QString()),
                                            v.coborrowerDangerActivity, v.coborrowerGender};
        } else {
            // The switch is off: a co-borrower of an earlier calculation goes.
            u.coborrower = FieldChange<CoborrowerEntity>::cleared();
        }
        data.updateHealthInsurance(u);
    } else {
        data.setHealthInsurance(std::nullopt);
    }
    if (v.propertyChosen) {
        PropertyInsuranceUpdate u;
        u.hasWoodenElements = v.woodenElements;
        u.type = FieldChange<PropertyType>::ifGiven(v.propertyType);
        u.buildYearBefore1981 = v.builtBefore1981;
        u.needToInsureFinishing = v.insureFinishing;
        // The tariff follows the finishing switch: finishing when on, constructive when off.
        u.tariffType = v.insureFinishing ? TariffType::finishing : TariffType::constructive;
        data.updatePropertyInsurance(u);
    } else {
        data.setPropertyInsurance(std::nullopt);
    }
    data.setBank(v.bank);
    data.setCity(v.city);
    // A title chosen under a bank that does not offer it is not written.
    const bool title = v.titleChosen && showTitle();
    // An untouched transactions field writes an empty number.
    data.setTitleInsurance(title ? std::optional(TitleInsuranceEntity{v.numberOfTransactions.value_or(QString())})
                                 : std::nullopt);
    // Only what the bank asks for is written: a rate typed under an earlier bank does not stay.
    LoanAgreementEntity loan;
    loan.loanAmount = v.loanAmount.value_or(QString());
    if (showPercentBlock() && !v.unknownInterestRate) loan.interestRate = v.interestRate;
    if (showDate() && !v.agreementNotConcluded) loan.agreementDate = v.agreementDate;
    // The agreement city is stored by its kladr code, not by its name.
    if (showCityOfTheAgreement() && !v.agreementNotConcluded && v.agreementCity) loan.areementCity = v.agreementCity->kladr;
    // Both flags are taken from what was written, not from the switches. For example, a bank that
    // hides the date block leaves agreementDate unset, so agreementNotConcluded is written as
    // true.
    loan.unknownInterestRate = !loan.interestRate;
    loan.agreementNotConcluded = !loan.agreementDate;
    data.setLoanAgreement(loan);
}

QCoro::Task<bool> CalculatorForm::calculate() {
    // A press while busy, or after a holder is gone, returns false with no banner.
    if (m_busy || !m_data || !m_precalculation || !m_drafts) co_return false;
    const CalculatorValues& v = m_values;
    const bool valid = invalidFields().isEmpty();
    const bool anyChosen = v.healthChosen || v.propertyChosen || v.titleChosen;
    const bool genderGiven = !v.healthChosen
        || (v.gender != GenderType::none && (!v.coborrowerInsured || v.coborrowerGender != GenderType::none));
    const bool typeGiven = !v.propertyChosen || v.propertyType.has_value();
    // Field errors are shown even when the banner that follows is about the missing insurance
    // choice. The order is: nothing chosen, then invalid fields (no banner), then gender, then
    // property type.
    if (!valid) emit showFieldErrors();
    if (!anyChosen) {
        emit errorBanner(translate(QStringLiteral("necessary_to_specify_what_to_insure")));
        co_return false;
    }
    if (!valid) co_return false;
    if (!genderGiven) {
        emit errorBanner(translate(QStringLiteral("necessary_to_specify_the_gender")));
        co_return false;
    }
    if (!typeGiven) {
        // A missing property type reuses the nothing-to-insure message.
        emit errorBanner(translate(QStringLiteral("necessary_to_specify_what_to_insure")));
        co_return false;
    }

    // The write comes first, so the state read below already holds this press's values.
    write();
    QPointer<CalculatorForm> self(this);
    m_busy = true;
    emit busyChanged();
    InsurancePrecalculationCubit& pre = *m_precalculation;
    // Old results are cleared so that the error check below sees only this press's requests.
    pre.clear();
    // One copy of the state feeds all three requests, so they agree on bank, city and sum.
    const MortgageCommonDataState s = m_data->state();
    // No bank sends id 0, no city sends an empty kladr, and no agreement sends the sum "0".
    const qint64 bankId = s.bank ? s.bank->aisId : 0;
    const QString kladr = s.city ? s.city->kladr : QString();
    const QString sum = s.loanAgreement ? s.loanAgreement->loanAmount : QStringLiteral("0");
    const LoanAgreementValues loan = LoanAgreementValues::of(s.loanAgreement);
    const QList<MortgageQuestionEntity> healthQuestions = m_questions ? m_questions->healthQuestions() : QList<MortgageQuestionEntity>{};
    const QList<MortgageQuestionEntity> propertyQuestions =
        m_questions ? m_questions->propertyQuestions() : QList<MortgageQuestionEntity>{};

    // The holder is app-wide: it outlives the page, which may go while a request runs. A page that
    // went (the customer left) asks for nothing more.
    QPointer<InsurancePrecalculationCubit> holder(&pre);
    // The requests run one after another, each one awaited before the next starts.
    auto health = pre.fetchHealthInsurancePrecalculation(s.healthInsurance, bankId, kladr, sum, healthQuestions, loan);
    co_await health;
    // The form was destroyed during the await, so no member, not even m_busy, may be touched.
    if (!self) co_return false;
    // If the holder is gone, the remaining requests are skipped.
    if (holder) {
        auto property = holder->fetchPropertyInsurancePrecalculation(s.propertyInsurance, bankId, kladr, sum,
                                                                     propertyQuestions, loan);
        co_await property;
        if (!self) co_return false;
    }
    if (holder) {
        auto title = holder->fetchTitleInsurancePrecalculation(s.titleInsurance, bankId, kladr, sum, loan);
        co_await title;
        if (!self) co_return false;
    }
    // Busy is cleared before the outcome checks, so a failed press leaves the button usable again.
    m_busy = false;
    emit busyChanged();
    // A holder lost during the requests ends the press with false and no banner.
    if (!m_precalculation || !m_data || !m_drafts) co_return false;

    if (const auto error = m_precalculation->state().error()) {
        // One banner for this press, and only where the user sees the page.
        if (!m_onTop || m_onTop()) emit errorBanner(error->message);
        co_return false;
    }
    // With m_keepsDraftPage set, the draft keeps the page it already recorded, or the calculator
    // when none is recorded. Otherwise the calculator page is saved.
    const MortgageFormPages page = m_keepsDraftPage
        ? m_drafts->getCurrentDraft().lastPage.value_or(MortgageFormPages::calculator)
        : MortgageFormPages::calculator;
    // The draft is saved from the holder's state after the write, so it matches what was
    // calculated.
    m_drafts->updateCurrentDraft(m_data->state(), page);
    if (m_openResults) m_openResults();
    co_return true;
}

#include "moc_calculator_form.cpp"
