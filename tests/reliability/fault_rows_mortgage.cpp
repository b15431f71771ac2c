// Mortgage: the calculator's pickers, questionnaires, prices and calculation request, and the
// purchase's registration, contract prices and confirmation.

#include "features/mortgage/data/mortgage_contract_dtos.h"
#include "features/mortgage/data/mortgage_repository.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"
#include "features/mortgage/mortgage_calculator/domain/feedback_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_list_cubits.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/reliability/fault_rows.h"
#include "tests/reliability/recognisable_person.h"
#include "tests/support/wait_for_task.h"

namespace reliability {
namespace {
// Lists the fault rows of the mortgage flow: the bank and city pickers, two questionnaires, three
// price pre-calculations, the feedback request, the subject registration, the two contract
// calculations and the payment confirmation, which appears twice. Most rows build a cubit over a
// NetMortageCalc made on env.dio() by this helper; the contract rows use
// MortgageNetworkRepository, and the payment rows a MortgageCheckSide whose page first runs the
// calculation and picks a method before the faulted confirm call. Shared helpers turn a cubit's
// state into the FaultView of busy, error and data, and shared texts say where each failure is
// expected to show.
std::shared_ptr<NetMortageCalc> calculator(FaultEnv& env) { return std::make_shared<NetMortageCalc>(env.dio()); }

// The pre-calculation of one kind: its snapshot holds its result or its error.
FaultProbe precalculationProbe(FaultEnv& env, InsurancePrecalculationState::Snapshot InsurancePrecalculationState::*kind,
                               std::function<QCoro::Task<>(InsurancePrecalculationCubit&)> run) {
    // A new cubit and calculator for each probe, so no earlier result carries over.
    auto holder = std::make_shared<InsurancePrecalculationCubit>(calculator(env));
    return holderProbe<InsurancePrecalculationCubit>(holder, run, [kind](const InsurancePrecalculationCubit& h) {
        // kind is a pointer to a member that picks one of the state's three result snapshots, e.g.
        // &InsurancePrecalculationState::healthInsurancePrecalculationResult in the health row.
        const auto& snapshot = h.state().*kind;
        // Busy and data come from the chosen snapshot, but the error from state().error(), not
        // from that snapshot.
        return FaultView{snapshot.isWaiting(), h.state().error(), toJsonText(snapshot.data)};
    });
}

FaultProbe contractProbe(FaultEnv& env, bool health) {
    // The contract rows go through MortgageNetworkRepository on env.dio() rather than through the
    // calculator.
    auto holder = std::make_shared<CalculationCubit>(std::make_shared<MortgageNetworkRepository>(env.dio()));
    return holderProbe<CalculationCubit>(
        holder,
        [health](CalculationCubit& h) {
            // With health true the call gets an empty HealthAgrCalcDto and no property DTO; with
            // false an empty PropertyAgrCalcDto and no health DTO.
            return withoutResult(health ? h.calculate(HealthAgrCalcDto{}, std::nullopt) : h.calculate(std::nullopt, PropertyAgrCalcDto{}));
        },
        [health](const CalculationCubit& h) {
            // Reads the price snapshot of the same kind that was calculated.
            return snapshotView(health ? h.state().healthMortgagePrice : h.state().propertyMortgagePrice);
        });
}

// The check step paying a calculated contract by `method`: busy while it pays, its banner, and
// the pages it opened.
FaultProbe paymentProbe(FaultEnv& env, ProductPaymentType method) {
    // The side is built over env; its page, pages list and calculation belong to it.
    auto side = std::make_shared<MortgageCheckSide>(env);
    // Blocks until the calculation has finished, so a calculated contract exists before payment;
    // both payment rows arrange serveMortgageContracts to serve it.
    waitForTask(side->page->runCalculation());
    // The method is chosen by its shown text, as paymentText gives it.
    side->page->choosePayment(paymentText(method));
    // Read by the view, which reports the last banner as the error.
    auto banners = std::make_shared<ShownBanners>();
    // Shared by the start and view lambdas; markRunning sets it while the payment task runs.
    auto running = std::make_shared<bool>(false);
    return FaultProbe{[side, running] {
                          // Pays the lifeAndHealth product, the same one the registration row
                          // uses.
                          fault_detail::markRunning(side->page->runPayment(AisMortgageProducts::lifeAndHealth), running);
                      },
                      [side, banners, running] {
                          QStringList opened;
                          // Each page the check step opened becomes one address in the data.
                          for (const QUrl& u : *side->pages) opened << u.toString();
                          // Busy while the marked task runs or the page reports it is paying; data
                          // lists the opened pages separated by spaces.
                          return FaultView{*running || side->page->paying(), banners->last(), opened.join(QLatin1Char(' '))};
                      }};
}

// The good answer of both contract rows: PremiumSumRur is a text with a decimal comma, "12345,67",
// OnlineDrawUp is "1" and the contract id is "C-1".
const char* const kContract =
    R"({"data":{"Answer":{"Calc":{"PremiumSum":"1","PremiumSumRur":"12345,67","OnlineDrawUp":"1"},"Contract":{"ContractId":"C-1"}}}})";
// Shared replacesData of the bank and city pickers.
const QString kListInPlace = QStringLiteral("the picker page shows the failure with a retry in place of the list");
// Shared replacesData of both questionnaires.
const QString kQuestionsInPlace = QStringLiteral("the questionnaire shows the failure with a retry in place of the questions");
// Shared replacesData of the three price rows.
const QString kPriceInPlace = QStringLiteral("the price's snapshot holds its result or its error; the page shows either");
// A price's online flag is read from its text ("1" and 1 alike), so numbers written as texts read the same.
const Accepted kFlagReadFromText{{Fault::numbersAsText}, QStringLiteral("the online flag is read from its text (\"1\" and 1 alike)")};
} // namespace

QList<FaultRow> mortgageRows() {
    QList<FaultRow> out;
    // The path is taken from NetMortageCalc's own constant, so the row follows the calculator's
    // path.
    out << FaultRow{
        .call = QStringLiteral("IMortageCalc.fetchBanksList"), .method = "GET", .path = QString::fromLatin1(NetMortageCalc::banksPath),
        .good = ok(mortgage_samples::kBanksAnswer),
        .make = [](FaultEnv& env) {
            auto holder = std::make_shared<BankListCubit>(calculator(env));
            return holderProbe<BankListCubit>(holder, [](BankListCubit& h) { return h.load(); },
                                              [](const BankListCubit& h) { return snapshotView(h.snapshot()); });
        },
        .replacesData = kListInPlace};
    // Two cities, each with a name and a kladr code; the price rows below pass the first one's
    // code.
    out << FaultRow{
        .call = QStringLiteral("IMortageCalc.fetchCitiesList"), .method = "GET", .path = QString::fromLatin1(NetMortageCalc::citiesPath),
        .good = ok(R"({"data":[{"name":"Тверь","kladr":"6900000100000"},{"name":"Омск","kladr":"5500000100000"}]})"),
        .make = [](FaultEnv& env) {
            auto holder = std::make_shared<CityListCubit>(calculator(env));
            return holderProbe<CityListCubit>(holder, [](CityListCubit& h) { return h.load(); },
                                              [](const CityListCubit& h) { return snapshotView(h.snapshot()); });
        },
        .replacesData = kListInPlace};
    // Both questionnaires share one sample answer and differ only in path, action and the snapshot
    // read.
    out << FaultRow{
        .call = QStringLiteral("IMortageCalc.fetchPropertyInsuranceQuestions"), .method = "GET",
        .path = QString::fromLatin1(NetMortageCalc::propertyQuestionsPath), .good = ok(mortgage_samples::kQuestionsAnswer),
        .make = [](FaultEnv& env) {
            auto holder = std::make_shared<QuestionsListCubit>(calculator(env));
            return holderProbe<QuestionsListCubit>(holder, [](QuestionsListCubit& h) { return h.fecthPropertyIsnuranceQuestions(); },
                                                   [](const QuestionsListCubit& h) { return snapshotView(h.state().propertyInsuranceQuestions); });
        },
        .replacesData = kQuestionsInPlace};
    out << FaultRow{
        .call = QStringLiteral("IMortageCalc.fetchHealthInsuranceQuestions"), .method = "GET",
        .path = QString::fromLatin1(NetMortageCalc::healthQuestionsPath), .good = ok(mortgage_samples::kQuestionsAnswer),
        .make = [](FaultEnv& env) {
            auto holder = std::make_shared<QuestionsListCubit>(calculator(env));
            return holderProbe<QuestionsListCubit>(holder, [](QuestionsListCubit& h) { return h.fecthHealthIsnuranceQuestions(); },
                                                   [](const QuestionsListCubit& h) { return snapshotView(h.state().healthIsnuranceQuestions); });
        },
        .replacesData = kQuestionsInPlace};
    out << FaultRow{
        .call = QStringLiteral("IMortageCalc.fetchHealthInsurancePrice"), .method = "POST",
        .path = QStringLiteral("/api/v1/ais/NsByBankId/42/calc"), .good = ok(mortgage_samples::kPriceAnswer),
        .make = [](FaultEnv& env) {
            // The health price reads the health result snapshot; its run is a coroutine so it can
            // adjust the sample before sending.
            return precalculationProbe(env, &InsurancePrecalculationState::healthInsurancePrecalculationResult,
                                       [](InsurancePrecalculationCubit& h) -> QCoro::Task<> {
                                           HealthInsuranceEntity health = mortgage_samples::health();
                                           // The sample's birth date is replaced with the
                                           // person's.
                                           health.birthDate = person::kBirthDate;
                                           // Bank id 42 matches the path
                                           // "/api/v1/ais/NsByBankId/42/calc", and "6900000100000"
                                           // is the first city's kladr code from the cities row.
                                           auto run = h.fetchHealthInsurancePrecalculation(std::move(health), 42, QStringLiteral("6900000100000"), QStringLiteral("1 000"), {});
                                           // The task is held in run, then awaited, inside the
                                           // lambda's own coroutine.
                                           co_await run;
                                       });
        },
        .accepts = kFlagReadFromText, .replacesData = kPriceInPlace};
    out << FaultRow{
        .call = QStringLiteral("IMortageCalc.fetchPropertyInsurancePrice"), .method = "POST",
        .path = QStringLiteral("/api/v1/ais/IpotekByBankId/42/calc"), .good = ok(mortgage_samples::kPriceAnswer),
        .make = [](FaultEnv& env) {
            // Like the health row, but with the property record and the property result snapshot.
            return precalculationProbe(env, &InsurancePrecalculationState::propertyInsurancePrecalculationResult,
                                       [](InsurancePrecalculationCubit& h) -> QCoro::Task<> {
                                           auto run = h.fetchPropertyInsurancePrecalculation(
                                               mortgage_samples::propertyRecord(), 42, QStringLiteral("6900000100000"),
                                               QStringLiteral("1 000"), {});
                                           co_await run;
                                       });
        },
        .accepts = kFlagReadFromText, .replacesData = kPriceInPlace};
    out << FaultRow{
        .call = QStringLiteral("IMortageCalc.fetchTitleInsurancePrice"), .method = "POST",
        .path = QStringLiteral("/api/v1/ais/TitleByBankId/42/calc"), .good = ok(mortgage_samples::kPriceAnswer),
        .make = [](FaultEnv& env) {
            // The title price returns its task directly, with no coroutine around it and one
            // argument fewer than the two rows above.
            return precalculationProbe(env, &InsurancePrecalculationState::titleInsurancePrecalculationResult,
                                       [](InsurancePrecalculationCubit& h) {
                                           return h.fetchTitleInsurancePrecalculation(mortgage_samples::title(), 42,
                                                                                      QStringLiteral("6900000100000"), QStringLiteral("1 000"));
                                       });
        },
        .accepts = kFlagReadFromText, .replacesData = kPriceInPlace};
    out << FaultRow{
        .call = QStringLiteral("IMortageCalc.sendFeedback"), .method = "POST", .path = QString::fromLatin1(NetMortageCalc::feedbackPath),
        .good = ok(R"({"message":"ok"})"),
        .make = [](FaultEnv& env) {
            // The feedback request goes through the calculator too.
            auto holder = std::make_shared<FeedbackCubit>(calculator(env));
            return holderProbe<FeedbackCubit>(
                holder,
                [](FeedbackCubit& h) {
                    // The form's personal fields come from the recognisable person, with the phone
                    // prefixed by '+'.
                    MortgageCalculatorFeedbackFormEntity form;
                    form.name = person::fullName();
                    form.phone = QLatin1Char('+') + person::kPhone;
                    form.mail = person::kEmail;
                    form.birthdate = person::kBirthDate;
                    form.addressRegisration = person::kAddress;
                    return h.sendFeedback(form);
                },
                [](const FeedbackCubit& h) {
                    // feedback() is read by value; its kind picks which of the view's fields is
                    // set.
                    const FeedbackState s = h.feedback();
                    // Loading gives busy; error and data start empty.
                    FaultView v{s.kind == FeedbackState::FeedbackLoading, std::nullopt, QString()};
                    // Only an error kind fills the error, with its message in shown form.
                    if (s.kind == FeedbackState::FeedbackError) v.error = shownText(s.message);
                    // Only a completed kind gives the data "sent"; any other kind leaves the view
                    // empty and not busy.
                    if (s.kind == FeedbackState::FeedbackComplete) v.data = QStringLiteral("sent");
                    return v;
                });
        },
        .accepts = bodyUnused(),
        .replacesData = QStringLiteral("the results page shows the request's outcome: sent, or the failure's banner")};

    // The purchase: the registration's snapshot holds the answer or the error.
    out << FaultRow{
        .call = QStringLiteral("IMortageCalc.fetchSubjId"), .method = "POST", .path = QString::fromLatin1(NetMortageCalc::subjEditPath),
        .good = ok(R"({"data":{"Answer":{"Subject":{"SubjectId":"S-900"}}}})"),
        .make = [](FaultEnv& env) {
            // The registration runs on the calculator, on the subject edit path.
            auto holder = std::make_shared<SubjEditCubit>(calculator(env));
            return holderProbe<SubjEditCubit>(
                holder,
                [](SubjEditCubit& h) {
                    // The body the personal data step sends.
                    const MortgageCommonDataState state = person::mortgageState(mortgage_samples::fullState());
                    // The body is built from the full sample state with the person's data laid
                    // over it, for the lifeAndHealth product.
                    return withoutResult(h.subjEdit(SubjEditDto::fromState(state, AisMortgageProducts::lifeAndHealth)));
                },
                [](const SubjEditCubit& h) {
                    // The registration's snapshot gives busy, error and the answer's JSON.
                    const auto& s = h.state().subjEditEntity;
                    return FaultView{s.isWaiting(), errorOf(s), toJsonText(s.data)};
                });
        },
        .replacesData = QStringLiteral("the personal data step shows the registration's outcome: on, or its banner"),
        .ownMessage = OwnMessage{QStringLiteral("exc_something_went_wrong"),
                                 QStringLiteral("every status is an answer of the registration: a refusal without the "
                                                "back office's message is an answer it cannot read"),
                                 {Fault::serverErrorHtml, Fault::unauthorized, Fault::notFoundJson}}};
    // The health contract row; it passes true, the property row below false, and nothing else
    // differs in how they run.
    out << FaultRow{
        .call = QStringLiteral("MortgageRepository.contractHealthCalculation"), .method = "POST",
        .path = QString::fromLatin1(MortgageNetworkRepository::healthCalcPath), .good = ok(kContract),
        .make = [](FaultEnv& env) { return contractProbe(env, true); },
        .replacesData = QStringLiteral("the check step shows \"calculate again\" in place of a failed contract's price")};
    // Same answer and replacesData as the health row, on the property path.
    out << FaultRow{
        .call = QStringLiteral("MortgageRepository.contractPropertyCalculation"), .method = "POST",
        .path = QString::fromLatin1(MortgageNetworkRepository::propertyCalcPath), .good = ok(kContract),
        .make = [](FaultEnv& env) { return contractProbe(env, false); },
        .replacesData = QStringLiteral("the check step shows \"calculate again\" in place of a failed contract's price")};
    // Paying a calculated contract on the check step: a failure shows its banner and the button
    // stays for another try.
    out << FaultRow{
        .call = QStringLiteral("MortgageRepository.confirmPayment"), .method = "POST",
        .path = QString::fromLatin1(MortgageNetworkRepository::confirmPath),
        .good = ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/p/1"},"email_validation":false}})"),
        .make = [](FaultEnv& env) { return paymentProbe(env, ProductPaymentType::cTypePaySBPElplat); },
        .arrange = serveMortgageContracts};
    // Paid by card: the fast-payment link beside it, broken in its percent-encoding, fails nothing.
    out << FaultRow{
        .call = QStringLiteral("MortgageRepository.confirmPayment"), .method = "POST",
        .path = QString::fromLatin1(MortgageNetworkRepository::confirmPath),
        .good = ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/p/1","QRText":"https%3A%2F%2Fqr.example.test%2F1%zz"},"email_validation":false}})"),
        .make = [](FaultEnv& env) { return paymentProbe(env, ProductPaymentType::cTypePaySberbank); },
        .arrange = serveMortgageContracts};
    // Returned in the order appended, so both confirmPayment rows come last.
    return out;
}

} // namespace reliability
