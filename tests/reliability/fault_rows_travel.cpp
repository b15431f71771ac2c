// Travel: the trip steps' lists, the address picker and the price screen's chain (pre-calculation,
// registration, calculation, confirmation, the e-mail code and the manual application).

#include "features/product/domain/product_confirmation_of_purchase_cubit.h"
#include "features/product/domain/product_country_selection_cubit.h"
#include "features/product/domain/product_entering_an_address_cubit.h"
#include "features/product/domain/product_insurance_program_cubit.h"
#include "features/product/domain/product_program_insured_cubit.h"
#include "features/product/domain/product_sum_insured_cubit.h"
#include "tests/reliability/fault_rows.h"

namespace reliability {
namespace {
std::shared_ptr<ProductNetworkRepository> travel(FaultEnv& env) {
    return std::make_shared<ProductNetworkRepository>(env.dio(), env.clock);
}

// Builds the price screen's view. The data is the calculation's JSON text, with " sent" appended
// once the application has succeeded, so a finished application reads differently from a
// calculation alone. Busy and error come straight from the state.
FaultView priceView(const ProductPreliminaryPriceCubit& h) {
    const auto& s = h.state();
    QString data = toJsonText(s.calc);
    if (s.applicationProcessSuccess) data += QStringLiteral(" sent");
    return FaultView{s.isWaiting(), s.error(), data};
}

// Builds a TravelSide for the environment and probes its price cubit with the given step, using
// priceView. The side goes to keeping together with the probe. checkout is false only for the
// pre-calculation row; calculation, confirmation and application pass true.
FaultProbe priceProbe(FaultEnv& env, bool checkout, std::function<QCoro::Task<>(ProductPreliminaryPriceCubit&)> run) {
    auto side = std::make_shared<TravelSide>(env, checkout);
    return keeping(holderProbe<ProductPreliminaryPriceCubit>(side->price, run, priceView), side);
}

// The good answer of the subject-edit request. The calculation row on that path serves it while
// serveTravel arranges the other requests.
const char* const kSubject = R"({"data":{"Answer":{"Subject":{"SubjectId":"S-77"}}}})";
// The good answer of the agrCalc request, carrying the contract id and the premium. It is used by
// the second calculation row.
const char* const kCalc = R"({"data":{"Answer":{"Contract":{"ContractId":"C-1"},"Calc":{"PremiumSum":"1600"}}}})";
// Shared by the pre-calculation row and both calculation rows, since each of them replaces the
// price the same way when it fails.
const QString kPriceInPlace = QStringLiteral("a failed price drops the prices it would have replaced: the screen shows the "
                                             "error and no price (a failed contract falls back to the preliminary price)");
} // namespace

// Rows without a method or path (the programmes and the additional risks) make no request, so only
// their probe is given.
QList<FaultRow> travelRows() {
    QList<FaultRow> out;
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.fetchCountries"), .method = "GET", .path = QString::fromLatin1(ProductNetworkRepository::countriesPath),
        .good = ok(R"({"data":[{"id":7,"short_name":"Турция","code_okcm":792},{"id":8,"short_name":"Армения","code_okcm":51}]})"),
        .make = [](FaultEnv& env) {
            // The repository is made once per row and captured by the factory. Each opening then
            // builds a new cubit over the same repository.
            auto repository = travel(env);
            return openingProbe<ProductCountrySelectionCubit>(
                [repository] {
                    // The trip question is answered: the list loads.
                    ProductCountrySelectionState answered;
                    // Without this answer set to false, the step would be waiting on the trip
                    // question instead of loading its list.
                    answered.inYouAlreadyAbroad = false;
                    return std::make_shared<ProductCountrySelectionCubit>(repository, answered);
                },
                [](ProductCountrySelectionCubit& h) { return h.getCountries(); },
                [](const ProductCountrySelectionCubit& h) {
                    const auto& s = h.state();
                    // Busy and error both come from the one async snapshot. The data is the
                    // countries list as JSON text, so a partial or reordered list shows as changed
                    // data.
                    return FaultView{s.asyncSnapshot.isWaiting(), errorOf(s.asyncSnapshot), toJsonText(s.countries)};
                });
        },
        .replacesData = QStringLiteral("the countries step loads its list once per opening; a failure shows with a retry in "
                                       "place of the list")};
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.fetchSumsInsured"), .method = "GET",
        .path = QString::fromLatin1(ProductNetworkRepository::sumsInsuredPath),
        .good = ok(R"({"data":[{"trip_region":"abroad","amount":50000},{"trip_region":"russia","amount":100000}]})"),
        .make = [](FaultEnv& env) {
            // Same pattern as the countries row. The sums cubit starts from an empty state, and
            // its view is taken from the state's data case through unionView.
            auto repository = travel(env);
            return openingProbe<ProductSumInsuredCubit>(
                [repository] { return std::make_shared<ProductSumInsuredCubit>(repository, ProductSumInsuredState{}); },
                [](ProductSumInsuredCubit& h) { return h.getSumsInsured(false, false); },
                [](const ProductSumInsuredCubit& h) { return unionView<ProductSumInsuredData>(h.state()); });
        },
        .replacesData = QStringLiteral("the sums step shows its sums, its progress or the failure with a retry")};
    // Local lists: the programmes and the additional risks come after a pause on the clock.
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.fetchPrograms"),
        .make = [](FaultEnv& env) {
            auto repository = travel(env);
            return openingProbe<ProductInsuranceProgramCubit>(
                [repository] { return std::make_shared<ProductInsuranceProgramCubit>(repository, ProductInsuranceProgramState{}); },
                [](ProductInsuranceProgramCubit& h) { return h.getPrograms(); },
                [](const ProductInsuranceProgramCubit& h) { return unionView<ProductInsuranceProgramData>(h.state()); });
        }};
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.fetchProgramsInsured"),
        .make = [](FaultEnv& env) {
            auto repository = travel(env);
            // The programmes-insured cubit also takes a currency string; "€" is the one this probe
            // fixes.
            return openingProbe<ProductProgramInsuredCubit>(
                [repository] {
                    return std::make_shared<ProductProgramInsuredCubit>(repository, ProductProgramInsuredState{}, QStringLiteral("€"));
                },
                [](ProductProgramInsuredCubit& h) { return h.fetchProgramsInsured(false); },
                [](const ProductProgramInsuredCubit& h) { return unionView<ProductProgramInsuredData>(h.state()); });
        }};
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.fetchAddresses"), .method = "POST", .path = QString::fromLatin1(ProductNetworkRepository::hintsPath),
        .good = ok(R"({"suggestions":[{"value":"г Москва, ул Ленина, д 1","data":{"country":"Россия","kladr_id":"77000000000017234","fias_level":"8","region":"Москва","city":"Москва","street":"Ленина","house":"1"}}]})"),
        .make = [](FaultEnv& env) {
            // The address picker has no opening step. A single cubit is held, and each run calls
            // fetchAddresses again with the same query.
            auto holder = std::make_shared<ProductEnteringAnAddressCubit>(travel(env));
            return holderProbe<ProductEnteringAnAddressCubit>(
                holder, [](ProductEnteringAnAddressCubit& h) { return h.fetchAddresses(QStringLiteral("Ленина")); },
                [](const ProductEnteringAnAddressCubit& h) {
                    FaultView v = unionView<ProductEnteringAnAddressData>(h.state());
                    // The picker reports busy if either its union state or its own loading flag
                    // says so. This way a request in flight counts as busy even before the state
                    // changes case.
                    v.busy = v.busy || h.loading();
                    return v;
                });
        },
        .replacesData = QStringLiteral("the address picker shows the failure in place of the hints")};

    // The price screen's chain on the app-wide drafts.
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.fetchPreCalc"), .method = "POST", .path = QString::fromUtf8(kTravelPreCalcPath),
        .good = ok(R"({"data":{"PremiumSum":"1520.40"}})"),
        .make = [](FaultEnv& env) { return priceProbe(env, false, [](ProductPreliminaryPriceCubit& h) { return h.preCalc(); }); },
        .replacesData = kPriceInPlace};
    // The first of two rows for ProductRepository.fetchCalc. This one faults the subject-edit
    // request while the same h.calc() step runs; the next row faults agrCalc instead.
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.fetchCalc"), .method = "POST", .path = QString::fromLatin1(ProductNetworkRepository::subjEditPath),
        .good = ok(kSubject),
        .make = [](FaultEnv& env) { return priceProbe(env, true, [](ProductPreliminaryPriceCubit& h) { return h.calc(); }); },
        .arrange = serveTravel, .replacesData = kPriceInPlace};
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.fetchCalc"), .method = "POST", .path = QStringLiteral("/api/v1/ais/AgrTravelb2c/agrCalc"),
        .good = ok(kCalc),
        .make = [](FaultEnv& env) { return priceProbe(env, true, [](ProductPreliminaryPriceCubit& h) { return h.calc(); }); },
        .arrange = serveTravel, .replacesData = kPriceInPlace};
    // The confirmation accepts a null in place of objects. With no link, QR text or code request,
    // the payment data stays empty rather than failing.
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.fetchConfirm"), .method = "POST", .path = QString::fromLatin1(ProductNetworkRepository::agrConfirmPath),
        .good = ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":"https%3A%2F%2Fqr.example.test%2F1"},"email_validation":false}})"),
        .make = [](FaultEnv& env) { return priceProbe(env, true, [](ProductPreliminaryPriceCubit& h) { return h.confirm(); }); },
        .arrange = serveTravel,
        .accepts = {{Fault::nullForObjects},
                    QStringLiteral("an answer without a link, QR text or code request leaves the payment data empty: the "
                                   "screen offers the confirmation again")}};
    // The e-mail code screen: the confirmation again, with the code.
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.fetchConfirm"), .method = "POST", .path = QString::fromLatin1(ProductNetworkRepository::agrConfirmPath),
        .good = ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":""},"email_validation":false}})"),
        .make = [](FaultEnv& env) {
            // checkout is true so the side's draft is ready for confirmation. The code screen
            // cubit is built from the side's repository and drafts, keyed by the current draft's
            // id.
            auto side = std::make_shared<TravelSide>(env, true);
            auto holder = std::make_shared<ProductConfirmationOfPurchaseCubit>(side->repository, *side->drafts,
                                                                               side->drafts->currentDraft().id);
            return keeping(holderProbe<ProductConfirmationOfPurchaseCubit>(
                               holder, [](ProductConfirmationOfPurchaseCubit& h) { return h.confirm(QStringLiteral("4711")); },
                               [](const ProductConfirmationOfPurchaseCubit& h) {
                                   FaultView v = unionView<ProductConfirmationOfPurchaseData>(h.state());
                                   // When the state is in its data case, the calculation replaces
                                   // the view's data, so the row compares the calculation the
                                   // confirmation left. In any other case the data from unionView
                                   // stays.
                                   if (const auto* d = unionCase<ProductConfirmationOfPurchaseData>(h.state())) v.data = toJsonText(d->calc);
                                   return v;
                               }),
                           side);
        },
        .arrange = serveTravel,
        .accepts = {{Fault::nullForObjects},
                    QStringLiteral("the answer's code request or link decides what the page does; none of them is no error")},
        .replacesData = QStringLiteral("the code screen shows the failure in place of its result")};
    // The manual application. Its answer body is not read, so bodyUnused is what this row accepts.
    out << FaultRow{
        .call = QStringLiteral("ProductRepository.applicationProcess"), .method = "POST",
        .path = QString::fromLatin1(ProductNetworkRepository::applicationPath), .good = ok(R"({"message":"ok"})"),
        .make = [](FaultEnv& env) {
            // The step dereferences the price cubit's draft, so that draft must exist when it
            // runs. With checkout true, the side supplies it.
            return priceProbe(env, true, [](ProductPreliminaryPriceCubit& h) { return h.applicationProcess(*h.draft()); });
        },
        .arrange = serveTravel, .accepts = bodyUnused()};
    // Rows are returned in the order the screens reach them: the trip lists, the address picker,
    // then the price chain.
    return out;
}

} // namespace reliability
