#pragma once
// The calculator page's working values, owned by the page: read once from the shared mortgage data
// when the page opens, changed by the fields, written back only by "calc". Which fields show
// follows the chosen bank's flags; the checks and the calculate sequence live here, so the page's
// QML only shows and reports.

#include "libs/base/clock.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

struct CalculatorValues {
    std::optional<BankEntity> bank;
    std::optional<CityEntity> city;
    std::optional<QString> loanAmount;
    std::optional<QString> interestRate;
    bool unknownInterestRate = false;
    std::optional<QString> agreementDate;
    std::optional<CityEntity> agreementCity;
    // One mark: the date and the agreement city go, and neither is checked.
    bool agreementNotConcluded = false;
    bool healthChosen = false;
    bool propertyChosen = false;
    bool titleChosen = false;
    std::optional<QString> birthDate;
    std::optional<QString> height;
    std::optional<QString> weight;
    GenderType gender = GenderType::none;
    bool dangerActivity = false;
    bool coborrowerInsured = false;
    std::optional<QString> coborrowerBirthDate;
    std::optional<QString> coborrowerPercentage;
    std::optional<QString> coborrowerHeight;
    std::optional<QString> coborrowerWeight;
    GenderType coborrowerGender = GenderType::none;
    bool coborrowerDangerActivity = false;
    std::optional<PropertyType> propertyType;
    bool woodenElements = false;
    bool insureFinishing = false;
    bool builtBefore1981 = false;
    std::optional<QString> numberOfTransactions;
    bool operator==(const CalculatorValues&) const = default;

    // The start of a fresh page: what the shared data holds.
    static CalculatorValues from(const MortgageCommonDataState& state);
};

class CalculatorForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the calculator page")
public:
    // The checked fields of the page.
    enum Field {
        Bank, City, LoanAmount, InterestRate, AgreementDate, AgreementCity,
        BirthDate, Height, Weight,
        CoborrowerBirthDate, CoborrowerPercentage, CoborrowerHeight, CoborrowerWeight,
        NumberOfTransactions,
    };
    Q_ENUM(Field)

    // `onTop`: whether the page is the top page (banners show only then); `openResults` pushes
    // the results page.
    CalculatorForm(MortgageCommonDataCubit& data, InsurancePrecalculationCubit& precalculation,
                   QuestionsListCubit* questions, MortgageDraftCubit& drafts, std::function<void()> openResults,
                   std::function<bool()> onTop = {}, const Clock& clock = Clock::system(), QObject* parent = nullptr);

    const CalculatorValues& values() const { return m_values; }
    // Every change of a working value goes through here.
    void change(const std::function<void(CalculatorValues&)>& edit);

    void pickBank(const BankEntity& bank);
    void pickCity(const CityEntity& city);
    void pickAgreementCity(const CityEntity& city);
    void setUnknownInterestRate(bool on);
    void setAgreementNotConcluded(bool on);
    // The townhouse tick of a house: the type becomes townhouse, and house again when cleared.
    void setTownhouse(bool on);

    // Bank flags (all off without a bank).
    bool showPercentBlock() const;
    bool showDate() const;
    bool showCityOfTheAgreement() const;
    bool showTitle() const;
    bool showCoborrower() const;
    bool showDangerActivity() const;
    bool showWoodenElements() const;
    bool showInsureFinishing() const;
    bool showBuiltBefore1981() const;
    bool showTownhouse() const;

    // The message under a field, empty when it passes or is not shown.
    QString errorOf(Field field) const;
    bool isShown(Field field) const;
    // The fields that fail, in page order.
    QList<Field> invalidFields() const;

    // The whole "calc" sequence; true when it went on to the results page.
    QCoro::Task<bool> calculate();
    bool busy() const { return m_busy; }
    // Editing from the check of data: "calc" stores the draft with its own last page, not the
    // calculator's (the purchase resumes where it was).
    void setKeepsDraftPage(bool keeps) { m_keepsDraftPage = keeps; }

signals:
    void valuesChanged();
    void busyChanged();
    // A top error banner: a check that stopped "calc", or a failed pre-calculation (once per run).
    void errorBanner(const QString& message);
    // "calc" met a field that fails: every shown field shows its message now.
    void showFieldErrors();

private:
    QString textOf(Field field) const;
    void write();

    QPointer<MortgageCommonDataCubit> m_data;
    QPointer<InsurancePrecalculationCubit> m_precalculation;
    QPointer<QuestionsListCubit> m_questions;
    QPointer<MortgageDraftCubit> m_drafts;
    std::function<void()> m_openResults;
    std::function<bool()> m_onTop;
    const Clock& m_clock;
    CalculatorValues m_values;
    bool m_busy = false;
    bool m_keepsDraftPage = false;
};
