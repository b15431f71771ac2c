// Every submit of the app pressed twice in a row sends what pressing it once sends (all requests
// counted, and the addresses handed to the platform to open): the second press while the first runs
// is ignored. Each submit is pressed where its screen presses it (the page model's or form's action,
// or the holder's when the screen calls it). A button that opens a page opens it once.

#include "foundation/localization/localization.h"
#include "foundation/routing/stack_router.h"
#include "features/auth/data/network_recovery_password_repository.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth_scenarios/domain/delete_personal_account_cubit.h"
#include "features/auth_scenarios/domain/login_cubit.h"
#include "features/auth_scenarios/domain/recovery_bloc.h"
#include "features/auth_scenarios/domain/register_cubit.h"
#include "features/dms/presentation/enter_to_dms_view_model.h"
#include "features/dms/presentation/lk_dms_view_model.h"
#include "features/dms/presentation/service_launcher_view_model.h"
#include "features/kbm/data/kbm_request_network_repository.h"
#include "features/kbm/domain/kbm_request_cubit.h"
#include "features/kbm/presentation/kbm_request_forms.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"
#include "features/mortgage/mortgage_calculator/domain/feedback_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"
#include "features/mortgage/mortgage_calculator/presentation/calculator_form.h"
#include "features/mortgage/presentation/email_validation/mortgage_email_validation_page.h"
#include "features/osago/data/osago_network_repository.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/timeline/osago_timeline_view_model.h"
#include "features/osago/osago_routes.h"
#include "features/product/presentation/price/product_preliminary_price_view_model.h"
#include "features/product/product_routes.h"
#include "features/policies/data/policies_api.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/policies/domain/policy_payment_cubits.h"
#include "features/policies/domain/policy_request_cubits.h"
#include "features/policies/presentation/policy_card_model.h"
#include "features/policies/presentation/policy_detail_model.h"
#include "features/dms/presentation/service_launcher_view_model.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/route_page.h"
#include "features/dms/dms_routes.h"
#include "features/map/map_routes.h"
#include "features/policies/policies_routes.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/stand_in_screen.h"
#include "features/policies/presentation/policy_prolong_view_model.h"
#include "features/policies/presentation/policy_request_forms.h"
#include "features/product/domain/product_confirmation_of_purchase_cubit.h"
#include "features/product/presentation/product_confirmation_of_purchase_page.h"
#include "features/profile/data/profile_details_network_repository.h"
#include "features/profile/domain/profile_details_cubit.h"
#include "features/rate_app/presentation/rate_app.h"
#include "features/scan_document/data/scan_document_network_repository.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "features/support/data/support_network_repository.h"
#include "features/support/domain/write_appeal_cubit.h"
#include "features/support/presentation/feedback_form_model.h"
#include "tests/mortgage/calculator_fill.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/osago/osago_samples.h"
#include "tests/reliability/reliability_fixtures.h"
#include "tests/support/wait_for_task.h"
#include "features/data_from_api/domain/document_links.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using namespace reliability;

namespace {
// One submit: arranges its answers and holders on env, then presses `presses` times in a row.
struct Submit {
    // The data row's name, which rowsNamed uses.
    QString name;
    // With one press, press() checks that some request went to this path; a row whose single press
    // never reaches it fails before the double press is tried.
    QString path; // the request a press sends
    // Runs the presses synchronously in a loop. It must put every holder it creates into keep,
    // because press() holds that vector until settle has finished; a holder left out would be
    // destroyed when the lambda returns, while its requests are still in flight.
    std::function<void(FaultEnv&, int presses, std::vector<std::shared_ptr<void>>& keep)> press;
    // A submit of app code its owner mends: what pressing twice does today.
    QString knownFault = {};
    // The back end speaks https: documents are checked at their own https address (env.documents).
    bool secure = false;
};

// A new OSAGO repository and API over the env's client on each call, timed by the env's clock.
std::shared_ptr<OSAGONetworkRepository> osago(FaultEnv& env) {
    return std::make_shared<OSAGONetworkRepository>(std::make_shared<OSAGOApi>(env.client()), env.clock);
}
// Registers every request of the OSAGO flow, so either OSAGO submit finds an answer at whatever
// step it reaches.
void arrangeOsago(TestBackend& b) {
    b.on("POST", QStringLiteral("/api/v1/ais/subjEdit"), ok(R"({"data":{"Answer":{"Subject":{"SubjectId":"100"}}}})"));
    b.on("POST", QStringLiteral("/api/v1/ais/vadEdode/agrCalc"),
         ok(R"({"data":{"Answer":{"Contract":{"ContractId":"C-1"},"Calc":{"PremiumSum":"8000","OsagoPrem":"7999"}}}})"));
    b.on("POST", QStringLiteral("/api/v1/ais/set-scan-data"), ok("{}"));
    b.on("POST", QStringLiteral("/api/v1/ais/agrConfirm"), ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1"}}})"));
}
// A full draft plus one attached photo and an already calculated contract C-1. Its sums 8000 and
// 7999 match arrangeOsago's agrCalc answer, so confirmation can start without a calculation first.
OSAGODraftEntity readyDraft() {
    OSAGODraftEntity d = osago_samples::fullDraft();
    OSAGOAttachDocumentState photos;
    photos.documents = {OSAGOAttachDocumentEntity{QStringLiteral("1"), {}, {}, {}}};
    photos.addedDocuments = {OSAGOInsuredDocumentEntity{QStringLiteral("1"), QStringLiteral("/p"), QStringLiteral("QQ==")}};
    d.osagoAttachDocumentState = photos;
    d.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("C-1"), QStringLiteral("8000"), QStringLiteral("7999")};
    return d;
}

// The answer of `path` arrives late, so the second press falls while the first runs.
void slow(TestBackend& b, const QByteArray& method, const QString& path, const char* answer) {
    // The presses of a row follow each other within one synchronous loop, far less than 100 ms
    // apart, so every press after the first falls while the first still waits for this answer.
    b.on(method, path, ok(answer).after(100ms));
}
// A document that answers its check late, at the env's document address.
QString slowDocument(FaultEnv& env, const QString& path) {
    // The HEAD check answers 200 with an empty PDF body after 100 ms. The returned absolute
    // address is the one the holder checks, while the row's path stays the relative one the back
    // end records.
    env.backend.on("HEAD", path, TestBackend::raw(QByteArray(), "application/pdf", 200).after(100ms));
    return env.documents.resolved(QUrl(path)).toString();
}

