#pragma once
// The app as a screen reader meets it: the real root page over the loopback back-end, with the
// holders a customer's session has, the drafts and the offices when a job needs them.

#include "foundation/localization/localization.h"
#include "app/presentation/screens/root_screen_controller.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/mortgage/data/mortgage_repository.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/mortgage_module.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/mortgage/presentation/widgets/mortgage_draft_actions.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/product_module.h"
#include "features/product/product_routes.h"
#include "features/product/presentation/widgets/product_draft_actions.h"
#include "features/offices/data/map_repository_network.h"
#include "features/offices/data/offices_filter_repository.h"
#include "features/policies/data/policies_network_repository.h"
#include "features/policies/domain/policy_rules.h"
#include "features/policies/presentation/policy_card_model.h"
#include "features/policies/presentation/policy_screens.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "tests/accounts/accounts_fixture.h"
#include "tests/accounts/screen_app.h"
#include "tests/dms/dms_fixture.h"
#include "tests/maps/loopback_tiles.h"
#include "tests/policies/prolong_samples.h"
#include "tests/support/fake_product_repository.h"
#include "tests/support/fake_scan_document_repository.h"
#include "tests/support/screen_test.h"
#include "tests/support/travel_samples.h"

#include <QtTest>

namespace screen_reader_app {
using namespace prolong_samples;

inline QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// The map's tiles from a loopback server, for the jobs that open the offices (App::servePlaces).
struct MapTilesServed {
    std::unique_ptr<TlsTestServer> server = map_samples::tileServer();
    map_samples::TileLoading loading{*server};
};
// The located offices' markers as a screen reader hears them (map_samples::kOffices), and the
// phone the last one's card shows.
inline const QString kTverskaya = QStringLiteral("Тверская, 1. м. Охотный ряд");
inline const QString kLeningradsky = QStringLiteral("Ленинградский проспект, 80");
inline const QString kProfsoyuznaya = QStringLiteral("Профсоюзная, 56");
inline const QString kProfsoyuznayaPhone = QStringLiteral("+7 495 300-00-03");

// The app as it starts for a customer: the account session over the loopback back-end (the token
// comes with a login), the home holder, a cabinet nobody opened, and the real root page.
struct App {
    TestBackend server;
    AccountsClient client{server};
    InMemorySecureStorage storage;
    dms_test::CabinetSession cabinet{server};
    VirtualClock clock;
    std::shared_ptr<AuthGlobalCubit> session = std::make_shared<AuthGlobalCubit>(
        client.repository(), std::make_shared<ClientNotificationRepository>(client.dio->client()), *client.dio, storage,
        client.talker);
    std::shared_ptr<PoliciesRepository> policies =
        std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(*client.dio));
    std::shared_ptr<MainScreenCubit> main = std::make_shared<MainScreenCubit>(*session, *cabinet.session, *cabinet.lk, policies);
    account_screens::ScreenApp app;

    App() {
        client.talker.setEchoToStderr(false);
        server.setFallback(TestBackend::json(QByteArray("{\"data\":[]}")));
        auto& l = locator();
        l.registerSingleton<AuthGlobalCubit>(session);
        l.registerSingleton<MainScreenCubit>(main);
        l.registerSingleton<DmsAuthGlobalCubit>(std::shared_ptr<DmsAuthGlobalCubit>(cabinet.session.get(), [](auto*) {}));
        l.registerSingleton<AppConfig>(std::shared_ptr<AppConfig>(client.link.config.get(), [](auto*) {}));
        l.registerSingleton<AnalyticsService>(std::make_shared<account_screens::RecordingAnalytics>());
        auto repository = client.repository();
        l.registerFactory<AuthRepository>([repository]() -> std::shared_ptr<AuthRepository> { return repository; });
        auto listed = policies;
        l.registerFactory<PoliciesRepository>([listed] { return listed; });
        PolicyScreens::setClock(&clock);
        WebViewPayment::setReloadPolicies([] { locator().ref<MainScreenCubit>().reload(); });
        registerAppScreens(app.screens);
        app.screens.registerScreen(RootRoute::name, RootScreenController::screenBinding());
    }
    ~App() {
        app.tearDown();
        WebViewPayment::setReloadPolicies({});
        PolicyScreens::setClock(nullptr);
    }
    QQuickWindow* window() const { return app.quick(); }
    // The sample offices over the loopback back-end, and a position nobody has.
    void servePlaces() {
        server.on("GET", QStringLiteral("/api/v1/offices"), TestBackend::json(map_samples::kOffices));
        auto& l = locator();
        HttpClient* http = &client.dio->client();
        l.registerFactory<OfficesRepository>([http]() -> std::shared_ptr<OfficesRepository> {
            return std::make_shared<MapRepositoryNetwork>(std::make_shared<OfficeApi>(*http));
        });
        l.registerFactory<OfficesFilterRepository>([] { return std::make_shared<OfficesFilterRepository>(); });
        l.registerFactory<ServiceLocation>([]() -> std::shared_ptr<ServiceLocation> {
            return std::make_shared<map_samples::FixedLocation>();
        });
    }
    void logInDirectly() { session->onAuthorized(customer()); }

