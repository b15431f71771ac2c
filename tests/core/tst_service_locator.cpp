/*
 * Tests the service locator and module instances: how each registration kind builds and shares its
 * Service, environment filtering, async singletons, the error for an unregistered type, find, and
 * how long a module's instance is handed out. Every slot shares one locator(), which init resets
 * and sets to the prod environment before each test. Tests tell when an instance is made by
 * comparing Service::built.
 */
#include "foundation/di/module_instance.h"
#include "foundation/di/service_locator.h"

#include <QtTest>

namespace {
struct Service {
    int id;
    // Counts constructions; each Service takes the next count as its id, so the first built has id
    // 1.
    static inline int built = 0;
    Service() : id(++built) {}
};
struct Other {};

// A helper its module builds with its services.
struct Helper : QObject {
    struct Services {
        int id = 0;
    };
    explicit Helper(Services s) : services(s) {}
    Services services;
};
} // namespace

class TestServiceLocator : public QObject {
    Q_OBJECT
private slots:
    void init() {
        locator().reset();
        locator().setEnvironment("prod");
        // Zeroed here so each test counts only the Services it builds itself.
        Service::built = 0;
    }

    void kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("sameObject");
        QTest::addColumn<int>("builtAfterRegistration");
        // A singleton is handed an already built instance, so one Service exists before any get;
        // lazy singletons and factories build only when asked.
        QTest::newRow("singleton") << int(ServiceLocator::Kind::singleton) << true << 1;
        QTest::newRow("lazy singleton") << int(ServiceLocator::Kind::lazySingleton) << true << 0;
        QTest::newRow("factory") << int(ServiceLocator::Kind::factory) << false << 0;
    }
    void kinds() {
        QFETCH(int, kind);
        QFETCH(bool, sameObject);
        QFETCH(int, builtAfterRegistration);
        auto make = [] { return std::make_shared<Service>(); };
        switch (ServiceLocator::Kind(kind)) {
        case ServiceLocator::Kind::singleton: locator().registerSingleton<Service>(make()); break;
        case ServiceLocator::Kind::lazySingleton: locator().registerLazySingleton<Service>(make); break;
        case ServiceLocator::Kind::factory: locator().registerFactory<Service>(make); break;
        }
        QCOMPARE(Service::built, builtAfterRegistration);
        auto a = locator().get<Service>();
        auto b = locator().get<Service>();
        // Both singleton kinds give the same pointer twice; a factory gives two distinct objects.
        QCOMPARE(a == b, sameObject);
    }

    void environmentFilter() {
        // Since init chose prod, a dev-only registration leaves the type unregistered; a prod one,
        // or one naming no environment, registers it.
        locator().registerSingleton<Service>(std::make_shared<Service>(), {"dev"});
        QVERIFY(!locator().isRegistered<Service>());
        locator().registerSingleton<Service>(std::make_shared<Service>(), {"prod"});
        QVERIFY(locator().isRegistered<Service>());
        locator().registerSingleton<Other>(std::make_shared<Other>());
        QVERIFY(locator().isRegistered<Other>());
    }

    void asyncSingletonIsResolvedDuringRegistration() {
        auto task = locator().registerSingletonAsync<Service>([]() -> QCoro::Task<std::shared_ptr<Service>> {
            co_return std::make_shared<Service>();
        });
        // Waiting on the task runs the coroutine once; afterwards get returns that single
        // instance.
        QCoro::waitFor(task);
        QCOMPARE(Service::built, 1);
        QCOMPARE(locator().get<Service>(), locator().get<Service>());
    }

    void unregisteredTypeIsAnError() {
        QVERIFY_THROWS_EXCEPTION(ServiceLocatorError, locator().get<Other>());
    }

    // find: null for a type not registered, else what get answers (a lazy one is built then).
    void findAnswersNullForAnUnregisteredType() {
        QVERIFY(!locator().find<Service>());
        locator().registerLazySingleton<Service>([] { return std::make_shared<Service>(); });
        QCOMPARE(Service::built, 0);
        const auto found = locator().find<Service>();
        QVERIFY(found);
        QCOMPARE(found, locator().get<Service>());
        QCOMPARE(Service::built, 1);
    }

    // The instance a module puts is the one handed out; none put, or the one put destroyed, a
    // bare one without services answers rather than a dangling pointer.
    void moduleInstanceIsTheOnePutWhileItLives() {
        QCOMPARE(ModuleInstance<Helper>::get().services.id, 0);
        {
            // Id 7 tells this instance apart from the bare fallback, whose id is 0.
            Helper mine({.id = 7});
            ModuleInstance<Helper>::set(&mine);
            QCOMPARE(&ModuleInstance<Helper>::get(), &mine);
            QCOMPARE(ModuleInstance<Helper>::forEngine(), &mine);
            QCOMPARE(QJSEngine::objectOwnership(&mine), QJSEngine::CppOwnership);
        }
        // Once mine is destroyed at the scope's end, get falls back to a bare Helper.
        QCOMPARE(ModuleInstance<Helper>::get().services.id, 0);
    }
};

// Runs every slot under a core application without a GUI.
QTEST_GUILESS_MAIN(TestServiceLocator)
#include "tst_service_locator.moc"