// The directory and the photo are function statics, so the file is written once for all the calls
// that submits() makes per data row. If the write fails, the path is still returned, without a
// file.
QList<Submit> accountSubmits() {
    static QTemporaryDir dir;
    static const QString photo = [] {
        const QString p = dir.filePath(QStringLiteral("shot.jpg"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write("\xFF\xD8\xFF\xE0 fake");
        return p;
    }();
    QList<Submit> out;
    // The session and the login holder each get their own repository over the one client. The
    // login holder gets a raw pointer to the session, so keep holds the session too.
    out << Submit{QStringLiteral("log in"), QStringLiteral("/api/v1/login"), [](FaultEnv& env, int n, auto& keep) {
                      env.backend.on("POST", QStringLiteral("/api/v1/login"), ok(kUser).after(100ms));
                      auto session = std::make_shared<AuthGlobalCubit>(authRepository(env), nullptr, env.dio(), env.storage, env.talker);
                      auto holder = std::make_shared<LoginCubit>(authRepository(env), session.get());
                      keep = {session, holder};
                      for (int i = 0; i < n; ++i) holder->startLogin(QStringLiteral("secret-pass-1"), QStringLiteral("ivan@example.ru"));
                  }};
    // The e-mail is set once; each press repeats the same registration.
    out << Submit{QStringLiteral("register"), QStringLiteral("/api/v1/register"), [](FaultEnv& env, int n, auto& keep) {
                      env.backend.on("POST", QStringLiteral("/api/v1/register"), ok(kUser).after(100ms));
                      auto holder = std::make_shared<RegisterCubit>(authRepository(env));
                      keep = {holder};
                      holder->updateField(QStringLiteral("email"), QStringLiteral("ivan@example.ru"));
                      for (int i = 0; i < n; ++i) holder->startRegister();
                  }};
    // Each press adds the same recovery event for the same address.
    out << Submit{QStringLiteral("password recovery"), QStringLiteral("/api/v1/password/reset"), [](FaultEnv& env, int n, auto& keep) {
                      env.backend.on("POST", QStringLiteral("/api/v1/password/reset"), ok(R"({"message":"sent"})").after(100ms));
                      auto holder = std::make_shared<RecoveryBloc>(std::make_shared<NetworkRecoveryPasswordRepository>(
                          std::make_shared<RecoveryPasswordApi>(env.client())));
                      keep = {holder};
                      for (int i = 0; i < n; ++i) holder->add(QStringLiteral("ivan@example.ru"));
                  }};
    // The first answer is a 500 and the second is a slow success. The first load is awaited until
    // the holder shows its error, and the request log is then cleared, so both the one-press and
    // the two-press lists hold only retry requests.
    out << Submit{QStringLiteral("profile retry"), QStringLiteral("/api/v1/ais/subjInfo"), [](FaultEnv& env, int n, auto& keep) {
                      // The first load fails; the retry button is what is pressed.
                      env.backend.onSequence("POST", QStringLiteral("/api/v1/ais/subjInfo"),
                                             {TestBackend::json(QByteArray(R"({"message":"busy"})"), 500),
                                              ok(R"({"data":{"fullname":"Петров Иван"}})").after(100ms)});
                      auto holder = std::make_shared<ProfileDetailsCubit>(std::make_shared<ProfileDetailsNetworkRepository>(
                          std::make_shared<ProfileDetailsApi>(env.client())));
                      keep = {holder};
                      holder->getProfileDetails(QStringLiteral("42"), QStringLiteral("ru"));
                      QTRY_VERIFY(holder->state().hasError());
                      env.backend.clearRequests();
                      for (int i = 0; i < n; ++i) holder->retry();
                  }};
    // The password check answers at once; only the removal itself is slow, and it is a GET.
    out << Submit{QStringLiteral("account deletion"), QStringLiteral("/api/v1/remove"), [](FaultEnv& env, int n, auto& keep) {
                      env.backend.on("POST", QStringLiteral("/api/v1/login"), ok(kUser)); // the password check
                      env.backend.on("GET", QStringLiteral("/api/v1/remove"), ok(R"({"message":"ok"})").after(100ms));
                      auto holder = std::make_shared<DeletePersonalAccountCubit>(authRepository(env), nullptr, sampleUser());
                      keep = {holder};
                      for (int i = 0; i < n; ++i) holder->startDelete(QStringLiteral("secret-pass-1"));
                  }};
    // Only the upload is slow; the status poll answers done at once. The holder waits on the env's
    // clock, which settle moves on.
    out << Submit{QStringLiteral("scan"), QStringLiteral("/api/v1/recognition"), [](FaultEnv& env, int n, auto& keep) {
                      env.backend.on("POST", QStringLiteral("/api/v1/recognition"), ok(R"({"task_id":"t-1","status":"new"})").after(100ms));
                      env.backend.on("GET", QStringLiteral("/api/v1/recognition/t-1"),
                                     ok(R"({"task_id":"t-1","status":"done","result":{"surname":"Петров"}})"));
                      auto holder = std::make_shared<ScanDocumentCubit>(std::make_shared<ScanDocumentNetworkRepository>(env.dio()), env.clock);
                      keep = {holder};
                      for (int i = 0; i < n; ++i) holder->sendScanDocument(photo, QVariantList{QStringLiteral("passp")});
                  }};
    // The support tab's feedback form.
    out << Submit{QStringLiteral("feedback"), QStringLiteral("/api/v1/feedback/send"), [](FaultEnv& env, int n, auto& keep) {
                      // The form is filled completely before sending: the last theme, then every
                      // field, each set once.
                      slow(env.backend, "POST", QStringLiteral("/api/v1/feedback/send"), R"({"message":"ok"})");
                      auto cubit = std::make_shared<WriteAppealCubit>(std::make_shared<SupportNetworkRepository>(env.client()));
                      auto form = std::make_shared<FeedbackFormModel>(*cubit, std::nullopt, QStringList{}, FeedbackFormModel::EventSink{},
                                                                      nullptr);
                      keep = {cubit, form};
                      form->chooseTheme(form->themes().constLast());
                      form->setField(FeedbackFormModel::Surname, QStringLiteral("Петров"));
                      form->setField(FeedbackFormModel::Name, QStringLiteral("Иван"));
                      form->setField(FeedbackFormModel::Phone, QStringLiteral("+7 (900) 123-4567"));
                      form->setField(FeedbackFormModel::Email, QStringLiteral("ivan@example.ru"));
                      form->setField(FeedbackFormModel::Text, QStringLiteral("Вопрос"));
                      for (int i = 0; i < n; ++i) form->send();
                  }};
    // The rating sheet's review, after a low rating.
    out << Submit{QStringLiteral("rating"), QStringLiteral("/api/v1/feedback/send"), [](FaultEnv& env, int n, auto& keep) {
                      // A rating of 2 with an e-mail and a comment; the review goes to the same
                      // feedback path as the support form.
                      slow(env.backend, "POST", QStringLiteral("/api/v1/feedback/send"), R"({"message":"ok"})");
                      auto appeals = std::make_shared<WriteAppealCubit>(std::make_shared<SupportNetworkRepository>(env.client()));
                      auto sheet = std::make_shared<RateAppSheetModel>(appeals, RateAppSheetModel::EventSink{});
                      keep = {appeals, sheet};
                      sheet->rate(2);
                      sheet->setEmail(QStringLiteral("ivan@example.ru"));
                      sheet->setComment(QStringLiteral("Медленно"));
                      for (int i = 0; i < n; ++i) sheet->send();
                  }};
    return out;
}

QList<Submit> osagoSubmits() {
    QList<Submit> out;
    // The draft item is created and made current before the update, so the full draft lands on it.
    out << Submit{QStringLiteral("calculate"), QStringLiteral("/api/v1/ais/vadEdode/agrCalc"), [](FaultEnv& env, int n, auto& keep) {
                      arrangeOsago(env.backend);
                      auto holder = std::make_shared<OSAGODraftCubit>(osago(env), env.storage, env.talker, env.clock);
                      keep = {holder};
                      holder->addNewListItemAndSetCurrentIndex();
                      holder->updateDraftListItem(osago_samples::allParts(osago_samples::fullDraft()));
                      for (int i = 0; i < n; ++i) holder->startSendData();
                  }};
    // readyDraft already holds the contract, so confirmation is the first request this row sends.
    out << Submit{QStringLiteral("confirm and pay"), QStringLiteral("/api/v1/ais/agrConfirm"), [](FaultEnv& env, int n, auto& keep) {
                      arrangeOsago(env.backend);
                      auto holder = std::make_shared<OSAGODraftCubit>(osago(env), env.storage, env.talker, env.clock);
                      keep = {holder};
                      holder->addNewListItemAndSetCurrentIndex();
                      holder->updateDraftListItem(osago_samples::allParts(readyDraft()));
                      for (int i = 0; i < n; ++i) holder->startFetchAgrConfirm();
                  }};
    return out;
}

QList<Submit> travelSubmits() {
    QList<Submit> out;
    const QString preCalc = QString::fromUtf8(kTravelPreCalcPath);
    // preCalc is captured by value, since the lambda outlives this function's locals. serveTravel
    // already registers this path, and slow registers it again, with the delay.
    out << Submit{QStringLiteral("travel pre-calculation"), preCalc, [preCalc](FaultEnv& env, int n, auto& keep) {
                      serveTravel(env.backend);
                      slow(env.backend, "POST", preCalc, R"({"data":{"PremiumSum":"1520.40"}})");
                      auto side = std::make_shared<TravelSide>(env, false);
                      keep = {side};
                      for (int i = 0; i < n; ++i) side->price->startPreCalc();
                  }};
    // The checkout draft, so the application has a policyholder and travellers.
    out << Submit{QStringLiteral("travel application"), QStringLiteral("/api/v1/feedback/send-for-pmz"), [](FaultEnv& env, int n, auto& keep) {
                      serveTravel(env.backend);
                      slow(env.backend, "POST", QStringLiteral("/api/v1/feedback/send-for-pmz"), R"({"message":"ok"})");
                      auto side = std::make_shared<TravelSide>(env, true);
                      keep = {side};
                      for (int i = 0; i < n; ++i) side->price->startApplicationProcess();
                  }};
    out << Submit{QStringLiteral("travel confirmation"), QStringLiteral("/api/v1/ais/agrConfirm"), [](FaultEnv& env, int n, auto& keep) {
                      serveTravel(env.backend);
                      slow(env.backend, "POST", QStringLiteral("/api/v1/ais/agrConfirm"),
                           R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":""},"email_validation":false}})");
                      auto side = std::make_shared<TravelSide>(env, true);
                      keep = {side};
                      for (int i = 0; i < n; ++i) side->price->startConfirm();
                  }};
    // The confirmation page runs over its own holder and the shared drafts for the current draft's
    // id; every press enters the same code.
    out << Submit{QStringLiteral("travel e-mail code"), QStringLiteral("/api/v1/ais/agrConfirm"), [](FaultEnv& env, int n, auto& keep) {
                      serveTravel(env.backend);
                      slow(env.backend, "POST", QStringLiteral("/api/v1/ais/agrConfirm"),
                           R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":""},"email_validation":false}})");
                      auto side = std::make_shared<TravelSide>(env, true);
                      auto cubit = std::make_shared<ProductConfirmationOfPurchaseCubit>(side->repository, *side->drafts,
                                                                                        side->drafts->currentDraft().id);
                      auto page = std::make_shared<ProductConfirmationOfPurchasePage>(cubit.get(), *side->drafts, nullptr, nullptr);
                      keep = {side, cubit, page};
                      for (int i = 0; i < n; ++i) page->confirm(QStringLiteral("4711"));
                  }};
    return out;
}

QList<Submit> mortgageSubmits() {
    QList<Submit> out;
    // The calculator's "calculate": the prices of the chosen insurances.
    out << Submit{QStringLiteral("mortgage calculation"), QStringLiteral("/api/v1/ais/NsByBankId/42/calc"), [](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", QStringLiteral("/api/v1/ais/NsByBankId/42/calc"), mortgage_samples::kPriceAnswer);
                      auto data = std::make_shared<MortgageCommonDataCubit>();
                      auto precalculation = std::make_shared<InsurancePrecalculationCubit>(std::make_shared<NetMortageCalc>(env.dio()));
                      auto drafts = std::make_shared<MortgageDraftCubit>(env.storage, env.talker, env.clock);
                      drafts->initialDraft();
                      // The two callbacks do nothing and always allow the calculation, so only the
                      // form's own state decides what is sent.
                      auto form = std::make_shared<CalculatorForm>(*data, *precalculation, nullptr, *drafts, [] {}, [] { return true; },
                                                                   env.clock);
                      keep = {data, precalculation, drafts, form};
                      mortgage_samples::fillHealthCalculation(*form);
                      for (int i = 0; i < n; ++i) {
                          // Each press starts the calculation and does not wait on the returned
                          // task, as a button does not.
                          auto run = form->calculate();
                          Q_UNUSED(run);
                      }
                  }};
    // The results page's calculation request.
    out << Submit{QStringLiteral("mortgage request"), QStringLiteral("/api/v1/feedback/send-for-ipoteka"), [](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", QStringLiteral("/api/v1/feedback/send-for-ipoteka"), R"({"message":"ok"})");
                      auto holder = std::make_shared<FeedbackCubit>(std::make_shared<NetMortageCalc>(env.dio()));
                      keep = {holder};
                      for (int i = 0; i < n; ++i) {
                          // A default entity: the row counts requests and does not check the
                          // form's contents.
                          auto run = holder->sendFeedback(MortgageCalculatorFeedbackFormEntity{});
                          Q_UNUSED(run);
                      }
                  }};
    // The personal data step's "further": the policyholder's registration.
    out << Submit{QStringLiteral("mortgage registration"), QStringLiteral("/api/v1/ais/subjEdit"), [](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", QStringLiteral("/api/v1/ais/subjEdit"), R"({"data":{"Answer":{"Subject":{"SubjectId":"S-900"}}}})");
                      auto holder = std::make_shared<SubjEditCubit>(std::make_shared<NetMortageCalc>(env.dio()));
                      keep = {holder};
                      for (int i = 0; i < n; ++i) {
                          // A default subject, pressed the same way without awaiting.
                          auto run = holder->subjEdit(SubjEditDto{});
                          Q_UNUSED(run);
                      }
                  }};
    // The check step: the contracts' calculation, the payment of one, and its e-mail code.
    out << Submit{QStringLiteral("mortgage contract calculation"), QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc"), [](FaultEnv& env, int n, auto& keep) {
                      // The contract routes are registered before the side is built; the health
                      // path is then registered again with the delay.
                      serveMortgageContracts(env.backend);
                      auto side = std::make_shared<MortgageCheckSide>(env);
                      keep = {side};
                      slow(env.backend, "POST", QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc"),
                           R"({"data":{"Answer":{"Calc":{"PremiumSumRur":"12345,67","OnlineDrawUp":"1"},"Contract":{"ContractId":"C-1"}}}})");
                      for (int i = 0; i < n; ++i) side->page->calculate();
                  }};
    out << Submit{QStringLiteral("mortgage confirmation"), QStringLiteral("/api/v1/ais/agrConfirm"), [](FaultEnv& env, int n, auto& keep) {
                      serveMortgageContracts(env.backend);
                      auto side = std::make_shared<MortgageCheckSide>(env);
                      keep = {side};
                      // The calculation is awaited before the presses, so a contract exists to
                      // pay. Its requests are in the log of both the one-press and the two-press
                      // runs, so the comparison stays even.
                      waitForTask(side->page->runCalculation());
                      slow(env.backend, "POST", QStringLiteral("/api/v1/ais/agrConfirm"), R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/p/1"}}})");
                      // Each press pays the health contract.
                      for (int i = 0; i < n; ++i) side->page->pay(CheckDataPage::Health);
                  }};
    out << Submit{QStringLiteral("mortgage e-mail code"), QStringLiteral("/api/v1/ais/agrConfirm"), [](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", QStringLiteral("/api/v1/ais/agrConfirm"), R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/p/1"}}})");
                      auto calculation = std::make_shared<CalculationCubit>(std::make_shared<MortgageNetworkRepository>(env.dio()));
                      // A default confirmation with a fixed e-mail and a callback that does
                      // nothing; the code is set once before the presses.
                      auto page = std::make_shared<MortgageEmailValidationPage>(*calculation, AgrConfirmDto{}, QStringLiteral("ivan@example.ru"),
                                                                                [](const QString&) {});
                      keep = {calculation, page};
                      page->setCode(QStringLiteral("4711"));
                      for (int i = 0; i < n; ++i) page->confirm();
                  }};
    return out;
}

