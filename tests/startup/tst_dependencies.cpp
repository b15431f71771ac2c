// The registration table: flavour filter, kinds of registration and shared objects.
#include "foundation/data/network/dio_container.h"
#include "foundation/environment/app_config.h"
#include "app/di/configure_dependencies.h"
#include "foundation/di/service_locator.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/kbm/domain/kbm_request_cubit.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_cubit.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/domain/product_repository.h"
#include "features/store/data/store_api.h"
#include "features/store/domain/store_repository.h"
#include "libs/app_logger/logger_config.h"
#include "foundation/data/network/talker_http_logger.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

// Qt test class that checks what configureDependencies registers in the global locator: flavour
// settings per environment, factories versus singletons, which singletons are built during
// registration, their first states, the clock handed in, and logger settings. Each test configures
// or resets the locator itself, and cleanup resets it again afterwards, so no registration carries
// over from one test to the next.
class TestDependencies : public QObject {
    Q_OBJECT
    void configure(const QString& env) {
        // Resetting first means a configure call made after other registrations in the same test
        // starts from an empty locator instead of adding to what is already there.
        locator().reset();
        DependencyOptions o;
        o.env = env;
        // Each configuration gets its own in-memory secure storage, so nothing stored under one
        // configuration is seen by the next.
        o.storage = std::make_shared<InMemorySecureStorage>();
        // configureDependencies yields a task, and waitForTask blocks until it ends, so every
        // registration is in place before the test makes any lookup.
        waitForTask(configureDependencies(o));
    }
private slots:
    // Qt calls cleanup after every test function and every data row, so each run leaves the
    // locator empty.
    void cleanup() { locator().reset(); }

    void flavourFollowsTheEnvironment_data() {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("prod") << "prod" << "prod" << "marlevo://app/";
        QTest::newRow("dev") << "dev" << "dev" << "";
    }
    void flavourFollowsTheEnvironment() {
        QFETCH(QString, env);
        QFETCH(QString, host);
        QFETCH(QString, scheme);
        configure(env);
        QCOMPARE(locator().ref<AppConfig>().host(), host);
        QCOMPARE(locator().ref<AppConfig>().appScheme(), scheme);
    }

    // Two lookups of one type tell the kinds apart: a factory gives a distinct object each time,
    // so the pointers differ, while a singleton gives the same pointer twice. DioContainer and
    // AuthGlobalCubit must be singletons, and the other six types here must be factories.
    void factoriesGiveNewObjectsSingletonsTheSame() {
        configure("prod");
        QVERIFY(locator().get<StoreApi>() != locator().get<StoreApi>());
        QVERIFY(locator().get<StoreRepository>() != locator().get<StoreRepository>());
        QCOMPARE(locator().get<DioContainer>(), locator().get<DioContainer>());
        QCOMPARE(locator().get<AuthGlobalCubit>(), locator().get<AuthGlobalCubit>());
        QVERIFY(locator().get<DMSRepository>() != locator().get<DMSRepository>());
        QVERIFY(locator().get<IMortageCalc>() != locator().get<IMortageCalc>());
        QVERIFY(locator().get<PoliciesRepository>() != locator().get<PoliciesRepository>());
        QVERIFY(locator().get<KBMRequestRepository>() != locator().get<KBMRequestRepository>());
    }

