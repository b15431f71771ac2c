// OSAGO: the pickers, the vehicle lists and the checkout chain of the app-wide drafts
// (registration, calculation, photos, confirmation).

#include "features/osago/data/osago_api.h"
#include "features/osago/data/osago_network_repository.h"
#include "features/osago/domain/osago_address_cubit.h"
#include "features/osago/domain/osago_attach_document_cubit.h"
#include "features/osago/domain/osago_automobile_model_cubit.h"
#include "features/osago/domain/osago_car_model_cubit.h"
#include "features/osago/domain/osago_category_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_purpose_use_vehicle_cubit.h"
#include "tests/osago/osago_samples.h"
#include "tests/reliability/fault_rows.h"
#include "tests/reliability/recognisable_person.h"

namespace reliability {
namespace {
// Each probe gets a fresh repository over an API bound to this environment's client and clock, so
// no repository state carries over from one fault to the next.
std::shared_ptr<OSAGONetworkRepository> osago(FaultEnv& env) {
    return std::make_shared<OSAGONetworkRepository>(std::make_shared<OSAGOApi>(env.client()), env.clock);
}

const char* const kSubject = R"({"data":{"Answer":{"Subject":{"SubjectId":"100"}}}})";
// The calculation answer: contract "C-1", premium "8000" and OSAGO premium "7999". These are the
// same three values readyDraft writes into its calculation, so a draft after a good calculation
// matches a ready one.
const char* const kCalc = R"({"data":{"Answer":{"Contract":{"ContractId":"C-1"},"Calc":{"PremiumSum":"8000","OsagoPrem":"7999"}}}})";
// Two document slots, "101" and "202". The photos step opens on these in the fetchScanList row.
const char* const kScanList =
    R"({"data":{"Answer":{"Scans":{"Scan":[{"DocId":"101","DocName":"Паспорт"},{"DocId":"202","DocName":"СТС"}]}}}})";
// The good confirmation answer: a payment link and a QR text whose separator is percent-encoded as
// "%7C".
const char* const kConfirm =
    R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":"ST00012%7CName"},"email_validation":false}})";
// The same answer, except that the QR text ends in a bare "%" with no two hex digits after it.
const char* const kConfirmWithBrokenQr =
    R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":"ST00012%7CName%"},"email_validation":false}})";

// Gives a good answer to each of the four checkout paths. A row that faults one of them then sees
// every other step of the chain succeed.
void serveCheckout(TestBackend& b) {
    b.on("POST", QString::fromLatin1(OSAGOApi::subjEditPath), ok(kSubject));
    b.on("POST", QString::fromLatin1(OSAGOApi::agrCalcPath), ok(kCalc));
    b.on("POST", QString::fromLatin1(OSAGOApi::scanDataPath), ok("{}"));
    b.on("POST", QString::fromLatin1(OSAGOApi::agrConfirmPath), ok(kConfirm));
}

// A draft whose photos are taken and whose premium is calculated: ready for the confirmation.
OSAGODraftEntity readyDraft(const QString& paymentMethod = OSAGOPaymentMethod::sbp) {
    // Starts from the full sample draft with the recognisable person's details filled in, then
    // sets the payment method, the photos and the calculation.
    OSAGODraftEntity d = person::osagoDraft(osago_samples::fullDraft());
    d.paymentMethod = paymentMethod;
    OSAGOAttachDocumentState photos;
    // One document slot "101" and one added photo for the same id, so every slot has its photo.
    photos.documents = {OSAGOAttachDocumentEntity{QStringLiteral("101"), QStringLiteral("Паспорт"), {}, {}}};
    photos.addedDocuments = {OSAGOInsuredDocumentEntity{QStringLiteral("101"), QStringLiteral("/p"), QStringLiteral("QQ==")}};
    d.osagoAttachDocumentState = photos;
    // Mirrors kCalc field by field. The draft then holds exactly what a good calculation would
    // have stored.
    d.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("C-1"), QStringLiteral("8000"), QStringLiteral("7999")};
    return d;
}

// The entered parts of a draft: what a failed registration or calculation keeps (it drops the
// photos, the calculation and the payment result by design).
OSAGODraftEntity enteredPart(OSAGODraftEntity d) {
    // Resets the three optional results so that the draft of a good run and that of a failed run
    // can be compared on what a failure keeps.
    d.osagoAttachDocumentState.reset();
    d.osagoAgrCalcEntity.reset();
    d.osagoPaymentEntity.reset();
    return d;
}

// The stored drafts, without the request snapshot (stored with them; a failure leaves its error
// there by design) and, with `entered`, without the results a failure drops.
QString storedDrafts(const std::map<QString, QString>& stored, bool entered, bool withoutPayment = false) {
    // An empty text when nothing is stored under the drafts' key. An absent store and a stored one
    // then compare as different.
    const auto it = stored.find(QString::fromLatin1(OSAGODraftCubit::storageKeyName));
    if (it == stored.end()) return {};
    // Only "osagoDraftList" is serialized back, so everything stored beside it is left out of the
    // comparison, including the request snapshot.
    json::value v = json::parse(it->second.toStdString());
    json::value list = v.as_object()["osagoDraftList"];
    // With `entered`, the three result keys are erased from each draft, mirroring what enteredPart
    // resets on the live draft.
    if (entered && list.is_array())
        for (auto& draft : list.as_array())
            for (const char* key : {"osagoAttachDocumentState", "osagoAgrCalcEntity", "osagoPaymentEntity"})
                draft.as_object().erase(key);
    // Removes only the payment result. keptDrafts asks for this just under Fault::nullForObjects,
    // whose "not ready" answer is itself stored as a payment result.
    if (withoutPayment && list.is_array())
        for (auto& draft : list.as_array()) draft.as_object().erase("osagoPaymentEntity");
    return QString::fromStdString(json::serialize(list));
}

// The checkout through the app-wide drafts, as the timeline runs it: the error of the request
// snapshot and the current draft (only its entered parts after a failed calculation).
FaultProbe checkoutProbe(FaultEnv& env, const OSAGODraftEntity& draft, bool confirm) {
    // The drafts holder runs over a fresh repository and shares the environment's storage, talker
    // and clock. The storage is what keptDrafts reads back afterwards.
    auto holder = std::make_shared<OSAGODraftCubit>(osago(env), env.storage, env.talker, env.clock);
    // A new draft is appended and made current before it is filled. updateDraftListItem then
    // writes into that new item, not into any earlier one.
    holder->addNewListItemAndSetCurrentIndex();
    holder->updateDraftListItem(osago_samples::allParts(draft));
    // By default the run is sendData. The fetchAgrCalc row names fetchSubjEdit as its first call,
    // so this one run issues the registration and then the calculation.
    std::function<QCoro::Task<>(OSAGODraftCubit&)> run = [](OSAGODraftCubit& h) { return h.sendData(); };
    // With `confirm`, the run is the confirmation, and withoutResult discards its value. The
    // confirmation row names sendScanList as its first call, so the scans go out before the
    // confirmation.
    if (confirm) run = [](OSAGODraftCubit& h) { return withoutResult(h.fetchAgrConfirm()); };
    return holderProbe<OSAGODraftCubit>(holder, run, [confirm](const OSAGODraftCubit& h) {
        // Reports the waiting flag, the error held in the request snapshot and the current draft
        // as JSON. Without `confirm`, only the draft's entered parts are reported, matching what a
        // failed registration or calculation keeps.
        const OSAGODraftEntity current = h.getCurrentDraftItem();
        return FaultView{h.state().isWaiting(), errorOf(h.state().asyncSnapshot),
                         toJsonText(confirm ? current : enteredPart(current))};
    });
}

// The stored-drafts check, paired with a text saying why the store looks as it does after a fault.
// With `entered`, each draft's photos, calculation and payment result are stripped first.
KeptStore keptDrafts(bool entered) {
    return KeptStore{[entered](const std::map<QString, QString>& s, Fault f) {
                         // A "not ready" answer of the confirmation is stored as the payment result.
                         return storedDrafts(s, entered, f == Fault::nullForObjects);
                     },
                     entered ? QStringLiteral("the drafts are stored with their request snapshot, and a failed "
                                              "registration or calculation drops the draft's photos, calculation "
                                              "and payment result (they belong to the data that failed)")
                             : QStringLiteral("the drafts are stored with their request snapshot, which holds the error")};
}

// Shared by the three vehicle-list rows, whose holders show one banner in place of their rows.
const QString kListsInPlace = QStringLiteral("the step shows \"list_is_empty\" and one error banner in place of the rows");
} // namespace