// The policy holders of a prolongation page over env, the policy offered for prolongation.
struct Prolongation {
    // The members are initialised in declaration order, cubit then payment then page. The page's
    // initializer dereferences both of the others, so that order must stay.
    explicit Prolongation(FaultEnv& env, PolicyState initial = {})
        : cubit(std::make_shared<PolicyCubit>(policiesRepository(env), env.clock, std::move(initial))),
          payment(std::make_shared<PolicyPaymentCubit>(policiesRepository(env), env.clock)),
          page(std::make_shared<PolicyProlongViewModel>(*cubit, *payment, nullptr, samplePolicy(), sampleUser(),
                                                                DocumentLinks{})) {}
    std::shared_ptr<PolicyCubit> cubit;
    std::shared_ptr<PolicyPaymentCubit> payment;
    std::shared_ptr<PolicyProlongViewModel> page;
};
// A finished calculation for contract C-1 at 8000. repeat sets isRepeat, which the retry row uses
// with a timeout error.
PolicyProlongSnapshot calculated(bool repeat) {
    PoliciesProlongStandard answer;
    answer.contractId = QStringLiteral("C-1");
    answer.premiumSum = QStringLiteral("8000");
    answer.isRepeat = repeat;
    return PolicyProlongSnapshot::withData(ConnectionState::done, PoliciesProlongEntity{answer});
}
// The same contract and premium as calculated(), with no repeat, so a prolongation answer agrees
// with the page's snapshot.
const char* const kRenewAnswer = R"({"message":"","isRepeat":false,"fullData":{"Contract":{"ContractId":"C-1"},"Calc":{"PremiumSum":"8000"}}})";