    // Singletons are made while registering (and make what they are built with); lazy ones wait
    // for their first lookup.
    void holdersMadeDuringRegistration_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("made");
        QTest::newRow("MortgageCubit") << "MortgageCubit" << true;
        QTest::newRow("DmsLkGlobalCubit") << "DmsLkGlobalCubit" << true;
        // Here the row name gives the reason: DmsAuthGlobalCubit counts as made because building
        // DmsLkGlobalCubit during registration makes it as well.
        QTest::newRow("DmsAuthGlobalCubit, made for DmsLkGlobalCubit") << "DmsAuthGlobalCubit" << true;
        QTest::newRow("MainScreenCubit") << "MainScreenCubit" << true;
        QTest::newRow("AuthGlobalCubit, made for MainScreenCubit") << "AuthGlobalCubit" << true;
        // Rows marked false from here on are lazy registrations, so they must not exist yet right
        // after configure.
        QTest::newRow("MortgageCommonDataCubit") << "MortgageCommonDataCubit" << false;
        QTest::newRow("InsurancePrecalculationCubit") << "InsurancePrecalculationCubit" << false;
        QTest::newRow("CalculationCubit") << "CalculationCubit" << false;
        QTest::newRow("SubjEditCubit") << "SubjEditCubit" << false;
        QTest::newRow("MortgageDraftCubit") << "MortgageDraftCubit" << false;
        QTest::newRow("KBMRequestCubit") << "KBMRequestCubit" << false;
        QTest::newRow("KBMRequestDetailsCubit") << "KBMRequestDetailsCubit" << false;
    }
    void holdersMadeDuringRegistration() {
        QFETCH(QString, holder);
        QFETCH(bool, made);
        configure("prod");
        auto& l = locator();
        // isReady needs a type as a template argument, and a data column cannot supply one, so the
        // row name is mapped to the matching check. map::at throws for a name missing from this
        // table, so any new data row needs an entry here too.
        const std::map<QString, std::function<bool()>> ready{
            {"MortgageCubit", [&] { return l.isReady<MortgageCubit>(); }},
            {"DmsLkGlobalCubit", [&] { return l.isReady<DmsLkGlobalCubit>(); }},
            {"DmsAuthGlobalCubit", [&] { return l.isReady<DmsAuthGlobalCubit>(); }},
            {"MainScreenCubit", [&] { return l.isReady<MainScreenCubit>(); }},
            {"AuthGlobalCubit", [&] { return l.isReady<AuthGlobalCubit>(); }},
            {"MortgageCommonDataCubit", [&] { return l.isReady<MortgageCommonDataCubit>(); }},
            {"InsurancePrecalculationCubit", [&] { return l.isReady<InsurancePrecalculationCubit>(); }},
            {"CalculationCubit", [&] { return l.isReady<CalculationCubit>(); }},
            {"SubjEditCubit", [&] { return l.isReady<SubjEditCubit>(); }},
            {"MortgageDraftCubit", [&] { return l.isReady<MortgageDraftCubit>(); }},
            {"KBMRequestCubit", [&] { return l.isReady<KBMRequestCubit>(); }},
            {"KBMRequestDetailsCubit", [&] { return l.isReady<KBMRequestDetailsCubit>(); }},
        };
        // No lookup of the holder comes before this query, so a lazy registration still reports
        // false.
        QCOMPARE(ready.at(holder)(), made);
    }

    void appWideHoldersStartEmpty() {
        configure("prod");
        auto& l = locator();
        const DmsLkGlobalState dms = l.ref<DmsLkGlobalCubit>().state();
        QVERIFY(dms.isFirstError);
        // The state must equal a default-built one. The separate checks around it also pin the
        // default itself: isFirstError is true and the snapshot, flags and unpaid count are all
        // empty.
        QCOMPARE(dms, DmsLkGlobalState{});
        QVERIFY(!dms.dmsLkSnapshot && !dms.isVzrAvailable && !dms.isDmsVzrCreate && !dms.countUnpaidServices);
        QVERIFY(!l.ref<MortgageCubit>().state().noHaveHealthProblem);
        QCOMPARE(l.ref<MainScreenCubit>().state().mainScreenState.connectionState, ConnectionState::none);
        // Calling ref on a lazy cubit builds it at this point. All three of its precalculation
        // results must start as Snapshot::nothing().
        const auto& pre = l.ref<InsurancePrecalculationCubit>().state();
        for (const auto* s : {&pre.healthInsurancePrecalculationResult, &pre.propertyInsurancePrecalculationResult,
                              &pre.titleInsurancePrecalculationResult})
            QCOMPARE(*s, InsurancePrecalculationState::Snapshot::nothing());
        const auto& calc = l.ref<CalculationCubit>().state();
        QCOMPARE(calc.healthMortgagePrice, CalculationCubitState::Snapshot::nothing());
        QCOMPARE(calc.propertyMortgagePrice, CalculationCubitState::Snapshot::nothing());
        QCOMPARE(l.ref<SubjEditCubit>().state().subjEditEntity.connectionState, ConnectionState::none);
        QVERIFY(!l.ref<SubjEditCubit>().state().subjEditEntity.hasData());
        // The same instance on every lookup, the lazy ones included.
        QCOMPARE(l.get<MortgageCommonDataCubit>(), l.get<MortgageCommonDataCubit>());
        QCOMPARE(l.get<SubjEditCubit>(), l.get<SubjEditCubit>());
    }

    // The travel drafts and the travel catalogue run on the clock the app is given.
    void travelRunsOnTheGivenClock() {
        locator().reset();
        // A virtual clock set to a fixed moment lets the draft timestamp below be compared
        // exactly.
        VirtualClock clock(QDateTime(QDate(2031, 5, 4), QTime(9, 30)));
        DependencyOptions o;
        o.storage = std::make_shared<InMemorySecureStorage>();
        o.clock = &clock;
        waitForTask(configureDependencies(o));
        // The locator must return the very clock object passed in the options, so the two
        // addresses are compared.
        QCOMPARE(&locator().ref<Clock>(), static_cast<Clock*>(&clock));
        auto& drafts = locator().ref<ProductDraftCubit>();
        drafts.initialDraft(false, ProductType::agrTravelb2c);
        QCOMPARE(drafts.currentDraft().dateTimeCreate, ProductDraftEntity::dateTimeText(clock.now()));
        // fetchPrograms starts a task that waits on the clock, and it is kept so it can finish
        // after the clock moves.
        auto programs = locator().get<ProductRepository>()->fetchPrograms();
        QCOMPARE(clock.sleepers(), 1); // the catalogue's second passes on this clock
        // Moving the clock on one second lets the catalogue's wait end. The finished task must
        // then give three programs.
        clock.advance(std::chrono::seconds(1));
        QCOMPARE(waitForTask(std::move(programs)).size(), 3);
        locator().reset();
        // Without one, the real clock.
        configure("prod");
        // If the options carry no clock, the locator holds the shared system clock.
        QCOMPARE(&locator().ref<Clock>(), &Clock::system());
    }

    void shippedConfigurationHasNoHttpLogger() {
        configure("prod");
        // The prod configuration's HTTP client must not include a TalkerHttpLogger interceptor.
        QVERIFY(!locator().ref<DioContainer>().client().findInterceptor<TalkerHttpLogger>());
    }

    void loggerConfiguration() {
        // No configure call is needed here, because LoggerConfig::current is read directly. Its
        // types must be exceptions then debug in that order, data must be absent, and logTypeText
        // must format data as "LogType.data".
        QCOMPARE(LoggerConfig::current().types, (QList<LogType>{LogType::exceptions, LogType::debug}));
        QVERIFY(!LoggerConfig::current().contains(LogType::data));
        QCOMPARE(logTypeText(LogType::data), QStringLiteral("LogType.data"));
    }
};

// QTEST_GUILESS_MAIN starts a core application with no GUI and runs every private slot as a test.
QTEST_GUILESS_MAIN(TestDependencies)
#include "tst_dependencies.moc"
