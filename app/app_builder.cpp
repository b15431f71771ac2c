/*
 * Drives application start-up. It installs a terminate handler, builds the dependency graph, and
 * fetches the store address under a deadline. It then restores the persisted state holders one
 * after another, starts the optional services inside wrappers that log and swallow their failures,
 * and writes the store address and a start flag to secure storage. The log service is reachable
 * only after configureDependencies has finished. Any exception from an unguarded step reaches
 * appBuilder, which logs it and emits failed; otherwise it emits initialized. QPointer checks
 * after each long wait stop the sequence from touching an object destroyed meanwhile.
 */
#include "app/app_builder.h"

#include "foundation/data/exceptions/map_to_error_model.h"

#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/data/storage/storage_keys.h"
#include "foundation/environment/debug_tools.h"
#include "foundation/localization/localization.h"
#include "foundation/di/service_locator.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/app_update/domain/app_update_repository.h"
#include "features/app_update/domain/app_update_service.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/device_info/domain/device_info_service.h"
#include "features/jailbreak_detector/domain/jailbreak_detector.h"
#include "features/notification/domain/notification_service.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_vehicle_information_cubit.h"
#include "libs/app_crashlytics/app_crashlytics.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/store/domain/store_global_cubit.h"
#include "libs/talker_service/talker_service.h"

#include <QCoreApplication>
#include <QPointer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <execinfo.h>

namespace {
// Takes up to 64 return addresses of the calling thread and renders one symbol line each.
// backtrace_symbols returns one malloc'd block, hence the single free, and a null result leaves
// the text empty.
QString currentStack() {
    void* frames[64];
    const int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    QString out;
    for (int i = 0; i < n && symbols; ++i) out += QString::fromLocal8Bit(symbols[i]) + '\n';
    std::free(symbols);
    return out;
}

// This is the terminate handler. It falls back to stderr when the locator has no ready
// TalkerService, as when start-up dies inside configureDependencies before the log exists.
void onUncaught() {
    const QString error = TalkerService::describe(std::current_exception());
    const QString stack = currentStack();
    if (locator().isReady<TalkerService>()) {
        locator().ref<TalkerService>().addErrorlog(error, stack, QStringLiteral("Необработанная ошибка"));
    } else {
        std::fprintf(stderr, "Uncaught error: %s\n%s\n", error.toUtf8().constData(), stack.toUtf8().constData());
    }
    // A terminate handler must not return, so it ends the process itself.
    std::abort();
}

// Runs one service's start; logs success or the failure as info lines and never stops start-up.
QCoro::Task<> guarded(TalkerService& talker, QString name, std::function<QCoro::Task<>()> step) {
    // A null text marks success. The fallback below turns a null description into an empty but
    // non-null text, so that case is still logged as a failure.
    QString error;
    try {
        // Built inside the try so that a throw from the step's synchronous part is caught as well
        // as one raised while awaiting it.
        auto task = step();
        co_await task;
    } catch (...) {
        error = TalkerService::describe(std::current_exception());
        if (error.isNull()) error = QStringLiteral("");
    }
    if (error.isNull()) talker.addInfoLog(QStringLiteral("Успешная инициализация ") + name);
    else talker.addInfoLog(QStringLiteral("Не удалось инициализировать ") + name + QStringLiteral(": ") + error);
}

// The returned step looks the holder up only when it runs, so building the restore list touches no
// holder.
template <class Holder>
std::function<QCoro::Task<>()> restoreOf() {
    return []() -> QCoro::Task<> {
        auto holder = locator().get<Holder>();
        auto task = holder->recoverState();
        co_await task;
    };
}
} // namespace

AppStartup::AppStartup(DependencyOptions options, QObject* parent) : QObject(parent), m_options(std::move(options)) {}

// Replaces the process-wide handler; a retry installs the same function again.
void AppStartup::installErrorHooks() { std::set_terminate(onUncaught); }

QCoro::Task<> AppStartup::appBuilder() {
    installErrorHooks();
    // The sequence may wait on a slow server past the life of its starter (the app closed, a test
    // ended): it then touches nothing of it again.
    QPointer<AppStartup> self(this);
    // The exception is kept and handled after the try block, once it is known that the object
    // still exists.
    std::exception_ptr error;
    try {
        auto init = _initApp();
        co_await init;
    } catch (...) {
        error = std::current_exception();
    }
    // If the object was destroyed while _initApp was suspended, no signal is emitted and no member
    // is used.
    if (!self) co_return;
    if (!error) {
        emit initialized();
        co_return;
    }
    // The technical text goes to the log; the page shows the customer a translated one.
    QString failure = TalkerService::describe(error);
    // Keeps the log line meaningful when the description comes back empty.
    if (failure.isEmpty()) failure = QStringLiteral("unknown error");
    const QString stack = currentStack();
    // The failure may come from configureDependencies itself, before the log service is
    // registered.
    if (locator().isReady<TalkerService>())
        locator().ref<TalkerService>().addErrorlog(failure, stack, QStringLiteral("Ошибка запуска приложения"));
    else
        std::fprintf(stderr, "Start-up failed: %s\n", failure.toUtf8().constData());
    // Only the mapped message reaches the page; the raw description went to the log above.
    emit failed(mapToErrorModel(error).message);
}

// reset drops every registration so that configureDependencies builds a fresh graph. The task is
// not kept, and the outcome arrives only through initialized or failed.
void AppStartup::retry() {
    locator().reset();
    appBuilder();
}

