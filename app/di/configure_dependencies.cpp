#include "app/di/configure_dependencies.h"

#include "foundation/data/network/dms_dio_container.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/routing/app_auto_router.h"
#include "libs/base/clock.h"
#include "build_settings.h"
#include "features/analytics/data/app_metrica_analytics_service_imp.h"
#include "features/app_update/data/app_update_api.h"
#include "features/app_update/data/app_update_network_repository.h"
#include "features/app_update/domain/app_update_service.h"
#include "features/app_update/presentation/app_update_dialogs.h"
#include "features/device_info/data/app_platform_service_impl.h"
#include "features/device_info/data/device_info_service_use_case.h"
#include "features/jailbreak_detector/domain/jailbreak_detector.h"
#include "features/notification/data/desktop_local_notifications.h"
#include "features/notification/data/notification_network_repository.h"
#include "features/notification/data/notifications_api.h"
#include "features/notification/data/push_picture_downloader.h"
#include "features/notification/domain/notification_service.h"
#include "features/onboarding/data/onboarding_api.h"
#include "features/onboarding/data/onboarding_network_repository.h"
#include "features/osago/data/osago_api.h"
#include "features/osago/data/osago_network_repository.h"
#include "features/osago/data/osago_photo_store.h"
#include "features/osago/domain/osago_attach_document_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_vehicle_information_cubit.h"
#include "features/osago/presentation/photos/osago_platform_image_picker.h"
#include "libs/app_crashlytics/app_crashlytics.h"
#include "libs/app_location/app_location_impl.h"
#include "libs/messaging_service/messaging_service.h"
#include "foundation/di/service_locator.h"
#include "features/auth/data/auth_network_repository.h"
#include "features/auth/data/network_recovery_password_repository.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/notification/domain/notification_repository.h"
#include "features/profile/data/profile_details_network_repository.h"
#include "features/data_from_api/data/network_data_repository.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "features/debug_mode/data/test_network_repository.h"
#include "features/debug_mode/domain/test_cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/data/dms_network_repository.h"
#include "features/dms/data/dms_repository_mock.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/clinics/data/clinics_repository_network.h"
#include "features/clinics/data/local_filter_repository.h"
#include "features/offices/data/map_repository_network.h"
#include "features/offices/data/offices_filter_repository.h"
#include "features/dms/presentation/dms_consent_dialog.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/mortgage/data/mortgage_repository.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_cubit.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/kbm/data/kbm_request_network_repository.h"
#include "features/kbm/domain/kbm_request_cubit.h"
#include "features/policies/data/policies_network_repository.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/product/data/product_network_repository.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/scan_document/data/scan_document_network_repository.h"
#include "features/support/data/support_network_repository.h"
#include "features/store/data/network_store_repository.h"
#include "features/store/domain/store_global_cubit.h"
#include "features/stories/data/stories_api.h"
#include "features/stories/data/stories_network_repository.h"
#include "libs/talker_service/talker_service.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QStandardPaths>

