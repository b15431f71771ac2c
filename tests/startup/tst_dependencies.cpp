// The registration table: flavour filter, kinds of registration and shared objects.
#include "app/data/network/dio_container.h"
#include "app/enviroment/app_config.h"
#include "di/configure_dependencies.h"
#include "di/service_locator.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/store/data/store_api.h"
#include "features/store/domain/store_repository.h"
#include "libs/app_logger/logger_config.h"
#include "libs/talker_service/talker_http_logger.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

class TestDependencies : public QObject {
    Q_OBJECT
    void configure(const QString& env) {
        locator().reset();
        DependencyOptions o;
        o.env = env;
        o.storage = std::make_shared<InMemorySecureStorage>();
        waitForTask(configureDependencies(o));
    }
private slots:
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

    void factoriesGiveNewObjectsSingletonsTheSame() {
        configure("prod");
        QVERIFY(locator().get<StoreApi>() != locator().get<StoreApi>());
        QVERIFY(locator().get<StoreRepository>() != locator().get<StoreRepository>());
        QCOMPARE(locator().get<DioContainer>(), locator().get<DioContainer>());
        QCOMPARE(locator().get<AuthGlobalCubit>(), locator().get<AuthGlobalCubit>());
    }

    void shippedConfigurationHasNoHttpLogger() {
        configure("prod");
        QVERIFY(!locator().ref<DioContainer>().client().findInterceptor<TalkerHttpLogger>());
    }

    void loggerConfiguration() {
        QCOMPARE(LoggerConfig::current().types, (QList<LogType>{LogType::exceptions, LogType::debug}));
        QVERIFY(!LoggerConfig::current().contains(LogType::data));
        QCOMPARE(logTypeText(LogType::data), QStringLiteral("LogType.data"));
    }
};

QTEST_GUILESS_MAIN(TestDependencies)
#include "tst_dependencies.moc"