QList<Submit> policySubmits() {
    QList<Submit> out;
    // Three rows share this path, each pressed from a different screen.
    const QString renew = QString::fromLatin1(PoliciesApi::renewPath);
    // The card's "prolong".
    out << Submit{QStringLiteral("policy prolongation"), renew, [renew](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", renew, kRenewAnswer);
                      auto cubit = std::make_shared<PolicyCubit>(policiesRepository(env), env.clock);
                      PolicyEntity policy = samplePolicy();
                      policy.status = 1;
                      PolicyScreenLinks links;
                      links.policyCubit = cubit.get();
                      // The card is built at the env's fixed clock time, so anything that depends
                      // on the date does not depend on when the test runs.
                      auto card = std::make_shared<PolicyCardModel>(policy, PolicyCardModel::Options{}, links, env.clock.now());
                      keep = {cubit, card};
                      for (int i = 0; i < n; ++i) card->tapButton();
                  }};
    // The prolongation page's "calculate again" once the repeats ran out of time.
    out << Submit{QStringLiteral("policy prolongation retry"), renew, [renew](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", renew, kRenewAnswer);
                      // The page starts in the state it reaches once the repeats have timed out: a
                      // repeating calculation plus this error, so retry is the action it offers.
                      ErrorModel timeout;
                      timeout.message = translate(QStringLiteral("policy_prolong_timeout"));
                      timeout.error = json::string("repeatTimeout");
                      auto side = std::make_shared<Prolongation>(env, PolicyState{calculated(true), samplePolicy().id, timeout});
                      keep = {side};
                      for (int i = 0; i < n; ++i) side->page->retry();
                  }};
    // The details' notice: its "prolong" follows the cards' rule.
    out << Submit{QStringLiteral("policy details prolongation"), renew, [renew](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", renew, kRenewAnswer);
                      auto own = std::make_shared<PolicyCubit>(policiesRepository(env), env.clock);
                      // A detail model with empty links: its notice must prolong through its own
                      // holder.
                      auto page = std::make_shared<PolicyDetailModel>(samplePolicy(), *own, PolicyScreenLinks{}, env.documents,
                                                                      env.clock);
                      keep = {own, page};
                      for (int i = 0; i < n; ++i) page->noticeAction();
                  }};
    // The details' document card: checked at its address, then opened.
    out << Submit{QStringLiteral("policy document"), QStringLiteral("/files/7001.pdf"), [](FaultEnv& env, int n, auto& keep) {
                      // The policy's download address is the slow document's absolute address, so
                      // opening it sends a HEAD check there.
                      PolicyEntity policy = samplePolicy();
                      policy.policyDownloadUrl = slowDocument(env, QStringLiteral("/files/7001.pdf"));
                      auto own = std::make_shared<PolicyCubit>(policiesRepository(env), env.clock);
                      auto page = std::make_shared<PolicyDetailModel>(policy, *own, PolicyScreenLinks{}, env.documents, env.clock);
                      keep = {own, page};
                      for (int i = 0; i < n; ++i) page->openDocument();
                  }, {}, true};
    out << Submit{QStringLiteral("policy payment"), QString::fromLatin1(PoliciesApi::agrConfirmPath), [](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", QString::fromLatin1(PoliciesApi::agrConfirmPath),
                           R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1"}}})");
                      // A finished, non-repeating calculation and no error, so pay is available at
                      // once.
                      auto side = std::make_shared<Prolongation>(env, PolicyState{calculated(false), samplePolicy().id, std::nullopt});
                      keep = {side};
                      for (int i = 0; i < n; ++i) side->page->pay();
                  }};
    out << Submit{QStringLiteral("insured-event report"), QString::fromLatin1(PoliciesApi::reportPath), [](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", QString::fromLatin1(PoliciesApi::reportPath), R"({"message":"Заявка принята"})");
                      auto cubit = std::make_shared<PolicyReportCubit>(policiesRepository(env));
                      auto form = std::make_shared<PolicyReportForm>(*cubit, sampleUser(), env.clock, nullptr);
                      keep = {cubit, form};
                      form->setField(PolicyReportForm::Number, QStringLiteral("123456-789-012345"));
                      // The event date is always three days before the fixed clock's date, written
                      // as dd.MM.yyyy, so it lies in the past.
                      form->setField(PolicyReportForm::EventDate, env.clock.now().date().addDays(-3).toString(QStringLiteral("dd.MM.yyyy")));
                      form->setField(PolicyReportForm::Circumstances, QStringLiteral("Столкновение"));
                      for (int i = 0; i < n; ++i) form->send();
                  }};
    out << Submit{QStringLiteral("policy changes"), QString::fromLatin1(PoliciesApi::changesPath), [](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", QString::fromLatin1(PoliciesApi::changesPath), R"({"message":"ok"})");
                      // A session with no repository, authorised with sampleUser directly and
                      // without a request. The form holds a raw pointer to it, so keep holds the
                      // session.
                      auto session = std::make_shared<AuthGlobalCubit>(nullptr, nullptr, env.dio(), env.storage, env.talker);
                      session->onAuthorized(sampleUser());
                      auto cubit = std::make_shared<PolicyMakeChangesCubit>(policiesRepository(env));
                      auto form = std::make_shared<PolicyMakeChangesForm>(*cubit, samplePolicy(), session.get(), nullptr);
                      keep = {session, cubit, form};
                      form->setComment(QStringLiteral("Новый адрес"));
                      for (int i = 0; i < n; ++i) form->send();
                  }};
    // The bonus-malus request's last step.
    out << Submit{QStringLiteral("bonus-malus request"), QString::fromLatin1(KBMRequestNetworkRepository::sendPath), [](FaultEnv& env, int n, auto& keep) {
                      slow(env.backend, "POST", QString::fromLatin1(KBMRequestNetworkRepository::sendPath), R"({"message":"ok"})");
                      // The request list answers at once and empty; only sending is slow.
                      env.backend.on("POST", QString::fromLatin1(KBMRequestNetworkRepository::listPath), ok(R"({"row_data":[]})"));
                      auto cubit = std::make_shared<KBMRequestCubit>(std::make_shared<KBMRequestNetworkRepository>(env.dio()));
                      auto form = std::make_shared<KBMRequestFormContactInfo>(KBMRequestEntity::initial(), *cubit, nullptr);
                      keep = {cubit, form};
                      form->setEmail(QStringLiteral("ivan@example.ru"));
                      for (int i = 0; i < n; ++i) form->submit();
                  }};
    return out;
}

