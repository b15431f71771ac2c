// The medical cabinet: its login, its data, the travel-policy order, the bills and their payment,
// the check of a printed document and the information sheet.

#include "foundation/localization/localization.h"
#include "foundation/routing/routing_utils.h"
#include "features/dms/data/dms_repository_mock.h"
#include "features/dms/domain/dms_info_cubit.h"
#include "features/dms/presentation/dms_documents.h"
#include "tests/reliability/fault_rows.h"
#include "tests/reliability/recognisable_person.h"
#include "tests/support/recording_launcher.h"

namespace reliability {
namespace {
// A login: each step of it is its own call. A failed login keeps the entity of the policy check
// without a token by design (its stored form is the session tests' matter), so the session keeps
// its own store here and the form shows no earlier data.
FaultProbe loginProbe(FaultEnv& env) {
    // Lists the fault rows of the medical cabinet: four login steps, the policy data and memo, the
    // travel-policy order, the bill list and payment link, the HEAD check that comes before
    // opening a document, and the information sheet. Most probes build a DmsSide over env and,
    // except for the login, mark it logged in before running one cubit action; keeping bundles
    // that side with the probe it returns. Rows that share a probe differ only in the faulted
    // call: firstCall names the call that precedes it in the same run and arrange serves the other
    // DMS answers. The information sheet alone reads from a mock repository, so it has no method
    // or path.
    auto side = std::make_shared<DmsSide>(env);
    // One signIn with a policy number and the person's birth date runs every login step in turn,
    // so each login row faults a different step of the same run.
    return keeping(holderProbe<DmsAuthGlobalCubit>(
                       side->session,
                       [](DmsAuthGlobalCubit& h) { return h.signIn(QStringLiteral("123456-785-000094-1"), person::kBirthDate); },
                       [](const DmsAuthGlobalCubit& h) {
                           // Busy comes from h.waiting(), not from the snapshot, and the data text
                           // is "logged in" only when the session ends up authorized, otherwise
                           // empty.
                           return FaultView{h.waiting(), errorOf(h.state().dmsAuthSnapshot),
                                            h.isAuthorized() ? QStringLiteral("logged in") : QString()};
                       }),
                   side);
}
// Returns a backend setup that serves the DMS answers with the given consent value; the
// consent-confirmation row alone passes "\"0\"", the other login rows "\"1\"".
std::function<void(TestBackend&)> arrangeLogin(const QByteArray& consentPo) {
    return [consentPo](TestBackend& b) { serveDms(b, consentPo); };
}
// Shared by both policy rows: a null in place of an object counts as accepted.
const Accepted kPolicyFieldsNullable{{Fault::nullForObjects}, QStringLiteral("every field of the policy may be null")};
// Shared replacesData text of all four login rows.
const QString kLoginInPlace = QStringLiteral("the login form shows the failure; a failed login is no session");

// The cabinet data: the policy is asked for again only while none is held (after a failure or a
// log-out), and a failure shows in place of the cabinet.
FaultProbe cabinetProbe(FaultEnv& env) {
    // Here the side is given env.storage, while the login probe's side keeps its own store.
    auto side = std::make_shared<DmsSide>(env, &env.storage);
    // Logged in first, so fetchData runs as a signed-in session.
    side->loggedIn();
    return keeping(holderProbe<DmsLkGlobalCubit>(
                       side->cabinet,
                       [](DmsLkGlobalCubit& h) {
                           // logOut drops the held policy; without it a policy already held would
                           // skip the request, and the faulted call would never be made.
                           h.logOut();
                           return h.fetchData();
                       },
                       [](const DmsLkGlobalCubit& h) {
                           const auto& s = h.state();
                           // The data joins the policy's JSON with the count of unpaid services,
                           // e.g. a policy's text followed by "0"; with no policy held it is
                           // empty.
                           return FaultView{h.loading(), errorOf(s.dmsLkSnapshot),
                                            s.policyDmsEntity ? toJsonText(*s.policyDmsEntity) + QString::number(h.countUnpaidServicesOrNone())
                                                              : QString()};
                       }),
                   side);
}
// The cabinet rows serve the DMS answers with serveDms's default consent.
void arrangeCabinet(TestBackend& b) { serveDms(b); }
const QString kCabinetInPlace = QStringLiteral("the cabinet screen shows the failure in place of the policy (and asks "
                                               "again on its own)");

// The bills page: the list, and the payment link of one bill; each failure shows in place of it.
std::function<FaultProbe(FaultEnv&)> billsPage(std::function<QCoro::Task<>(DmsServiceCubit&)> run) {
    // Returns a make function, so each bills row supplies only its own action while the side and
    // view stay the same.
    return [run](FaultEnv& env) {
        auto side = std::make_shared<DmsSide>(env, &env.storage);
        side->loggedIn();
        return keeping(holderProbe<DmsServiceCubit>(side->bills, run,
                                                    [](const DmsServiceCubit& h) {
                                                        const auto& s = h.state();
                                                        // Busy while the service list's snapshot is waiting
                                                        // or a payment link is still being fetched; the
                                                        // list's snapshot may be absent, so it is tested
                                                        // first.
                                                        const bool busy = (s.dmsServiceData && s.dmsServiceData->isWaiting())
                                                                          || h.paymentLinkWaiting();
                                                        // The list's error wins; the payment link's error
                                                        // shows only when the list has none.
                                                        std::optional<ErrorModel> error = errorOf(s.dmsServiceData);
                                                        if (!error) error = errorOf(s.dmsPaymentUri);
                                                        QString data;
                                                        // The data is the list's JSON followed by the
                                                        // payment address, each added only when present, so
                                                        // one view serves both the list row and the link
                                                        // row.
                                                        if (s.dmsServiceData && s.dmsServiceData->data)
                                                            data += toJsonText(*s.dmsServiceData->data);
                                                        if (s.dmsPaymentUri && s.dmsPaymentUri->data) data += *s.dmsPaymentUri->data;
                                                        return FaultView{busy, error, data};
                                                    }),
                       side);
    };
}

// A printed form or policy document of the cabinet: checked with a HEAD on its own https address,
// opened when it answers, a warning otherwise. Its data: the addresses the platform was asked to
// open (the launch itself follows on its own, after the page's call has ended).
struct DocumentOpening {
    std::shared_ptr<DmsSide> side;
    // Each opening gets a fresh recording launcher, so asked holds only the addresses of this run.
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    // The view reports the last of these banners as its error.
    ShownBanners banners;
    // Set for as long as openDocument's task is running; the view reads it as busy.
    bool running = false;
};
QCoro::Task<> openDocument(std::shared_ptr<DocumentOpening> opening, QString link) {
    // Set before anything is awaited, so a view read right after the start already reports busy.
    opening->running = true;
    // The recording launcher is installed in RoutingUtils before the attempt, so the open goes to
    // it and not to the platform.
    RoutingUtils::setLauncher(opening->launcher);
    // The warning passed is the translated "war_policy_not_available", the same key the HEAD row
    // names in its ownMessage.
    auto open = DmsDocuments::tryOpenDocument(*opening->side->cabinet, translate(QStringLiteral("war_policy_not_available")),
                                              QVariant(link));
    co_await open;
    // Cleared only once the attempt's task has finished.
    opening->running = false;
}
} // namespace

QList<FaultRow> dmsRows() {
    QList<FaultRow> out;
    // The login's first step, so it has no firstCall.
    out << FaultRow{.call = QStringLiteral("DMSRepository.isAvailable"), .method = "GET", .path = QStringLiteral("/api/auth/is-available"),
                    .good = dmsOk("/api/auth/is-available"), .make = loginProbe, .arrange = arrangeLogin("\"1\""),
                    .replacesData = kLoginInPlace};
    // Every later login row names isAvailable as the call before it.
    out << FaultRow{.call = QStringLiteral("DMSRepository.checkAgreement"), .method = "POST",
                    .path = QStringLiteral("/api/auth/check-agreement"), .good = dmsOk("/api/auth/check-agreement"),
                    .make = loginProbe, .arrange = arrangeLogin("\"1\""), .replacesData = kLoginInPlace,
                    .firstCall = QStringLiteral("DMSRepository.isAvailable")};
    // The only login row arranged with consent "\"0\"".
    out << FaultRow{.call = QStringLiteral("DMSRepository.setConfirmedConsent"), .method = "POST",
                    .path = QStringLiteral("/api/auth/confirm-consent"), .good = dmsOk("/api/auth/confirm-consent"),
                    .make = loginProbe, .arrange = arrangeLogin("\"0\""),
                    .accepts = {{Fault::nullForObjects}, QStringLiteral("only \"error\": true refuses the consent")},
                    .replacesData = kLoginInPlace,
                    .firstCall = QStringLiteral("DMSRepository.isAvailable")};
    // The token is read as text, so numbers written as texts are accepted.
    out << FaultRow{.call = QStringLiteral("DMSRepository.auth"), .method = "POST", .path = QStringLiteral("/api/auth/get-auth"),
                    .good = dmsOk("/api/auth/get-auth"), .make = loginProbe, .arrange = arrangeLogin("\"1\""),
                    .accepts = {{Fault::numbersAsText}, QStringLiteral("the token is read in its text form, whatever its JSON kind")},
                    .replacesData = kLoginInPlace, .firstCall = QStringLiteral("DMSRepository.isAvailable")};

    // Two rows share the call name fetchPolicy but fault different paths, so both answers are part
    // of one policy request.
    out << FaultRow{.call = QStringLiteral("DMSRepository.fetchPolicy"), .method = "POST",
                    .path = QStringLiteral("/api/profile/get-agreement-data"), .good = dmsOk("/api/profile/get-agreement-data"),
                    .make = cabinetProbe, .arrange = arrangeCabinet, .accepts = kPolicyFieldsNullable, .replacesData = kCabinetInPlace};
    // Same probe, setup and texts as the row above; only the path and good answer differ.
    out << FaultRow{.call = QStringLiteral("DMSRepository.fetchPolicy"), .method = "POST",
                    .path = QStringLiteral("/api/profile/get-policy-data"), .good = dmsOk("/api/profile/get-policy-data"),
                    .make = cabinetProbe, .arrange = arrangeCabinet, .accepts = kPolicyFieldsNullable, .replacesData = kCabinetInPlace};
    // The memo follows fetchPolicy in the same run; its failure is silent because the policy loads
    // without the memo's link.
    out << FaultRow{.call = QStringLiteral("DMSRepository.getMedNote"), .method = "POST",
                    .path = QStringLiteral("/api/profile/get-med-note"), .good = dmsOk("/api/profile/get-med-note"),
                    .make = cabinetProbe, .arrange = arrangeCabinet,
                    .accepts = {{Fault::nullForObjects}, QStringLiteral("a memo answer without a link is a policy without a memo")},
                    .silent = QStringLiteral("the memo is optional: the policy loads without its link"),
                    .replacesData = kCabinetInPlace, .firstCall = QStringLiteral("DMSRepository.fetchPolicy")};
    // The travel-policy order of the cabinet.
    out << FaultRow{.call = QStringLiteral("DMSRepository.createDmsVzr"), .method = "POST",
                    .path = QStringLiteral("/api/profile/create-vzr"), .good = dmsOk("/api/profile/create-vzr"),
                    .make =
                        [](FaultEnv& env) {
                            // The order runs on a logged-in cabinet with the env's storage, like
                            // the cabinet rows.
                            auto side = std::make_shared<DmsSide>(env, &env.storage);
                            side->loggedIn();
                            return keeping(holderProbe<DmsLkGlobalCubit>(
                                               side->cabinet,
                                               [](DmsLkGlobalCubit& h) { return h.createDmsVzr(person::kLatinName); },
                                               [](const DmsLkGlobalCubit& h) {
                                                   const auto& s = h.state();
                                                   // Busy from vzrOrderWaiting, error from the
                                                   // isDmsVzrCreate snapshot, and data as
                                                   // isVzrAvailable in digit form with 1 when unset: an
                                                   // unset flag gives "1", false gives "0".
                                                   return FaultView{h.vzrOrderWaiting(), errorOf(s.isDmsVzrCreate),
                                                                    QString::number(int(s.isVzrAvailable.value_or(true)))};
                                               }),
                                           side);
                        },
                    .arrange = arrangeCabinet,
                    .accepts = {{Fault::nullForObjects}, QStringLiteral("only \"error\": true refuses the order")},
                    .ownMessage = OwnMessage{QStringLiteral("exc_create_vzr"),
                                             QStringLiteral("the order says only that it failed, whatever the failure")}};
    // A list answer with numbers as texts or lists as objects must be reported with the key
    // exc_error_converting_accounts.
    out << FaultRow{.call = QStringLiteral("DMSRepository.fetchServiceData"), .method = "POST",
                    .path = QStringLiteral("/api/profile/get-services-list"), .good = dmsOk("/api/profile/get-services-list"),
                    .make = billsPage([](DmsServiceCubit& h) { return h.fetchServices(); }), .arrange = arrangeCabinet,
                    .accepts = {{Fault::nullForObjects}, QStringLiteral("\"services\": null is a policy without bills")},
                    .replacesData = QStringLiteral("the bills page shows the failure in place of the bills"),
                    .ownMessage = OwnMessage{QStringLiteral("exc_error_converting_accounts"),
                                             QStringLiteral("a bill list it cannot read is reported as such"),
                                             {Fault::numbersAsText, Fault::listsAsObjects}}};
    // The service launcher's pay button: the payment link of a bill.
    out << FaultRow{.call = QStringLiteral("DMSRepository.fetchDmsLinkPayment"), .method = "POST",
                    .path = QStringLiteral("/api/profile/get-payment-url-isn"), .good = dmsOk("/api/profile/get-payment-url-isn"),
                    .make = billsPage([](DmsServiceCubit& h) { return h.fetchDmsLinkPayment(QStringLiteral("doc-1")); }),
                    .arrange = arrangeCabinet,
                    .replacesData = QStringLiteral("the bills page shows the failure in place of the payment link"),
                    .ownMessage = OwnMessage{QStringLiteral("exc_get_link_payment"),
                                             QStringLiteral("an answer without a payment address is refused like an answer "
                                                            "with \"error\""),
                                             {Fault::nullForObjects}}};
    // The good answer is an empty body with type application/pdf and status 200; secure marks the
    // row as served over https.
    out << FaultRow{.call = QStringLiteral("DMSRepository.checkAvailableUrl"), .method = "HEAD",
                    .path = QStringLiteral("/files/policy.pdf"), .good = TestBackend::raw(QByteArray(), "application/pdf", 200),
                    .make =
                        [](FaultEnv& env) {
                            // Built and owned here; both probe lambdas hold it by shared pointer.
                            auto opening = std::make_shared<DocumentOpening>();
                            // Like the cabinet rows, the side uses env's storage and is logged in.
                            opening->side = std::make_shared<DmsSide>(env, &env.storage);
                            opening->side->loggedIn();
                            // Kept as a raw pointer so the start lambda can resolve the address
                            // later; it stays valid only while env lives.
                            FaultEnv* where = &env;
                            return FaultProbe{[opening, where] {
                                                  // The task is started and not awaited; running and
                                                  // the launcher's record carry its progress. The
                                                  // address is "/files/policy.pdf" resolved against
                                                  // env.documents.
                                                  openDocument(opening, where->documents.resolved(QUrl(QStringLiteral("/files/policy.pdf"))).toString());
                                              },
                                              [opening] {
                                                  // Busy is the running flag, error the last banner
                                                  // shown, and data the asked addresses joined by
                                                  // spaces.
                                                  return FaultView{opening->running, opening->banners.last(),
                                                                   opening->launcher->asked.join(QLatin1Char(' '))};
                                              }};
                        },
                    .accepts = {{Fault::malformedJson, Fault::numbersAsText, Fault::listsAsObjects, Fault::nullForObjects,
                                 Fault::emptyBody, Fault::hugeBody, Fault::cutMidBody},
                                QStringLiteral("a HEAD answer has no body: its status alone says the document is there")},
                    .ownMessage = OwnMessage{QStringLiteral("war_policy_not_available"),
                                             QStringLiteral("the check says only whether the document answers: any failure is "
                                                            "the warning that it is not available")},
                    .secure = true};
    // The information sheet's content is the app's own.
    out << FaultRow{.call = QStringLiteral("DMSRepository.fetchDmsInfo"),
                    .make = [](FaultEnv& env) {
                        // The information sheet reads from DmsRepositoryMock on env's clock, so
                        // the row has no method, path or good answer.
                        auto holder = std::make_shared<DmsInfoCubit>(std::make_shared<DmsRepositoryMock>(env.clock));
                        return holderProbe<DmsInfoCubit>(holder, [](DmsInfoCubit& h) { return h.fetchDmsInfo(); },
                                                         [](const DmsInfoCubit& h) { return snapshotView(h.state().snapshot); });
                    }};
    // Rows are returned in the order appended above.
    return out;
}

} // namespace reliability
