#include "foundation/di/service_locator.h"

#include <QtTest>

namespace {
struct Service {
    int id;
    static inline int built = 0;
    Service() : id(++built) {}
};
struct Other {};
} // namespace

class TestServiceLocator : public QObject {
    Q_OBJECT
private slots:
    void init() {
        locator().reset();
        locator().setEnvironment("prod");
        Service::built = 0;
    }

    void kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("sameObject");
        QTest::addColumn<int>("builtAfterRegistration");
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
        QCOMPARE(a == b, sameObject);
    }

    void environmentFilter() {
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
        QCoro::waitFor(task);
        QCOMPARE(Service::built, 1);
        QCOMPARE(locator().get<Service>(), locator().get<Service>());
    }

    void unregisteredTypeIsAnError() {
        QVERIFY_THROWS_EXCEPTION(ServiceLocatorError, locator().get<Other>());
    }
};

QTEST_GUILESS_MAIN(TestServiceLocator)
#include "tst_service_locator.moc"
