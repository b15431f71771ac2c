// Policies: the home tab's list, the prolongation, its payment and the next instalment, the
// change request, the insured-event report and the policy document; the bonus-malus requests.

#include "foundation/localization/localization.h"
#include "foundation/routing/routing_utils.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/kbm/data/kbm_request_network_repository.h"
#include "features/kbm/domain/kbm_request_cubit.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/policies/data/policies_api.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/policies/domain/policy_payment_cubits.h"
#include "features/policies/domain/policy_request_cubits.h"
#include "features/policies/presentation/policy_detail_model.h"
#include "tests/reliability/fault_rows.h"
#include "tests/reliability/recognisable_person.h"
#include "tests/support/recording_launcher.h"

namespace reliability {
namespace {
// The home tab's list as the app runs it: the account logged in (its session in a store of its
// own: a refused token ends it by design), no cabinet session. The screen reports the error the
// load emits while it is the state (the load then ends done), so the view keeps the last one.
struct Home {
    // sessionStore, limits and session are declared in that order, so the store and the clock
    // already exist when session and list are built from them. The account session runs over the
    // environment's dio, its own in-memory store and the talker; the cabinet side is built from
    // the same environment.
    explicit Home(FaultEnv& env)
        : session(std::make_shared<AuthGlobalCubit>(nullptr, nullptr, env.dio(), sessionStore, env.talker)),
          cabinet(env) {
        // The account is logged in before the list is made, so the list's first load is an
        // account's, not a guest's.
        session->onAuthorized(sampleUser());
        list = std::make_shared<MainScreenCubit>(*session, *cabinet.session, *cabinet.cabinet, policiesRepository(env), limits);
        // The connection uses the list as its context, so it ends with the list. Each state
        // carrying an error overwrites `shown`; the last error survives after the state turns
        // done.
        QObject::connect(list.get(), &CubitBase::stateChanged, list.get(), [this] {
            if (list->state().mainScreenState.hasError()) shown = list->state().mainScreenState.error;
        });
    }
    // The limit runs out while the home lives: no load is left parked on its clock.
    ~Home() { limits.advance(std::chrono::minutes(1)); }
    // The slot captures `this`. A copy would share the list while the slot kept writing into the
    // original's `shown`.
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;
    InMemorySecureStorage sessionStore;
    // The 20 s limit of a load on a clock of its own: the client's time-out comes first.
    VirtualClock limits;
    std::shared_ptr<AuthGlobalCubit> session;
    DmsSide cabinet;
    std::shared_ptr<MainScreenCubit> list;
    // The last error the list emitted, reset by the probe before each reload.
    std::optional<ErrorModel> shown;
};

// Shared by the rows whose page shows a single request's snapshot.
const QString kSnapshotInPlace = QStringLiteral("the page shows the request's outcome: its result or the failure with a "
                                                "retry");

// The policy details page: its document is checked with a HEAD on the insurer's site and opened
// when it answers, a warning otherwise. A page is made for each opening, on the address then.
struct DocumentPage {
    // The cubit and the detail model are built fresh for each opening, over the environment's
    // documents and clock.
    std::shared_ptr<PolicyCubit> cubit;
    std::shared_ptr<PolicyDetailModel> page;
    // Records each address the page launches. The probe carries the record from one page to the
    // next.
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    ShownBanners banners;
    // True from the start of openPolicyDocument until its check has finished.
    bool running = false;
};
// The page is taken by value, so the coroutine keeps it alive across its suspension even if
// `current` moves on to a newer page.
QCoro::Task<> openPolicyDocument(std::shared_ptr<DocumentPage> page) {
    page->running = true;
    // This page's launcher is installed for routing before the check starts, so an address the
    // check opens lands in this page's record.
    RoutingUtils::setLauncher(page->launcher);
    auto open = page->page->checkAndOpenDocument();
    co_await open;
    page->running = false;
}
} // namespace

QList<FaultRow> policiesRows() {
    QList<FaultRow> out;
    // One sample policy, copied into each capture that needs it.
    const PolicyEntity policy = samplePolicy();
    out << FaultRow{
        .call = QStringLiteral("PoliciesRepository.fetchPoliciesList"), .method = "GET",
        .path = QString::fromLatin1(PoliciesApi::policiesPath),
        .good = ok(R"({"data":[{"id":7001,"product":"VadEdode","name":"ОСАГО","status":2,"begin_date":"01.02.2025","payment":{"payment_sum":"1200"}},{"id":7002,"product":"Travel","name":"ВЗР","status":1}]})"),
        .make = [](FaultEnv& env) {
            // The home is shared by the start and the view, so it lives as long as the probe does.
            auto home = std::make_shared<Home>(env);
            return FaultProbe{[home] {
                                  // Clears the previous error first, so the view shows only what
                                  // this reload emitted.
                                  home->shown.reset();
                                  home->list->reload();
                              },
                              [home] {
                                  // Reports the loading flag, the last error shown and the
                                  // policies map the list built.
                                  return FaultView{home->list->loading(), home->shown, toJsonText(home->list->state().mapPolicies)};
                              }};
        },
        .replacesData = InPlace{QStringLiteral("a refused token ends the account session: the home tab shows a guest's groups"),
                                {Fault::unauthorized}}};
    out << FaultRow{
        .call = QStringLiteral("PoliciesRepository.prolongPolicy"), .method = "POST", .path = QString::fromLatin1(PoliciesApi::renewPath),
        .good = TestBackend::json(person::json(
            R"({"message":"","isRepeat":false,"fullData":{"Contract":{"ContractId":"C-1"},"Drivers":{"Driver":[{"Fullname":"%1 %2 %3","Birthday":"%6"}]},"Calc":{"PremiumSum":"8000"}}})")),
        .make = [policy](FaultEnv& env) {
            // A fresh cubit on the environment's clock. The view reads only its prolongation
            // snapshot.
            auto holder = std::make_shared<PolicyCubit>(policiesRepository(env), env.clock);
            return holderProbe<PolicyCubit>(holder, [policy](PolicyCubit& h) { return h.fetchProlong(policy); },
                                            [](const PolicyCubit& h) { return snapshotView(h.state().policyProlong); });
        },
        .accepts = {{Fault::nullForObjects}, QStringLiteral("null stands for an absent part: the answer reads as \"nothing "
                                                            "calculated yet\"")},
        .replacesData = kSnapshotInPlace};
    // Paid by card; the second answer's fast-payment link beside the card's is broken in its
    // percent-encoding, which fails nothing.
    for (const char* answer : {R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":"ST00012%7CName"}}})",
                               R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":"ST00012%7CName%E"}}})"}) {
        // One row per answer. The first answer's QR text is well encoded; the second ends in "%E",
        // with only one hex digit after the "%".
        out << FaultRow{
            .call = QStringLiteral("PoliciesRepository.fetchAgrConfirm"), .method = "POST", .path = QString::fromLatin1(PoliciesApi::agrConfirmPath),
            .good = ok(answer),
            .make = [](FaultEnv& env) {
                auto holder = std::make_shared<PolicyPaymentCubit>(policiesRepository(env), env.clock);
                // The product "VadEdode" and contract "C-1" match the first policy of the list
                // row's good answer and the contract of the prolongation answer.
                const PolicyConfirmRequestModel m{QStringLiteral("VadEdode"), QStringLiteral("C-1"), person::kEmail,
                                                  QStringLiteral("cTypePaySberbank"), std::nullopt};
                return holderProbe<PolicyPaymentCubit>(holder, [m](PolicyPaymentCubit& h) { return h.getPayment(m); },
                                                       [](const PolicyPaymentCubit& h) { return snapshotView(h.state().policyPayment); });
            },
            .accepts = {{Fault::nullForObjects}, QStringLiteral("without \"data\".\"Answer\" the answer is read from its top level")},
            .replacesData = kSnapshotInPlace};
    }
    // Two next-instalment answers: one with an empty QR text, one whose QR text ends in "%zz",
    // which is not a hex pair.
    for (const char* answer : {R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/2","QRText":""}}})",
                               R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/2","QRText":"%D0%98%zz"}}})"}) {
        out << FaultRow{
            .call = QStringLiteral("PoliciesRepository.getAgrPayment"), .method = "POST", .path = QString::fromLatin1(PoliciesApi::agrPaymentPath),
            .good = ok(answer),
            .make = [](FaultEnv& env) {
                auto holder = std::make_shared<PolicyNextPaymentCubit>(policiesRepository(env));
                // This model takes the contract before the product, the reverse of the
                // confirmation model above.
                const PolicyAgrPaymentModel m{QStringLiteral("C-1"), QStringLiteral("VadEdode"), QStringLiteral("cTypePaySberbank")};
                return holderProbe<PolicyNextPaymentCubit>(holder, [m](PolicyNextPaymentCubit& h) { return h.getAgrPayment(m); },
                                                           [](const PolicyNextPaymentCubit& h) { return snapshotView(h.state().policiesPayment); });
            },
            .replacesData = kSnapshotInPlace};
    }
    out << FaultRow{
        .call = QStringLiteral("PoliciesRepository.makeChanges"), .method = "POST", .path = QString::fromLatin1(PoliciesApi::changesPath),
        .good = ok(R"({"message":"ok"})"),
        .make = [policy](FaultEnv& env) {
            // A change request for "Адрес" on the sample policy, made by the sample user.
            auto holder = std::make_shared<PolicyMakeChangesCubit>(policiesRepository(env));
            return holderProbe<PolicyMakeChangesCubit>(
                holder, [policy](PolicyMakeChangesCubit& h) { return h.makeChanges(QStringLiteral("Адрес"), policy, sampleUser()); },
                [](const PolicyMakeChangesCubit& h) { return snapshotView(h.state()); });
        },
        .accepts = bodyUnused(), .replacesData = kSnapshotInPlace};
    out << FaultRow{
        .call = QStringLiteral("PoliciesRepository.sendReport"), .method = "POST", .path = QString::fromLatin1(PoliciesApi::reportPath),
        .good = ok(R"({"message":"Заявка принята"})"),
        .make = [](FaultEnv& env) {
            auto holder = std::make_shared<PolicyReportCubit>(policiesRepository(env));
            return holderProbe<PolicyReportCubit>(holder,
                                                  [](PolicyReportCubit& h) {
                                                      PolicyReportRequestModel report;
                                                      // Every field of the report is filled. The phone
                                                      // gets a leading '+' in front of person::kPhone.
                                                      report.policyNumber = QStringLiteral("XXX 0123456789");
                                                      report.insurant = person::fullName();
                                                      report.name = person::fullName();
                                                      report.phone = QLatin1Char('+') + person::kPhone;
                                                      report.mail = person::kEmail;
                                                      report.description = QStringLiteral("Сосед затопил");
                                                      return h.sendReport(report);
                                                  },
                                                  [](const PolicyReportCubit& h) { return snapshotView(h.state()); });
        },
        .accepts = {{Fault::nullForObjects}, QStringLiteral("the answer's message is optional: null is none")},
        .replacesData = kSnapshotInPlace};
    // The document check is a HEAD. Its good answer is an empty PDF with status 200.
    out << FaultRow{
        .call = QStringLiteral("PoliciesRepository.checkAvailableUrl"), .method = "HEAD", .path = QStringLiteral("/files/7001.pdf"),
        .good = TestBackend::raw(QByteArray(), "application/pdf", 200),
        .make = [policy](FaultEnv& env) {
            // The environment is captured by raw pointer, so it must outlive the probe. `current`
            // is shared by the start and the view so that both see the latest page.
            FaultEnv* where = &env;
            auto current = std::make_shared<std::shared_ptr<DocumentPage>>();
            PolicyEntity withDocument = policy;
            // The document address is the very path this row serves, so the HEAD reaches the test
            // backend.
            withDocument.policyDownloadUrl = QStringLiteral("/files/7001.pdf");
            return FaultProbe{[where, current, withDocument] {
                                  auto page = std::make_shared<DocumentPage>();
                                  page->cubit = std::make_shared<PolicyCubit>(policiesRepository(*where), where->clock);
                                  page->page = std::make_shared<PolicyDetailModel>(withDocument, *page->cubit, PolicyScreenLinks{},
                                                                                   where->documents, where->clock);
                                  // The pages opened so far stay on record.
                                  if (*current) page->launcher->launched = (*current)->launcher->launched;
                                  *current = page;
                                  // The task is not awaited here. The view reads `running` to tell
                                  // whether the check is still in flight.
                                  openPolicyDocument(page);
                              },
                              [current] {
                                  // Before the first opening there is no page, and the view is
                                  // empty.
                                  if (!*current) return FaultView{};
                                  const auto& p = **current;
                                  // Reports whether the check still runs, the last banner and the
                                  // launched addresses joined by spaces.
                                  return FaultView{p.running, p.banners.last(), p.launcher->launched.join(QLatin1Char(' '))};
                              }};
        },
        .accepts = {{Fault::malformedJson, Fault::numbersAsText, Fault::listsAsObjects, Fault::nullForObjects, Fault::emptyBody,
                     Fault::hugeBody, Fault::cutMidBody},
                    QStringLiteral("a HEAD answer has no body: its status alone says the document is there")},
        .ownMessage = OwnMessage{QStringLiteral("war_policy_not_available"),
                                 QStringLiteral("the check says only whether the document answers: any failure is the "
                                                "warning that it is not available")},
        .secure = true};

    // Bonus-malus requests: the history and the details show the failure in place of their content.
    auto kbm = [](FaultEnv& env) { return std::make_shared<KBMRequestNetworkRepository>(env.dio()); };
    // Its tenth column names the request's user.
    static const QByteArray historyJson = person::json(
        R"({"row_data":[["R-1",null,"Закрыта","01.02.2024",null,"01.01.2024","1.00","0.46",null,"%1 %2 %3"]]})");
    // Points into a static QByteArray, so the text stays valid for the arrange lambda that
    // captures it.
    const char* history = historyJson.constData();
    out << FaultRow{
        .call = QStringLiteral("KBMRequestRepository.fetchPreviousKBMRequest"), .method = "POST",
        .path = QString::fromLatin1(KBMRequestNetworkRepository::listPath), .good = ok(history),
        .make = [kbm](FaultEnv& env) {
            auto holder = std::make_shared<KBMRequestCubit>(kbm(env));
            // The view reads only the history snapshot.
            return holderProbe<KBMRequestCubit>(holder, [](KBMRequestCubit& h) { return h.fetchRequests(); },
                                                [](const KBMRequestCubit& h) { return snapshotView(h.state().kbmRequests); });
        },
        .replacesData = QStringLiteral("the history shows the failure in place of the requests")};
    out << FaultRow{
        .call = QStringLiteral("KBMRequestRepository.sendKBMRequest"), .method = "POST",
        .path = QString::fromLatin1(KBMRequestNetworkRepository::sendPath), .good = ok(R"({"message":"ok"})"),
        .make = [kbm](FaultEnv& env) {
            auto holder = std::make_shared<KBMRequestCubit>(kbm(env));
            // withoutResult drops the send's value. The view reads the holder's send status.
            return holderProbe<KBMRequestCubit>(holder, [](KBMRequestCubit& h) { return withoutResult(h.send(person::kbmRequest(KBMRequestEntity::initial()))); },
                                                [](const KBMRequestCubit& h) { return snapshotView(h.state().sendStatus); });
        },
        .arrange = [history](TestBackend& b) { b.on("POST", QString::fromLatin1(KBMRequestNetworkRepository::listPath), ok(history)); },
        .accepts = bodyUnused(), .replacesData = QStringLiteral("the request form shows the send's outcome")};
    out << FaultRow{
        .call = QStringLiteral("KBMRequestRepository.fetchKbmRequestDetails"), .method = "GET",
        .path = QString::fromLatin1(KBMRequestNetworkRepository::detailsPath) + QStringLiteral("R-1"),
        .good = TestBackend::json(person::json(
            R"({"Answer":{"Form":{"c":{"Caption":"КБМ","p":{"Caption":"Текущий","Value":"1.00"}},"d":{"Caption":"Водитель","n":{"Caption":"ФИО","Value":"%1 %2 %3"},"b":{"Caption":"Дата рождения","Value":"%6"}}}}})")),
        .make = [kbm](FaultEnv& env) {
            // A separate details holder over its own repository. The view reads only its details
            // snapshot.
            auto holder = std::make_shared<KBMRequestDetailsCubit>(kbm(env));
            return holderProbe<KBMRequestDetailsCubit>(
                holder, [](KBMRequestDetailsCubit& h) { return h.fetchRequestDetails(QStringLiteral("R-1")); },
                [](const KBMRequestDetailsCubit& h) { return snapshotView(h.state().details); });
        },
        .accepts = {{Fault::numbersAsText},
                    QStringLiteral("the form shows only the chapters and parts whose caption and value are texts")},
        .replacesData = QStringLiteral("the details show the failure in place of the request")};
    // Rows are returned in the order they were appended.
    return out;
}

} // namespace reliability