// The bills page of a logged-in cabinet, its bills loaded.
std::shared_ptr<ServiceLauncherViewModel> billsPage(FaultEnv& env, std::vector<std::shared_ptr<void>>& keep) {
    // The cabinet's session is stored in the env's store. The bills are fetched and awaited before
    // the page is returned, so bill 0 exists. keep is filled here, and the callers do not assign
    // it again.
    auto side = std::make_shared<DmsSide>(env, &env.storage);
    side->loggedIn();
    auto page = std::make_shared<ServiceLauncherViewModel>(*side->bills, *side->session, *side->cabinet, nullptr, DocumentLinks{});
    keep = {side, page};
    waitForTask(side->bills->fetchServices());
    return page;
}

QList<Submit> cabinetSubmits() {
    QList<Submit> out;
    // The availability check is the slow request; each press comes in with the same agreement,
    // birth date and consent.
    out << Submit{QStringLiteral("cabinet login"), QStringLiteral("/api/auth/is-available"), [](FaultEnv& env, int n, auto& keep) {
                      serveDms(env.backend);
                      slow(env.backend, "GET", QStringLiteral("/api/auth/is-available"), R"({"available":true})");
                      auto side = std::make_shared<DmsSide>(env, &env.storage);
                      auto page = std::make_shared<EnterToDmsViewModel>(*side->session, nullptr);
                      keep = {side, page};
                      for (int i = 0; i < n; ++i) page->comeIn(QStringLiteral("123456-785-000094-1"), QStringLiteral("01.02.1990"), true);
                  }};
    // The session is restored without a request, so the order is the first request the page sends.
    out << Submit{QStringLiteral("travel-policy order"), QStringLiteral("/api/profile/create-vzr"), [](FaultEnv& env, int n, auto& keep) {
                      serveDms(env.backend);
                      slow(env.backend, "POST", QStringLiteral("/api/profile/create-vzr"), R"({"error":false})");
                      auto side = std::make_shared<DmsSide>(env, &env.storage);
                      side->loggedIn();
                      auto page = std::make_shared<LKDmsViewModel>(*side->cabinet, *side->session, nullptr, nullptr);
                      keep = {side, page};
                      for (int i = 0; i < n; ++i) page->orderTravelPolicy(QStringLiteral("IVANOV IVAN"));
                  }};
    // The service launcher's pay button of a bill.
    out << Submit{QStringLiteral("service launch payment"), QStringLiteral("/api/profile/get-payment-url-isn"), [](FaultEnv& env, int n, auto& keep) {
                      // The cabinet routes must be in place before billsPage fetches the bills;
                      // the payment path is made slow only after that fetch.
                      serveDms(env.backend);
                      auto page = billsPage(env, keep);
                      slow(env.backend, "POST", QStringLiteral("/api/profile/get-payment-url-isn"),
                           R"({"error":false,"payment_url":"https://pay.example/form?id=1"})");
                      for (int i = 0; i < n; ++i) page->pay(0);
                  }};
    // The cabinet's documents: the policy's printed form, and a bill's form on the bills page.
    out << Submit{QStringLiteral("cabinet document"), QStringLiteral("/files/policy.pdf"), [](FaultEnv& env, int n, auto& keep) {
                      serveDms(env.backend);
                      const QString form = slowDocument(env, QStringLiteral("/files/policy.pdf"));
                      // The agreement answer's printed form is the slow document's absolute
                      // address, inserted with arg, so openDocument(0) checks that address.
                      env.backend.on("POST", QStringLiteral("/api/profile/get-agreement-data"),
                                     TestBackend::json(QStringLiteral(R"({"error":false,"FullName":"Ivanov Ivan","IsFranchAgr":"1",)"
                                                                      R"("createVZRStatus":"none","printedForm":"%1"})")
                                                           .arg(form)
                                                           .toUtf8()));
                      auto side = std::make_shared<DmsSide>(env, &env.storage);
                      side->loggedIn();
                      // The cabinet's load pauses on the clock before it asks.
                      auto fetch = side->cabinet->fetchData();
                      QTRY_VERIFY(env.clock.sleepers() > 0);
                      env.clock.advance(1s);
                      waitForTask(std::move(fetch));
                      auto page = std::make_shared<LKDmsViewModel>(*side->cabinet, *side->session, nullptr, nullptr);
                      keep = {side, page};
                      for (int i = 0; i < n; ++i) page->openDocument(0);
                  }, {}, true};
    out << Submit{QStringLiteral("bill form"), QStringLiteral("/files/b1.pdf"), [](FaultEnv& env, int n, auto& keep) {
                      serveDms(env.backend);
                      const QString form = slowDocument(env, QStringLiteral("/files/b1.pdf"));
                      // Registered before billsPage, so the fetch it awaits sees bill 0 with the
                      // slow document's address.
                      env.backend.on("POST", QStringLiteral("/api/profile/get-services-list"),
                                     TestBackend::json(QStringLiteral(R"({"error":false,"services":{"BillList":[{"BillNo":"B-1",)"
                                                                      R"("HospName":"Clinic 1","AmountSum":"1500","StatusPay":"1",)"
                                                                      R"("DateEndPay":"05.03.2026","DocIsn":"doc-1","printedForm":"%1"}],)"
                                                                      R"("ServList":[]}})")
                                                           .arg(form)
                                                           .toUtf8()));
                      auto page = billsPage(env, keep);
                      for (int i = 0; i < n; ++i) page->openBillDocument(0);
                  }, {}, true};
    return out;
}

// The rows address entries by index and each test rebuilds this list, so the concatenation order
// must give the same list on every call.
QList<Submit> submits() {
    QList<Submit> out;
    out << accountSubmits() << osagoSubmits() << travelSubmits() << mortgageSubmits() << policySubmits() << cabinetSubmits();
    return out;
}

// Runs until nothing is sent for a while, moving virtual time on while the holder waits on it.
void settle(FaultEnv& env) {
    // Polls every 10 ms and moves the clock one second on whenever something sleeps on it. quiet
    // counts consecutive polls with the same non-zero request count: counts 2, 2, 2 give quiet 0,
    // 1, 2, and 30 such polls end the wait. If nothing is ever sent, quiet stays 0 and only the 15
    // s deadline ends it.
    int quiet = 0;
    int last = -1;
    QDeadlineTimer deadline(15s);
    while (quiet < 30 && !deadline.hasExpired()) {
        QTest::qWait(10);
        if (env.clock.sleepers() > 0) env.clock.advance(1s);
        quiet = env.backend.count() == last && last > 0 ? quiet + 1 : 0;
        last = env.backend.count();
    }
}

// The requests, then the addresses handed to the platform to open.
QStringList sent(const FaultEnv& env, const RecordingLauncher& launcher) {
    // Each request becomes method, space and path, such as POST /api/v1/login, in the order sent.
    // Each opened address adds OPEN and its path, with host and scheme dropped, so the one-press
    // and two-press lists compare as whole ordered lists.
    QStringList out;
    for (const auto& r : env.backend.requests()) out << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path;
    for (const QString& url : launcher.launched) out << QStringLiteral("OPEN ") + QUrl(url).path();
    return out;
}

// What `presses` presses of a submit sent and opened on a fresh back end, and whether its request
// was among it.
struct Pressed {
    QStringList sent;
    bool reachedPath = false;
};
// A new env and a new recording launcher for each call; the launcher is set globally and replaces
// the previous one. env is declared first and keep before endOfPresses, so at return endOfPresses
// goes first, then keep, and env last, after the holders that refer to it. The result is built
// before any of them is destroyed.
Pressed press(const Submit& s, int presses) {
    FaultEnv env(s.secure);
    auto launcher = std::make_shared<RecordingLauncher>();
    RoutingUtils::setLauncher(launcher);
    std::vector<std::shared_ptr<void>> keep;
    const WorkFinishedAtEnd endOfPresses{env};
    s.press(env, presses, keep);
    settle(env);
    return {sent(env, *launcher), !env.backend.requestsTo(s.path).isEmpty()};
}

// A button of a page model that opens a page: pressed `presses` times on a router of stand-in pages.
struct PageOpening {
    QString name;
    QString route; // the page it opens
    // Like Submit::press, but also given the router; the holders must go into keep.
    std::function<void(FaultEnv&, StackRouter&, int presses, std::vector<std::shared_ptr<void>>& keep)> press;
};

// A policy with a payment sum and date, so its notice and its card offer the next payment.
QList<PageOpening> pageOpenings() {
    QList<PageOpening> out;
    PolicyEntity paying = samplePolicy();
    paying.paymentSum = QStringLiteral("1200");
    paying.paymentDate = QStringLiteral("01.03.2026");
    // The details' notice of a policy with a next payment, and its report button.
    out << PageOpening{QStringLiteral("policy details next payment"), PolicyNextPaymentRoute::name,
                       [paying](FaultEnv& env, StackRouter& router, int n, auto& keep) {
                           // list is the holder the links point to, separate from the page's own
                           // holder.
                           auto list = std::make_shared<PolicyCubit>(policiesRepository(env), env.clock);
                           auto own = std::make_shared<PolicyCubit>(policiesRepository(env), env.clock);
                           PolicyScreenLinks links;
                           links.policyCubit = list.get();
                           links.router = &router;
                           auto page = std::make_shared<PolicyDetailModel>(paying, *own, links, env.documents, env.clock);
                           keep = {list, own, page};
                           for (int i = 0; i < n; ++i) page->noticeAction();
                       }};
    out << PageOpening{QStringLiteral("policy details report"), PolicyReportRoute::name,
                       [](FaultEnv& env, StackRouter& router, int n, auto& keep) {
                           auto own = std::make_shared<PolicyCubit>(policiesRepository(env), env.clock);
                           PolicyScreenLinks links;
                           links.router = &router;
                           auto page = std::make_shared<PolicyDetailModel>(samplePolicy(), *own, links, env.documents, env.clock);
                           keep = {own, page};
                           for (int i = 0; i < n; ++i) page->report();
                       }};
    // The card's "pay".
    out << PageOpening{QStringLiteral("policy card next payment"), PolicyNextPaymentRoute::name,
                       [paying](FaultEnv& env, StackRouter& router, int n, auto& keep) {
                           auto list = std::make_shared<PolicyCubit>(policiesRepository(env), env.clock);
                           PolicyScreenLinks links;
                           links.policyCubit = list.get();
                           links.router = &router;
                           auto card = std::make_shared<PolicyCardModel>(paying, PolicyCardModel::Options{}, links, env.clock.now());
                           keep = {list, card};
                           for (int i = 0; i < n; ++i) card->tapButton();
                       }};
    // The cabinet's tiles.
    auto cabinetTile = [](std::function<void(LKDmsViewModel&)> tap) {
        return [tap](FaultEnv& env, StackRouter& router, int n, std::vector<std::shared_ptr<void>>& keep) {
            auto side = std::make_shared<DmsSide>(env, &env.storage);
            side->loggedIn();
            auto page = std::make_shared<LKDmsViewModel>(*side->cabinet, *side->session, &router, nullptr);
            keep = {side, page};
            for (int i = 0; i < n; ++i) tap(*page);
        };
    };
    // The OSAGO draft's page: "continue" opens the next step.
    out << PageOpening{QStringLiteral("OSAGO draft continue"), OSAGOVehicleInformationRoute::name,
                       [](FaultEnv& env, StackRouter& router, int n, auto& keep) {
                           // A draft with its vehicle state filled; the timeline model is opened
                           // before the presses, as the screen opens it.
                           auto drafts = std::make_shared<OSAGODraftCubit>(osago(env), env.storage, env.talker, env.clock);
                           drafts->addNewListItemAndSetCurrentIndex();
                           OSAGODraftPatch vehicle;
                           vehicle.osagoVehicleState = osago_samples::fullDraft().osagoVehicleState;
                           drafts->updateDraftListItem(vehicle);
                           auto page = std::make_shared<OSAGOTimelineViewModel>(*drafts, router, *drafts->state().currentOSAGODraftIndex,
                                                                                DocumentLinks{}, env.clock);
                           page->open();
                           keep = {drafts, page};
                           for (int i = 0; i < n; ++i) page->pressButton();
                       }};
    // The travel draft's page: "further" without a policyholder opens the policyholder step.
    out << PageOpening{QStringLiteral("travel draft further"), ProductInsuredRoute::name,
                       [](FaultEnv& env, StackRouter& router, int n, auto& keep) {
                           // The trip-only draft has no policyholder, so proceed must open the
                           // policyholder step.
                           serveTravel(env.backend);
                           auto side = std::make_shared<TravelSide>(env, false);
                           auto page = std::make_shared<ProductPreliminaryPriceViewModel>(
                               *side->drafts, *side->price, router, side->drafts->currentDraft().id, DocumentLinks{});
                           keep = {side, page};
                           for (int i = 0; i < n; ++i) page->proceed();
                       }};
    out << PageOpening{QStringLiteral("cabinet clinics"), ClinicsRoute::name, cabinetTile([](LKDmsViewModel& p) { p.openClinics(); })};
    out << PageOpening{QStringLiteral("cabinet bills"), ServiceLauncherRoute::name,
                       cabinetTile([](LKDmsViewModel& p) { p.openBills(); })};
    return out;
}

// The route table's screens, each a stand-in page: navigation without drawing.
struct StandInPages {
    ScreenRegistry screens;
    std::unique_ptr<AppAutoRouter> router;
    StandInPages() {
        registerAppScreens(screens);
        for (const QString& name : screens.routeNames()) screens.registerScreen(name, test_support::standInScreen());
        router = std::make_unique<AppAutoRouter>(&screens);
        router->start();
    }
    // The route names in router->pages() order; the test treats the last one as the page opened
    // last.
    QStringList pages() const {
        QStringList out;
        for (const RoutePage* p : router->pages()) out << p->routeName();
        return out;
    }
};

// The pages on the router after `presses` presses. The routes pressed have no guards: a push places
// its page at once, so no later one can still come.
QStringList pagesAfter(const PageOpening& o, int presses) {
    // Declared in this order, so at return keep is destroyed first, then the router pages, then
    // env.
    FaultEnv env;
    StandInPages pages;
    std::vector<std::shared_ptr<void>> keep;
    const WorkFinishedAtEnd endOfPresses{env};
    o.press(env, *pages.router, presses, keep);
    return pages.pages();
}
} // namespace