namespace {
// The push token of the push set-up goes to the debug tools, which exist only in builds with them.
NotificationService::PushTokenSink debugToolsPushTokenSink() {
#ifdef MARLEVO_DEBUG_TOOLS
    return [](const QString& token) {
        if (locator().isRegistered<TestCubit>()) locator().ref<TestCubit>().savePushToken(token);
    };
#else
    return {};
#endif
}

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
    l.registerSingleton<AnalyticsService>(std::make_shared<AppMetricaAnalyticsServiceImp>(
        l.ref<TalkerService>(), options.analyticsKey.value_or(QString::fromUtf8(build_settings::analyticsKey))));
    l.registerSingleton<AppAutoRouter>(std::make_shared<AppAutoRouter>());
    l.registerSingleton<AppConfig>(std::shared_ptr<AppConfig>(AppConfig::prod(settings)), {QStringLiteral("prod")});
    l.registerSingleton<AppConfig>(std::shared_ptr<AppConfig>(AppConfig::dev(settings)), {QStringLiteral("dev")});
    l.registerFactory<AppCrashlytics>([] { return std::make_shared<AppCrashlyticsImpl>(); });
    {
        TalkerService* talker = &l.ref<TalkerService>();
        auto platform = l.registerSingletonAsync<AppPlatformService>(
            [talker] { return AppPlatformServiceImpl::init({}, {}, talker); });
        co_await platform;
    }
    l.registerLazySingleton<DeviceInfoService>([]() -> std::shared_ptr<DeviceInfoService> {
        return std::make_shared<DeviceInfoServiceUseCase>(locator().ref<IAppSecureStorage>());
    });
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
    l.registerSingleton<JailbreakDetector>(std::make_shared<JailbreakDetector>(std::make_shared<UnavailableRootCheck>()));
    l.registerLazySingleton<MortgageCommonDataCubit>([] { return std::make_shared<MortgageCommonDataCubit>(); });
    l.registerSingleton<MortgageCubit>(std::make_shared<MortgageCubit>());
    l.registerLazySingleton<MortgageDraftCubit>([] {
        return std::make_shared<MortgageDraftCubit>(locator().ref<IAppSecureStorage>(), locator().ref<TalkerService>());
    });
    l.registerLazySingleton<IMortgageDraftRouting>(
        [] { return std::shared_ptr<IMortgageDraftRouting>(locator().get<MortgageDraftCubit>()); });
    l.registerLazySingleton<NotificationService>([] {
        const QString pictures =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/push_pictures");
        return std::make_shared<NotificationService>(
            MessagingService::instance(), [] { return locator().get<NotificationRepository>(); },
            std::make_shared<DesktopLocalNotifications>(), std::make_shared<PushPictureDownloader>(pictures),
            debugToolsPushTokenSink(), &locator().ref<TalkerService>());
    });
    l.registerLazySingleton<OSAGOVehicleInformationCubit>([] {
        return std::make_shared<OSAGOVehicleInformationCubit>(locator().ref<IAppSecureStorage>(),
                                                              locator().ref<TalkerService>());
    });
    l.registerSingleton<PackageInfo>(std::make_shared<PackageInfo>(packageInfo));
    {
        auto productDrafts =
            std::make_shared<ProductDraftCubit>(l.ref<IAppSecureStorage>(), l.ref<TalkerService>(), l.ref<Clock>());
        l.registerSingleton<ProductDraftCubit>(productDrafts);
        l.registerSingleton<IProductDraftRouting>(std::shared_ptr<IProductDraftRouting>(productDrafts));
    }
    l.registerSingleton<DioContainer>(std::make_shared<DioContainer>(
        l.ref<AppConfig>(), l.ref<TalkerService>(), packageInfo,
        options.timeouts.value_or(DioContainer::defaultTimeouts)));
    l.registerFactory<DmsApi>([] { return std::make_shared<DmsApi>(locator().ref<DmsDioContainer>()); });
    l.registerFactory<IMortageCalc>(
        []() -> std::shared_ptr<IMortageCalc> { return std::make_shared<NetMortageCalc>(locator().ref<DioContainer>()); });
    l.registerLazySingleton<OnlineDrawUpNotifier>([] { return std::make_shared<OnlineDrawUpNotifier>(); });
    l.registerLazySingleton<InsurancePrecalculationCubit>([] {
        return std::make_shared<InsurancePrecalculationCubit>(locator().get<IMortageCalc>(),
                                                              &locator().ref<OnlineDrawUpNotifier>());
    });
    l.registerFactory<MortgageRepository>([]() -> std::shared_ptr<MortgageRepository> {
        return std::make_shared<MortgageNetworkRepository>(locator().ref<DioContainer>());
    });
    l.registerFactory<ServiceLocation>([]() -> std::shared_ptr<ServiceLocation> { return std::make_shared<AppLocationImpl>(); });
    l.registerFactory<NotificationsApi>([] { return std::make_shared<NotificationsApi>(locator().ref<DioContainer>()); });
    l.registerFactory<OSAGOApi>([] { return std::make_shared<OSAGOApi>(locator().ref<DioContainer>()); });
    l.registerFactory<OSAGORepository>([]() -> std::shared_ptr<OSAGORepository> {
        return std::make_shared<OSAGONetworkRepository>(locator().get<OSAGOApi>());
    });
    l.registerSingleton<OnboardingApi>(std::make_shared<OnboardingApi>(l.ref<DioContainer>().client()));
    l.registerFactory<OnboardingRepository>([]() -> std::shared_ptr<OnboardingRepository> {
        return std::make_shared<OnboardingNetworkRepository>(locator().get<OnboardingApi>(),
                                                             locator().ref<AppConfig>().baseUrl());
    });
    l.registerFactory<KBMRequestRepository>([]() -> std::shared_ptr<KBMRequestRepository> {
        return std::make_shared<KBMRequestNetworkRepository>(locator().ref<DioContainer>());
    });
    // The bonus-malus pages make their own holders; these two are registered all the same.
    l.registerLazySingleton<KBMRequestCubit>([] { return std::make_shared<KBMRequestCubit>(locator().get<KBMRequestRepository>()); });
    l.registerLazySingleton<KBMRequestDetailsCubit>(
        [] { return std::make_shared<KBMRequestDetailsCubit>(locator().get<KBMRequestRepository>()); });
    l.registerFactory<PoliciesApi>([] { return std::make_shared<PoliciesApi>(locator().ref<DioContainer>()); });
    l.registerFactory<PoliciesRepository>([]() -> std::shared_ptr<PoliciesRepository> {
        return std::make_shared<PoliciesNetworkRepository>(locator().get<PoliciesApi>());
    });
    l.registerFactory<ProductRepository>([]() -> std::shared_ptr<ProductRepository> {
        return std::make_shared<ProductNetworkRepository>(locator().ref<DioContainer>(), locator().ref<Clock>());
    });
    l.registerFactory<ScanDocumentRepository>([]() -> std::shared_ptr<ScanDocumentRepository> {
        return std::make_shared<ScanDocumentNetworkRepository>(locator().ref<DioContainer>());
    });
    l.registerFactory<StoreApi>([] { return std::make_shared<StoreApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<StoreRepository>([]() -> std::shared_ptr<StoreRepository> {
        return std::make_shared<NetworkStoreRepository>(locator().get<StoreApi>(), locator().ref<AppConfig>().baseUrl());
    });
    l.registerFactory<SupportRepository>([]() -> std::shared_ptr<SupportRepository> {
        return std::make_shared<SupportNetworkRepository>(locator().ref<DioContainer>().client());
    });
    l.registerFactory<StoriesApi>([] { return std::make_shared<StoriesApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<StoriesRepository>([]() -> std::shared_ptr<StoriesRepository> {
        return std::make_shared<StoriesNetworkRepository>(locator().get<StoriesApi>(), locator().ref<AppConfig>().baseUrl());
    });
    l.registerLazySingleton<SubjEditCubit>([] { return std::make_shared<SubjEditCubit>(locator().get<IMortageCalc>()); });
#ifdef MARLEVO_DEBUG_TOOLS
    l.registerFactory<TestRepository>([]() -> std::shared_ptr<TestRepository> {
        return std::make_shared<TestNetworkRepository>(locator().ref<DioContainer>());
    });
#endif
    l.registerFactory<AppUpdateApi>([] { return std::make_shared<AppUpdateApi>(locator().ref<DioContainer>()); });
    l.registerFactory<AppUpdateRepository>([]() -> std::shared_ptr<AppUpdateRepository> {
        return std::make_shared<AppUpdateNetworkRepository>(locator().get<AppUpdateApi>());
    });
    l.registerSingleton<AppUpdateDialogs>(std::make_shared<AppUpdateDialogs>(
        [](const QUrl& url) { return QDesktopServices::openUrl(url); }));
    l.registerSingleton<AppUpdateService>(std::make_shared<AppUpdateService>(
        l.ref<AppPlatformService>(), packageInfo, l.ref<AppUpdateDialogs>()));
    l.registerLazySingleton<CalculationCubit>(
        [] { return std::make_shared<CalculationCubit>(locator().get<MortgageRepository>()); });
    l.registerFactory<DMSRepository>([]() -> std::shared_ptr<DMSRepository> {
        return std::make_shared<DmsNetworkRepository>(locator().get<DmsApi>());
    });
    l.registerFactory<DmsRepositoryMock>([] { return std::make_shared<DmsRepositoryMock>(); });
    l.registerFactory<DataApi>([] { return std::make_shared<DataApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<DataRepository>([]() -> std::shared_ptr<DataRepository> {
        return std::make_shared<NetworkDataRepository>(locator().get<DataApi>());
    });
    l.registerLazySingleton<DmsAuthGlobalCubit>([] {
        auto& l = locator();
        auto session = std::make_shared<DmsAuthGlobalCubit>(l.get<DMSRepository>(), l.ref<DmsDioContainer>(),
                                                            l.ref<IAppSecureStorage>(), l.ref<TalkerService>());
        session->setConsentPrompt(&DmsConsentDialog::ask);
        return session;
    });
    l.registerSingleton<DmsLkGlobalCubit>(std::make_shared<DmsLkGlobalCubit>(l.get<DMSRepository>(), l.ref<DmsAuthGlobalCubit>()));
    l.registerFactory<NotificationRepository>([]() -> std::shared_ptr<NotificationRepository> {
        return std::make_shared<NotificationNetworkRepository>(locator().get<NotificationsApi>(),
                                                               locator().get<DeviceInfoService>());
    });
    l.registerLazySingleton<OSAGOImagePicker>(
        []() -> std::shared_ptr<OSAGOImagePicker> { return OSAGOPlatformImagePicker::forThisPlatform(); });
    l.registerLazySingleton<OSAGOPhotoStore>([] { return std::make_shared<OSAGOPhotoStore>(); });
    l.registerLazySingleton<OSAGOAttachDocumentCubit>([] {
        return std::make_shared<OSAGOAttachDocumentCubit>(locator().get<OSAGORepository>(), locator().get<OSAGOImagePicker>(),
                                                          locator().get<OSAGOPhotoStore>());
    });
    l.registerLazySingleton<OSAGODraftCubit>([] {
        return std::make_shared<OSAGODraftCubit>(locator().get<OSAGORepository>(), locator().ref<IAppSecureStorage>(),
                                                 locator().ref<TalkerService>(), Clock::system(),
                                                 locator().get<OSAGOPhotoStore>());
    });
    l.registerLazySingleton<StoreGlobalCubit>([] {
        return std::make_shared<StoreGlobalCubit>(locator().get<StoreRepository>(), locator().ref<IAppSecureStorage>(),
                                                  locator().ref<TalkerService>());
    });
#ifdef MARLEVO_DEBUG_TOOLS
    l.registerLazySingleton<TestCubit>([] {
        return std::make_shared<TestCubit>([] { return locator().get<TestRepository>(); });
    });
#endif
    l.registerLazySingleton<AuthGlobalCubit>([] {
        auto& l = locator();
        return std::make_shared<AuthGlobalCubit>(l.get<AuthRepository>(), l.get<NotificationRepository>(), l.ref<DioContainer>(),
                                                 l.ref<IAppSecureStorage>(), l.ref<TalkerService>());
    });
    l.registerFactory<AuthApi>([] { return std::make_shared<AuthApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<AuthRepository>([]() -> std::shared_ptr<AuthRepository> {
        return std::make_shared<AuthNetworkRepository>(locator().get<AuthApi>());
    });
    l.registerFactory<RecoveryPasswordApi>(
        [] { return std::make_shared<RecoveryPasswordApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<RecoveryPasswordRepository>([]() -> std::shared_ptr<RecoveryPasswordRepository> {
        return std::make_shared<NetworkRecoveryPasswordRepository>(locator().get<RecoveryPasswordApi>());
    });
    l.registerFactory<ProfileDetailsApi>(
        [] { return std::make_shared<ProfileDetailsApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<ProfileDetailsRepository>([]() -> std::shared_ptr<ProfileDetailsRepository> {
        return std::make_shared<ProfileDetailsNetworkRepository>(locator().get<ProfileDetailsApi>());
    });
    l.registerFactory<OfficeApi>([] { return std::make_shared<OfficeApi>(locator().ref<DioContainer>()); });
    l.registerFactory<OfficesRepository>([]() -> std::shared_ptr<OfficesRepository> {
        return std::make_shared<MapRepositoryNetwork>(locator().get<OfficeApi>());
    });
    l.registerFactory<ClinicsApi>([] { return std::make_shared<ClinicsApi>(locator().ref<DmsDioContainer>()); });
    l.registerFactory<ClinicsRepository>([]() -> std::shared_ptr<ClinicsRepository> {
        return std::make_shared<ClinicsRepositoryNetwork>(locator().get<ClinicsApi>());
    });
    l.registerFactory<FilterRepository>([]() -> std::shared_ptr<FilterRepository> { return std::make_shared<LocalFilterRepository>(); });
    l.registerFactory<OfficesFilterRepository>([] { return std::make_shared<OfficesFilterRepository>(); });
    l.registerLazySingleton<DataGlobalCubit>([] {
        return std::make_shared<DataGlobalCubit>(locator().get<DataRepository>(), locator().ref<IAppSecureStorage>(),
                                                 locator().ref<TalkerService>());
    });
    // Last: it makes the account session holder (and its repositories) during registration.
    l.registerSingleton<MainScreenCubit>(std::make_shared<MainScreenCubit>(
        l.ref<AuthGlobalCubit>(), l.ref<DmsAuthGlobalCubit>(), l.ref<DmsLkGlobalCubit>(), l.get<PoliciesRepository>(),
        Clock::system(), l.ref<AppConfig>().appScheme()));
    if (options.afterRegistration) options.afterRegistration();
    co_return;
}