    // The travel and mortgage drafts as the app keeps them, and what their pages ask for.
    std::shared_ptr<ProductDraftCubit> travelDrafts = std::make_shared<ProductDraftCubit>(storage, client.talker);
    std::shared_ptr<FakeProductRepository> travel = std::make_shared<FakeProductRepository>();
    std::shared_ptr<MortgageDraftCubit> mortgageDrafts = std::make_shared<MortgageDraftCubit>(storage, client.talker);
    void serveDrafts() {
        auto& l = locator();
        l.registerSingleton<ProductDraftCubit>(travelDrafts);
        l.registerSingleton<IProductDraftRouting>(std::shared_ptr<IProductDraftRouting>(travelDrafts));
        installProductHelpers();
        std::shared_ptr<ProductRepository> products = travel;
        l.registerFactory<ProductRepository>([products] { return products; });
        auto scans = std::make_shared<FakeScanDocumentRepository>();
        l.registerFactory<ScanDocumentRepository>([scans]() -> std::shared_ptr<ScanDocumentRepository> { return scans; });
        l.registerSingleton<MortgageDraftCubit>(mortgageDrafts);
        l.registerSingleton<IMortgageDraftRouting>(std::shared_ptr<IMortgageDraftRouting>(mortgageDrafts));
        installMortgageHelpers();
        DioContainer* dio = client.dio.get();
        auto calc = [dio]() -> std::shared_ptr<IMortageCalc> { return std::make_shared<NetMortageCalc>(*dio); };
        l.registerFactory<IMortageCalc>(calc);
        l.registerSingleton<MortgageCommonDataCubit>(std::make_shared<MortgageCommonDataCubit>());
        l.registerSingleton<InsurancePrecalculationCubit>(std::make_shared<InsurancePrecalculationCubit>(calc()));
        l.registerSingleton<CalculationCubit>(std::make_shared<CalculationCubit>(std::make_shared<MortgageNetworkRepository>(*dio)));
        l.registerSingleton<SubjEditCubit>(std::make_shared<SubjEditCubit>(calc()));
    }

    // A travel draft and a mortgage draft (another one current), as the home tab lists them, and
    // the names their cards read: the product and the date of the application.
    struct Drafts {
        QString trip;
        MortgageDraftEntity home;
        QString tripCard;
        QString homeCard;
    };
    Drafts seedDrafts() {
        serveDrafts();
        Drafts d;
        d.trip = travel_samples::seed(*travelDrafts, travel_samples::tripDraft());
        mortgageDrafts->initialDraft();
        mortgageDrafts->updateCurrentDraft(MortgageCommonDataState{}, MortgageFormPages::calculator);
        d.home = mortgageDrafts->getCurrentDraft();
        mortgageDrafts->initialDraft(); // another draft is the current one
        d.tripCard = ProductDraftActions::instance().title(QStringLiteral("agrTravelb2c")) + QLatin1Char(' ')
            + ProductDraftActions::instance().draftDateText(travelDrafts->draft(d.trip)->dateTimeCreate);
        d.homeCard = t("policyholder_form.caption") + QLatin1Char(' ')
            + MortgageDraftActions::instance().draftDateText(d.home.dateTimeCreate);
        return d;
    }
    // The cards open their flows on the app's router, as the app registers it (once shown).
    void routeOnTheAppRouter() {
        locator().registerSingleton<AppAutoRouter>(std::shared_ptr<AppAutoRouter>(app.router.get(), [](auto*) {}));
    }

    // The one login request went out with these texts.
    static void checkLogin(const TestBackend& server, const QString& user, const QString& password) {
        const auto logins = server.requestsTo(QStringLiteral("/api/v1/login"));
        QCOMPARE(logins.size(), 1);
        QCOMPARE(QString::fromUtf8(logins.first().json().at("phone_or_email").as_string().c_str()), user);
        QCOMPARE(QString::fromUtf8(logins.first().json().at("password").as_string().c_str()), password);
    }
};

// A policy with a payment due: its home card shows the plate of the next payment.
inline constexpr const char* kPolicyWithPaymentDue =
    "{\"data\":[{\"id\":7002,\"category\":\"auto\",\"product\":\"VadEdode\",\"type\":\"osago\","
    "\"number\":\"XXX 0123456789\",\"name\":\"ОСАГО\",\"status\":1,\"user\":\"Петров Иван\","
    "\"beginDate\":\"16.01.2026\",\"endDate\":\"15.01.2027\","
    "\"payment\":{\"payment_sum\":\"1250.00\",\"payment_date\":\"15.01.2027\"}}]}";

// What a sighted customer reads on that card besides its title, in the order shown: what is due
// and by when, whose it is, its number, its end.
inline QString policyCardLines(const PolicyEntity& policy) {
    return QStringList{PolicyCardModel::plateText(policy), QStringLiteral("Петров Иван"), QStringLiteral("№ ") + policy.number,
                       PolicyCardModel::endText(policy, QStringLiteral("ru"))}
        .join(QStringLiteral(". "));
}

// The app shown to a logged-in customer whose one policy has that payment due, once the home tab
// has it; nothing when it never came.
inline std::optional<PolicyEntity> showWithPaymentDue(App& a) {
    a.server.on("GET", kPolicies, TestBackend::json(QByteArray(kPolicyWithPaymentDue)));
    a.logInDirectly();
    if (!a.app.show()
        || !QTest::qWaitFor([&] { return !a.main->loading() && a.main->state().allPolicies.size() == 1; }, 20000))
        return std::nullopt;
    return a.main->state().allPolicies.first();
}

} // namespace screen_reader_app
