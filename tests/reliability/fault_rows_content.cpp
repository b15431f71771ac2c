// The content of the home and support tabs, the insurer's documents and the maps.

#include "features/clinics/data/clinics_api.h"
#include "features/clinics/data/clinics_repository_network.h"
#include "features/clinics/domain/clinics_map_cubit.h"
#include "features/data_from_api/data/network_data_repository.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "features/offices/data/map_repository_network.h"
#include "features/offices/data/office_api.h"
#include "features/offices/domain/offices_map_cubit.h"
#include "features/onboarding/data/onboarding_network_repository.h"
#include "features/onboarding/domain/onboarding_cubit.h"
#include "features/store/data/network_store_repository.h"
#include "features/store/domain/store_global_cubit.h"
#include "features/stories/data/stories_network_repository.h"
#include "features/stories/domain/stories_cubit.h"
#include "features/support/data/support_network_repository.h"
#include "features/support/domain/write_appeal_cubit.h"
#include "tests/reliability/fault_rows.h"
#include "tests/reliability/recognisable_person.h"

namespace reliability {

// Builds the fault rows for the content screens: stories, store sections, onboarding pages,
// insurer documents, feedback and the office and clinic maps. Each row names one repository call
// with its HTTP method and path, a good answer, and a make function that wires the network
// repository over env's client into the cubit that uses it. holderProbe pairs an action that
// starts the cubit's load with a view that reads its state back as a FaultView of busy flag, shown
// error and serialized data, so each broken answer can be set against the good one. The silent and
// replacesData texts record how each screen is expected to react.
QList<FaultRow> contentRows() {
    QList<FaultRow> out;
    out << FaultRow{
        .call = QStringLiteral("StoriesRepository.fetchStories"), .method = "GET", .path = QStringLiteral("/api/v1/stories"),
        .good = ok(R"({"data":[{"id":1,"text_preview":"Осень","image":"/i/1.png","story_slides":[{"id":7,"card_slide_title":"Скидка","button_is_active":1}]}]})"),
        .make = [](FaultEnv& env) {
            // The repository gets the client's base URL beside the API; the good answer's image
            // paths are relative, such as "/i/1.png".
            auto repo = std::make_shared<StoriesNetworkRepository>(std::make_shared<StoriesApi>(env.client()),
                                                                   env.client().options().baseUrl);
            // The cubit starts from a default StoriesState, so any stories the view reports come
            // from this load.
            auto holder = std::make_shared<StoriesCubit>(repo, StoriesState{});
            return holderProbe<StoriesCubit>(
                holder, [](StoriesCubit& h) { return h.loadStories(QStringLiteral("ru")); },
                [](const StoriesCubit& h) {
                    // stories is a snapshot with a waiting flag, an optional error and optional
                    // data, and all three feed the view.
                    const auto& s = h.state().stories;
                    // A missing list serializes as an empty list, so a failure that leaves data
                    // unset and a good answer with no stories give the same data text; only the
                    // error field tells them apart.
                    return FaultView{s.isWaiting(), s.error ? std::optional(shownText(s.error->message)) : std::nullopt,
                                     toJsonText(s.data.value_or(QList<StoriesEntity>{}))};
                });
        },
        .silent = QStringLiteral("the strip of stories hides on a failure; nothing else shows it"),
        .replacesData = QStringLiteral("the strip of stories hides on a failure")};
    out << FaultRow{
        .call = QStringLiteral("StoreRepository.getStoreSections"), .method = "GET", .path = QStringLiteral("/api/v1/buys"),
        .good = ok(R"({"data":[{"id":3,"is_active":1,"name":"vadEdode","title":"ОСАГО","url":"/osago","banner_image":"/b.png"}]})"),
        .make = [](FaultEnv& env) {
            // As with stories, the base URL from the client's options is passed beside the API.
            auto repo = std::make_shared<NetworkStoreRepository>(std::make_shared<StoreApi>(env.client()),
                                                                 env.client().options().baseUrl);
            // Unlike the stories cubit, this one also takes env's storage and talker.
            auto holder = std::make_shared<StoreGlobalCubit>(repo, env.storage, env.talker);
            return holderProbe<StoreGlobalCubit>(
                holder, [](StoreGlobalCubit& h) { return h.loadStoreSections(QStringLiteral("ru")); },
                [](const StoreGlobalCubit& h) {
                    // asyncSnapshot can be absent, so busy is true only when a snapshot exists and
                    // is waiting; errorOf is handed the possibly empty snapshot.
                    const auto& s = h.state().asyncSnapshot;
                    // The data comes from listStoreEntity, kept beside the snapshot, so after a
                    // failure the view shows whatever sections that list still holds.
                    return FaultView{s && s->isWaiting(), errorOf(s), toJsonText(h.state().listStoreEntity)};
                });
        }};
    out << FaultRow{
        .call = QStringLiteral("OnboardingRepository.getOnboarding"), .method = "GET", .path = QStringLiteral("/api/v1/onboards"),
        .good = ok(R"({"data":[{"id":1,"is_active":1,"title":"Привет","text":"Полис за 5 минут","image":"/o.png"}]})"),
        .make = [](FaultEnv& env) {
            auto repo = std::make_shared<OnboardingNetworkRepository>(std::make_shared<OnboardingApi>(env.client()),
                                                                      env.client().options().baseUrl);
            // The onboarding cubit takes only the repository.
            auto holder = std::make_shared<OnboardingCubit>(repo);
            // snapshotView turns the onboaringList snapshot straight into busy, error and data.
            return holderProbe<OnboardingCubit>(
                holder, [](OnboardingCubit& h) { return h.loadOnboarding(QStringLiteral("ru")); },
                [](const OnboardingCubit& h) { return snapshotView(h.state().onboaringList); });
        },
        .silent = QStringLiteral("without its pages the introduction is skipped and the app goes on to its root"),
        .replacesData = QStringLiteral("the introduction's pages are the answer's; a failure leaves none")};
    out << FaultRow{
        .call = QStringLiteral("DataRepository.fetchDocuments"), .method = "GET", .path = QStringLiteral("/api/v1/mobile-documents"),
        .good = ok(R"({"data":[{"id":5,"name":"Правила","alias":"rules","url_document":"https://example.test/r.pdf"}]})"),
        .make = [](FaultEnv& env) {
            // This repository is built without a base URL; the document link in the good answer is
            // already absolute.
            auto repo = std::make_shared<NetworkDataRepository>(std::make_shared<DataApi>(env.client()));
            auto holder = std::make_shared<DataGlobalCubit>(repo, env.storage, env.talker);
            // The view is fixed at not busy and no error, so for this row a failure can only show
            // as a change in the documents text; that matches the silent note that the earlier
            // list is kept.
            return holderProbe<DataGlobalCubit>(
                holder, [](DataGlobalCubit& h) { return h.loadDocuments(QStringLiteral("ru")); },
                [](const DataGlobalCubit& h) { return FaultView{false, std::nullopt, toJsonText(h.state().documents)}; });
        },
        .silent = QStringLiteral("the documents load in the background at start-up and keep the earlier list")};
    out << FaultRow{
        .call = QStringLiteral("SupportRepository.sendFeedback"), .method = "POST", .path = QStringLiteral("/api/v1/feedback/send"),
        .good = ok(R"({"message":"ok"})"),
        .make = [](FaultEnv& env) {
            // The support repository takes the client itself, with no API object between them.
            auto repo = std::make_shared<SupportNetworkRepository>(env.client());
            auto holder = std::make_shared<WriteAppealCubit>(repo);
            return holderProbe<WriteAppealCubit>(
                holder,
                [](WriteAppealCubit& h) {
                    // The appeal's contact fields come from the recognisable person: full name,
                    // phone with a leading '+' and email; the other positions hold fixed subject
                    // and text, two std::nullopt and two false values.
                    AppealEntity appeal{QStringLiteral("Тема"), std::nullopt, person::fullName(),
                                        QLatin1Char('+') + person::kPhone, person::kEmail,
                                        QStringLiteral("Текст"), false, std::nullopt, false};
                    return h.sendFeedback(appeal);
                },
                [](const WriteAppealCubit& h) {
                    // sendAppealState is the send's snapshot; its data is the answer's text, or an
                    // empty string when there is none.
                    const auto& s = h.state().sendAppealState;
                    return FaultView{s.isWaiting(), errorOf(s), s.data.value_or(QString())};
                });
        },
        .accepts = bodyUnused(),
        .replacesData = QStringLiteral("a send's outcome takes the earlier send's place (the form and its text stay)")};

    // The list keeps the places it had and shows the failure in its snack bar.
    const auto placesView = [](const MapCubit& h) {
        // Both map rows capture this view; busy and error come from mapStateSnapshot, but the data
        // comes from sourceListDataEntity, the list held beside that snapshot, not from the
        // snapshot itself.
        const auto& s = h.state();
        return FaultView{s.mapStateSnapshot.isWaiting(), errorOf(s.mapStateSnapshot), toJsonText(s.sourceListDataEntity)};
    };
    out << FaultRow{
        .call = QStringLiteral("OfficesRepository.fetchOfficeListEntity"), .method = "GET", .path = QStringLiteral("/api/v1/offices"),
        .good = ok(R"({"data":[{"id":1,"adress":"Москва, Тверская, 1","longitude":"37.61","latitude":"55.75","phone":"+7 495 000-00-00","time_period_clients":"9-18"}]})"),
        .make = [placesView](FaultEnv& env) {
            // The offices repository takes only the API, with no base URL.
            auto repo = std::make_shared<MapRepositoryNetwork>(std::make_shared<OfficeApi>(env.client()));
            // The cubit's first argument is nullptr; fetchList in this row runs with it unset.
            auto holder = std::make_shared<OfficesMapCubit>(nullptr, repo);
            return holderProbe<OfficesMapCubit>(holder, [](OfficesMapCubit& h) { return h.fetchList(); }, placesView);
        }};
    // Unlike the offices list, the clinics list is asked for with a POST to a profile path, and
    // its good answer uses capitalised keys under "hospitals".
    out << FaultRow{
        .call = QStringLiteral("ClinicsRepository.fetchClinicsListEntity"), .method = "POST",
        .path = QStringLiteral("/api/profile/get-hospital-list"),
        .good = ok(R"({"hospitals":[{"Longitude":"37.6","Latitude":"55.7","MedRiskName":"Поликлиника","HospName":"Клиника","Addr":"Арбат, 1","Phone":"+7 1"}]})"),
        .make = [placesView](FaultEnv& env) {
            auto repo = std::make_shared<ClinicsRepositoryNetwork>(std::make_shared<ClinicsApi>(env.client()));
            // The clinics cubit takes a callback that returns the request ids "777" and "55" when
            // it is called, and nullptr as its last argument.
            auto holder = std::make_shared<ClinicsMapCubit>(
                repo, [] { return ClinicsRequestIds{QStringLiteral("777"), QStringLiteral("55")}; }, nullptr);
            return holderProbe<ClinicsMapCubit>(holder, [](ClinicsMapCubit& h) { return h.fetchList(); }, placesView);
        }};
    // The order of rows is the order of the appends above.
    return out;
}

} // namespace reliability