// Builds one FaultRow per repository call. Each row gives the HTTP method and path, the good
// answer and a make that sets up a holder with the call to run and the view to read. Some rows add
// an arrange for the other paths, the call made first, or what stays stored.
QList<FaultRow> osagoRows() {
    QList<FaultRow> out;
    out << FaultRow{
        .call = QStringLiteral("OSAGORepository.fetchHints"), .method = "POST", .path = QString::fromLatin1(OSAGOApi::hintsPath),
        .good = ok(R"({"suggestions":[{"value":"г Москва","data":{"kladr_id":"7700000000000","fias_level":"4"}}]})"),
        .make = [](FaultEnv& env) {
            // The search text is set before fetchHints, so the hints request carries "Москва".
            auto holder = std::make_shared<OSAGOAddressCubit>(osago(env));
            holder->setSearchText(QStringLiteral("Москва"));
            return holderProbe<OSAGOAddressCubit>(holder, [](OSAGOAddressCubit& h) { return h.fetchHints(); },
                                                  [](const OSAGOAddressCubit& h) { return snapshotView(h.state().hintsList); });
        },
        .replacesData = QStringLiteral("the address picker shows the failure in place of the hints")};
    out << FaultRow{
        .call = QStringLiteral("OSAGORepository.fetchCountries"), .method = "GET", .path = QString::fromLatin1(OSAGOApi::countriesPath),
        .good = ok(R"({"data":[{"id":1,"short_name":"Россия","code_okcm":643}]})"),
        .make = [](FaultEnv& env) {
            // The view reads only the countries snapshot of the address holder.
            auto holder = std::make_shared<OSAGOAddressCubit>(osago(env));
            return holderProbe<OSAGOAddressCubit>(holder, [](OSAGOAddressCubit& h) { return h.fetchCountries(true); },
                                                  [](const OSAGOAddressCubit& h) { return snapshotView(h.state().countriesList); });
        },
        .replacesData = QStringLiteral("the citizenship picker shows the failure in place of the countries")};
    out << FaultRow{
        .call = QStringLiteral("OSAGORepository.fetchCategory"), .method = "GET", .path = QString::fromLatin1(OSAGOApi::autoTypePath),
        .good = ok(R"({"data":[{"id":2,"name":"B"}]})"),
        .make = [](FaultEnv& env) {
            auto holder = std::make_shared<OSAGOCategoryCubit>(osago(env));
            return holderProbe<OSAGOCategoryCubit>(holder, [](OSAGOCategoryCubit& h) { return h.fetchCategory(QStringLiteral("ru")); },
                                                   [](const OSAGOCategoryCubit& h) { return snapshotView(h.state()); });
        },
        .replacesData = kListsInPlace};
    out << FaultRow{
        .call = QStringLiteral("OSAGORepository.fetchCarModel"), .method = "GET", .path = QString::fromLatin1(OSAGOApi::autoMarkaPath),
        .good = ok(R"({"data":[{"id":7,"type_id":2,"name":"Лада"}]})"),
        .make = [](FaultEnv& env) {
            auto holder = std::make_shared<OSAGOCarModelCubit>(osago(env));
            // Asks for makes of type 2, the id of category "B" in the category row's good answer.
            // The good answer's make "Лада" has type_id 2.
            return holderProbe<OSAGOCarModelCubit>(holder, [](OSAGOCarModelCubit& h) { return h.fetchCarModel(2, QStringLiteral("ru")); },
                                                   [](const OSAGOCarModelCubit& h) { return snapshotView(h.listSnapshot()); });
        },
        .replacesData = kListsInPlace};
    out << FaultRow{
        .call = QStringLiteral("OSAGORepository.fetchAutomobileModel"), .method = "GET",
        .path = QString::fromLatin1(OSAGOApi::autoModelPath), .good = ok(R"({"data":[{"id":70,"type_id":7,"name":"Веста"}]})"),
        .make = [](FaultEnv& env) {
            auto holder = std::make_shared<OSAGOAutomobileModelCubit>(osago(env));
            // Asks for models of make 7, the id of "Лада" in the previous row. The good answer's
            // model has type_id 7.
            return holderProbe<OSAGOAutomobileModelCubit>(
                holder, [](OSAGOAutomobileModelCubit& h) { return h.fetchAutomobileModel(7, QStringLiteral("ru")); },
                [](const OSAGOAutomobileModelCubit& h) { return snapshotView(h.listSnapshot()); });
        },
        .replacesData = kListsInPlace};
    // A local list: it comes after a pause on the clock, whatever the network does.
    out << FaultRow{
        .call = QStringLiteral("OSAGORepository.fetchPurposeUseVehicle"),
        .make = [](FaultEnv& env) {
            // This row gives no method, path or good answer: the list is local.
            auto holder = std::make_shared<OSAGOPurposeUseVehicleCubit>(osago(env));
            return holderProbe<OSAGOPurposeUseVehicleCubit>(
                holder, [](OSAGOPurposeUseVehicleCubit& h) { return h.fetchPurposeUseVehicle(); },
                [](const OSAGOPurposeUseVehicleCubit& h) { return snapshotView(h.state()); });
        }};

    // The checkout chain of the timeline.
    out << FaultRow{
        .call = QStringLiteral("OSAGORepository.fetchSubjEdit"), .method = "POST", .path = QString::fromLatin1(OSAGOApi::subjEditPath),
        .good = ok(kSubject),
        .make = [](FaultEnv& env) { return checkoutProbe(env, person::osagoDraft(osago_samples::fullDraft()), false); },
        .arrange = serveCheckout, .kept = keptDrafts(true)};
    // Runs the same sendData as the registration row. The registration is answered well by
    // serveCheckout and made first, so the fault lands on the calculation that follows.
    out << FaultRow{
        .call = QStringLiteral("OSAGORepository.fetchAgrCalc"), .method = "POST", .path = QString::fromLatin1(OSAGOApi::agrCalcPath),
        .good = ok(kCalc),
        .make = [](FaultEnv& env) { return checkoutProbe(env, person::osagoDraft(osago_samples::fullDraft()), false); },
        .arrange = serveCheckout, .firstCall = QStringLiteral("OSAGORepository.fetchSubjEdit"), .kept = keptDrafts(true)};
    // The scan send is reached only through the confirmation, on a draft whose photos and
    // calculation are in place. keptDrafts(false) compares the stored drafts whole.
    out << FaultRow{
        .call = QStringLiteral("OSAGORepository.sendScanList"), .method = "POST", .path = QString::fromLatin1(OSAGOApi::scanDataPath),
        .good = ok("{}"),
        .make = [](FaultEnv& env) { return checkoutProbe(env, readyDraft(), true); },
        .arrange = serveCheckout, .accepts = bodyUnused(), .kept = keptDrafts(false)};
    // The second answer's fast-payment link is broken in its percent-encoding: a draft paid by
    // card is confirmed all the same.
    for (const auto& confirmed : {std::pair{kConfirm, OSAGOPaymentMethod::sbp}, std::pair{kConfirmWithBrokenQr, OSAGOPaymentMethod::card}}) {
        // Two confirmation rows: the good answer paid by fast payment, and the answer with the
        // broken QR text paid by card.
        const char* const answer = confirmed.first;
        const QString method = confirmed.second;
        // Only Fault::nullForObjects is listed both as stored in place and as raising the holder's
        // own payment time-out message.
        out << FaultRow{
            .call = QStringLiteral("OSAGORepository.fetchAgrConfirm"), .method = "POST", .path = QString::fromLatin1(OSAGOApi::agrConfirmPath),
            .good = ok(answer),
            .make = [method](FaultEnv& env) { return checkoutProbe(env, readyDraft(method), true); },
            .arrange = serveCheckout,
            .replacesData = InPlace{QStringLiteral("every answer of the confirmation is stored as the draft's payment result, "
                                                   "a \"not ready\" one too"),
                                    {Fault::nullForObjects}},
            .firstCall = QStringLiteral("OSAGORepository.sendScanList"),
            .ownMessage = OwnMessage{QStringLiteral("osago_error_payment_timeout"),
                                     QStringLiteral("an answer without a link, QR text or code request is \"not ready\": the "
                                                    "holder asks again until its limit and then says so"),
                                     {Fault::nullForObjects}},
            .kept = keptDrafts(false)};
    }
    // The photos step: each opening for a draft without photos asks for the document list.
    out << FaultRow{
        .call = QStringLiteral("OSAGORepository.fetchScanList"), .method = "POST", .path = QString::fromLatin1(OSAGOApi::scanListPath),
        .good = ok(kScanList),
        .make = [](FaultEnv& env) {
            // The attach-document holder is built over a fresh repository with nullptr as its
            // second argument.
            auto holder = std::make_shared<OSAGOAttachDocumentCubit>(osago(env), nullptr);
            return holderProbe<OSAGOAttachDocumentCubit>(
                holder,
                [](OSAGOAttachDocumentCubit& h) {
                    // The draft has a calculation but no photo state. Opening it therefore asks
                    // for the document list, as the row's comment says.
                    OSAGODraftEntity draft = osago_samples::fullDraft();
                    draft.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("C-1"), QStringLiteral("8000"), QStringLiteral("7999")};
                    return h.openDraft(draft);
                },
                [](const OSAGOAttachDocumentCubit& h) {
                    const auto& s = h.state();
                    // Waiting counts only while a snapshot exists and waits. The data read is the
                    // holder's document slots, not the draft.
                    return FaultView{s.asyncSnapshot && s.asyncSnapshot->isWaiting(), errorOf(s.asyncSnapshot), toJsonText(s.documents)};
                });
        },
        .replacesData = QStringLiteral("each opening of the photos step starts from the draft's own photos; a failed list "
                                       "shows in place of the slots")};
    // Rows are returned in the order they were appended.
    return out;
}

} // namespace reliability