// One data row per entry, by its name; the row holds the entry's place.
template <class Entry>
void rowsNamed(const QList<Entry>& all) {
    // The row column holds the entry's index; each test fetches it and rebuilds the list, so
    // entries themselves need not be copyable into test data.
    QTest::addColumn<int>("row");
    for (int i = 0; i < all.size(); ++i) QTest::newRow(qPrintable(all[i].name)) << i;
}

class TestDoubleActions : public QObject {
    Q_OBJECT

private slots:
    // Loaded once before any row, since rows such as the prolongation retry build their texts with
    // translate.
    void initTestCase() { osago_samples::useShippedTranslations(); }

    void pressedTwiceSendsOnce_data() { rowsNamed(submits()); }
    void pressedTwiceSendsOnce() {
        QFETCH(int, row);
        const Submit s = submits().at(row);
        // One press must reach the row's path; otherwise an equal two-press list would prove
        // nothing, and the message lists what was sent instead.
        const Pressed once = press(s, 1);
        QVERIFY2(once.reachedPath, qPrintable(QStringLiteral("one press sent: ") + once.sent.join(QStringLiteral(", "))));
        const Pressed twice = press(s, 2);
        // A row with an expected-failure text is marked with QEXPECT_FAIL and Abort, so a failing
        // comparison ends the row as an expected failure.
        if (!s.knownFault.isEmpty()) QEXPECT_FAIL("", qPrintable(s.knownFault), Abort);
        // The lists must match in full, including their order, so a second request or a second
        // opened address fails the row.
        QCOMPARE(twice.sent, once.sent);
    }