QCoro::Task<> AppStartup::_initApp() {
    QPointer<AppStartup> self(this);
    // Orientation and system bars are fixed by the platform's window on this desktop build.
    Localization::instance().init();

    // Every locator lookup below depends on this. Its failure is not guarded and makes the whole
    // start-up fail.
    auto configure = configureDependencies(m_options);
    co_await configure;
    // TalkerService is a lazy singleton, so this lookup creates and initialises it if no builder
    // has done so already.
    auto& talker = locator().ref<TalkerService>();
    talker.addInfoLog(QStringLiteral("Успешная инициализация DI"));

    QString storeUrl;
    {
        // Never fails: any error gives the empty address. The deadline holds however the server
        // trickles (each byte would restart the receive time-out).
        auto fetch = locator().ref<AppUpdateService>().fetchStoreUrl(locator().get<AppUpdateRepository>(),
                                                                     storeUrlDeadline);
        // An empty address still gets written to storage below.
        storeUrl = co_await fetch;
    }
    // The object may be gone after the network wait; stop before using it.
    if (!self) co_return;

    // Holders are restored before any service starts; each holder's failure is caught inside
    // recoverState.
    auto restore = _restoreStates(talker);
    co_await restore;

    {
        auto init = guarded(talker, QStringLiteral("AnalyticsService"),
                            [] { return locator().ref<AnalyticsService>().init(); });
        co_await init;
    }
    // Not guarded: a throw here fails the whole start-up, even though the service's init was
    // allowed to fail.
    locator().ref<AnalyticsService>().sendEvent(QStringLiteral("Пользователь вошел в приложение"));
    {
        auto init = guarded(talker, QStringLiteral("JailbreakDetector"),
                            [] { return locator().ref<JailbreakDetector>().init(); });
        co_await init;
    }
    {
        // AppCrashlytics is registered as a factory, so each get builds a new instance. Keeping it
        // in the coroutine frame keeps it alive until start completes.
        auto init = guarded(talker, QStringLiteral("AppCrashlytics"), []() -> QCoro::Task<> {
            auto crashlytics = locator().get<AppCrashlytics>();
            auto start = crashlytics->start();
            co_await start;
        });
        co_await init;
    }
    {
        // Each write is guarded; a failure is logged and clears nothing.
        auto& storage = locator().ref<IAppSecureStorage>();
        // Null means both writes succeeded. If the first write throws, the second is skipped.
        QString error;
        try {
            auto first = storage.write(QString::fromLatin1(StorageKeys::storeUrl), storeUrl);
            co_await first;
            talker.addInfoLog(QStringLiteral("Успешная запись setString в IAppSecureStorage"));
            auto second = storage.write(QString::fromLatin1(StorageKeys::startApp), QStringLiteral("true"));
            co_await second;
            talker.addInfoLog(QStringLiteral("Успешная запись setBool в IAppSecureStorage"));
        } catch (...) {
            error = TalkerService::describe(std::current_exception());
        }
        if (!error.isNull()) talker.addInfoLog(QStringLiteral("Ошибка при инициализации IAppSecureStorage: ") + error);
    }
    {
        auto init = guarded(talker, QStringLiteral("DeviceInfoService"),
                            [] { return locator().ref<DeviceInfoService>().setup(); });
        co_await init;
    }
    {
        auto init = guarded(talker, QStringLiteral("NotificationService"),
                            [] { return locator().ref<NotificationService>().setup(); });
        co_await init;
    }

    // Reached only when every unguarded step above succeeded.
    debug_tools::setEnabled(false);
}

QCoro::Task<> AppStartup::_restoreStates(TalkerService& talker) {
    talker.addInfoLog(QStringLiteral("Восстановление состояний"));
    // Restored strictly in this order; each holder finishes before the next starts.
    const std::pair<QString, std::function<QCoro::Task<>()>> order[] = {
        {QStringLiteral("DmsAuthGlobalCubit"), restoreOf<DmsAuthGlobalCubit>()},
        {QStringLiteral("AuthGlobalCubit"), restoreOf<AuthGlobalCubit>()},
        {QStringLiteral("StoreGlobalCubit"), restoreOf<StoreGlobalCubit>()},
        {QStringLiteral("ProductDraftCubit"), restoreOf<ProductDraftCubit>()},
        {QStringLiteral("OSAGOVehicleInformationCubit"), restoreOf<OSAGOVehicleInformationCubit>()},
        {QStringLiteral("OSAGODraftCubit"), restoreOf<OSAGODraftCubit>()},
        {QStringLiteral("MortgageDraftCubit"), restoreOf<MortgageDraftCubit>()},
        {QStringLiteral("DataGlobalCubit"), restoreOf<DataGlobalCubit>()},
    };
    for (const auto& [type, restore] : order) {
        auto step = recoverState(talker, type, restore);
        co_await step;
    }
}

QCoro::Task<> AppStartup::recoverState(TalkerService& talker, QString type, std::function<QCoro::Task<>()> restore) {
    std::exception_ptr error;
    try {
        talker.addInfoLog(QStringLiteral("Восстановление состояния ") + type);
        auto task = restore();
        co_await task;
        talker.addInfoLog(QStringLiteral("Успешное восстановление состояния ") + type);
    } catch (...) {
        error = std::current_exception();
    }
    // Success leaves storage untouched.
    if (!error) co_return;
    talker.addErrorlog(error, currentStack(), QStringLiteral("Ошибка восстановления состояния ") + type);
    // Only this holder's unreadable state goes; the other holders keep theirs.
    try {
        // The holder's name doubles as the storage key removed here. This clears that holder's
        // stored state only if its storage key is the same text.
        auto remove = locator().ref<IAppSecureStorage>().remove(type);
        co_await remove;
    } catch (...) {
        // A failed removal is logged and swallowed, so the remaining holders are still restored.
        talker.addErrorlog(std::current_exception(), QString(), QStringLiteral("Ошибка восстановления состояния ") + type);
    }
}

#include "moc_app_builder.cpp"
