#include "app/di/configure_dependencies.h"

#include "build_settings.h"
#include "foundation/data/network/dms_dio_container.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/di/feature_module.h"
#include "foundation/di/service_locator.h"
#include "foundation/routing/app_auto_router.h"
#include "libs/app_crashlytics/app_crashlytics.h"
#include "libs/app_location/app_location_impl.h"
#include "libs/base/clock.h"
#include "libs/talker_service/talker_service.h"

#include <QCoreApplication>

namespace {
PackageInfo platformPackageInfo() {
    // This platform reports no version or build number for the installed package.
    return PackageInfo{QCoreApplication::applicationName(), QStringLiteral("ru.marlevo.app"), QString(), QString()};
}
} // namespace

QCoro::Task<> configureDependencies(DependencyOptions options) {
    auto& l = locator();
    l.setEnvironment(options.env);
    const AppSettings settings = options.settings.value_or(AppSettings::fromBuild());
    // The app-info headers need the package information from the first request on; it is read
    // once, before the clients are built.
    const PackageInfo packageInfo = options.packageInfo.value_or(platformPackageInfo());

    // Talker first: every later builder logs through it (lazy, as registered below).
    l.registerLazySingleton<TalkerService>([] {
        auto talker = std::make_shared<TalkerService>();
        talker->init();
        return talker;
    });

    // Not owned: the system's clock lives as long as the process, a test's as long as its test.
    l.registerSingleton<Clock>(std::shared_ptr<Clock>(options.clock ? options.clock : &Clock::system(), [](Clock*) {}));
    l.registerSingleton<AppAutoRouter>(std::make_shared<AppAutoRouter>());
    l.registerSingleton<AppConfig>(std::shared_ptr<AppConfig>(AppConfig::prod(settings)), {QStringLiteral("prod")});
    l.registerSingleton<AppConfig>(std::shared_ptr<AppConfig>(AppConfig::dev(settings)), {QStringLiteral("dev")});
    l.registerFactory<AppCrashlytics>([] { return std::make_shared<AppCrashlyticsImpl>(); });
    l.registerSingleton<DmsDioContainer>(std::make_shared<DmsDioContainer>(
        l.ref<AppConfig>(), packageInfo, options.dmsTimeouts.value_or(DmsDioContainer::defaultTimeouts)));
    if (options.storage) {
        l.registerSingleton<IAppSecureStorage>(options.storage);
    } else {
        const QString dir = options.storageDirectory;
        l.registerLazySingleton<IAppSecureStorage>([dir]() -> std::shared_ptr<IAppSecureStorage> {
            auto& config = locator().ref<AppConfig>();
            return std::make_shared<AppSecureStorage>(config, dir.isEmpty() ? AppSecureStorage::defaultDirectory() : dir,
                                                      &locator().ref<TalkerService>());
        });
    }
    l.registerSingleton<PackageInfo>(std::make_shared<PackageInfo>(packageInfo));
    l.registerSingleton<DioContainer>(std::make_shared<DioContainer>(
        l.ref<AppConfig>(), l.ref<TalkerService>(), packageInfo,
        options.timeouts.value_or(DioContainer::defaultTimeouts)));
    l.registerFactory<ServiceLocation>([]() -> std::shared_ptr<ServiceLocation> { return std::make_shared<AppLocationImpl>(); });

    // Then the features, in the order of their list.
    const ModuleSetup setup{packageInfo, options.analyticsKey.value_or(QString::fromUtf8(build_settings::analyticsKey))};
    for (const FeatureModule* feature : featureModules()) {
        if (feature->startServices) co_await feature->startServices(setup);
        if (feature->registerServices) feature->registerServices(l, setup);
    }
    if (options.afterRegistration) options.afterRegistration();
    co_return;
}