    // A button that opens a page, pressed twice in a row, opens it once.
    void pressedTwiceOpensOnce_data() { rowsNamed(pageOpenings()); }
    void pressedTwiceOpensOnce() {
        QFETCH(int, row);
        const PageOpening o = pageOpenings().at(row);
        const QStringList once = pagesAfter(o, 1);
        // The router's start page plus the one opened page.
        QCOMPARE(once.size(), 2);
        QCOMPARE(once.last(), o.route);
        // A second press must leave exactly the same stack.
        QCOMPARE(pagesAfter(o, 2), once);
    }

    // Confirming a draft's removal twice (removal is local, by id) removes that draft only.
    void removeDraftTwiceRemovesOne() {
        FaultEnv env;
        OSAGODraftCubit holder(osago(env), env.storage, env.talker, env.clock);
        // Three drafts, so removing the middle one shows that its neighbours keep their order.
        for (int i = 0; i < 3; ++i) holder.addNewListItemAndSetCurrentIndex();
        const QList<OSAGODraftEntity> before = *holder.state().osagoDraftList;
        holder.removeItemListToId(before.at(1).id);
        // The second removal finds no draft with that id and must change nothing.
        holder.removeItemListToId(before.at(1).id);
        const QList<OSAGODraftEntity> after = *holder.state().osagoDraftList;
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.at(0).id, before.at(0).id);
        QCOMPARE(after.at(1).id, before.at(2).id);
        // Removal is local, so no request reaches the back end.
        QCOMPARE(env.backend.count(), 0);
    }
};

// QTEST_MAIN supplies main, which runs every slot of the class.
QTEST_MAIN(TestDoubleActions)
#include "tst_double_actions.moc"
