/*
 * Runs the update check. fetchUpdate requests this store's list and parses the running version.
 * The hard and soft checks compare the two and open a dialog through the presenter. fetchStoreUrl
 * only returns the store address. Each failure ends as false or as empty text, not as an
 * exception.
 */
#include "features/app_update/domain/app_update_service.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/domain/holder_call.h"
#include "libs/base/url_policy.h"

#include "features/app_update/domain/app_update_dialog_presenter.h"
#include "features/app_update/domain/app_version.h"
#include "features/device_info/domain/app_platform_service.h"

#include <QUrl>

QString AppUpdateSettingsBundle::text() const {
    return QStringLiteral("AppUpdateSettingsBundle(storeType: ") + storeType + QStringLiteral(", appVersion: ")
           + appVersion + QStringLiteral(")");
}

// Strict parsing leaves a malformed address invalid instead of repairing it; the policy then
// decides whether it is secure web.
bool isOpenableStoreUrl(const QString& url) { return UrlPolicy::isSecureWeb(QUrl(url, QUrl::StrictMode)); }

AppUpdateService::AppUpdateService(const AppPlatformService& platform, PackageInfo packageInfo,
                                   AppUpdateDialogPresenter& dialogs, QObject* parent)
    : QObject(parent), m_platform(platform), m_packageInfo(std::move(packageInfo)), m_dialogs(dialogs) {}

AppUpdateSettingsBundle AppUpdateService::fetchBundle() const {
    return AppUpdateSettingsBundle{storeType(m_platform.appPlatform()), m_packageInfo.version};
}

QCoro::Task<QString> AppUpdateService::fetchStoreUrl(std::shared_ptr<AppUpdateRepository> repository,
                                                    std::optional<std::chrono::milliseconds> deadline) {
    QString url;
    // The bundle is built inside the try, so a platform it cannot name also yields the empty text.
    try {
        const AppUpdateSettingsBundle bundle = fetchBundle();
        auto task = repository->fetchUpdateList(bundle.appVersion, bundle.storeType, deadline);
        const AppUpdateDto dto = co_await task;
        url = dto.storeUrl.value_or(QString());
    } catch (...) {
        logFailedCall(QStringLiteral("AppUpdateRepository.fetchUpdateList"), std::current_exception());
        url.clear();
    }
    co_return url;
}

QCoro::Task<std::optional<AppUpdateService::FetchedUpdate>>
AppUpdateService::fetchUpdate(std::shared_ptr<AppUpdateRepository> repository) {
    // The bundle throws on a platform it cannot name: that too is the call's failure.
    std::optional<AppVersion> running;
    auto start = [&] {
        const AppUpdateSettingsBundle bundle = fetchBundle();
        // An unreadable running version leaves running empty, so nothing is reported even when the
        // server answered.
        running = AppVersion::parse(bundle.appVersion);
        return repository->fetchUpdateList(bundle.appVersion, bundle.storeType);
    };
    auto call = runCall(this, QStringLiteral("AppUpdateRepository.fetchUpdateList"), start);
    auto r = co_await call;
    std::optional<FetchedUpdate> fetched;
    if (r.value && running) fetched = FetchedUpdate{std::move(*r.value), *running};
    co_return std::optional<FetchedUpdate>(fetched);
}

QCoro::Task<bool> AppUpdateService::checkIsHardUpdate(std::shared_ptr<AppUpdateRepository> repository) {
    auto fetching = fetchUpdate(std::move(repository));
    const std::optional<FetchedUpdate> fetched = co_await fetching;
    if (!fetched) co_return false;
    const AppUpdateDto& dto = fetched->dto;
    // A missing hardUpdate is parsed from empty text and fails, so no compulsory update is due.
    const auto hard = AppVersion::parse(dto.hardUpdate.value_or(QString()));
    // Only a strictly newer hard version counts: running 1.2.0 against hard 1.2.0 gives false,
    // while against 1.3.0 the check goes on.
    if (!hard || !(fetched->running < *hard)) co_return false;
    // A compulsory dialog whose button could open nothing would lock the user out for good.
    const QString storeUrl = dto.storeUrl.value_or(QString());
    if (!isOpenableStoreUrl(storeUrl)) co_return false;
    // A second check in the same run still returns true but opens no second dialog.
    if (!m_hardUpdateShown) {
        m_hardUpdateShown = true;
        m_dialogs.showHardUpdate(dto.appVersion.value_or(QString()), storeUrl);
    }
    co_return true;
}

QCoro::Task<bool> AppUpdateService::checkIsSoftUpdate(std::shared_ptr<AppUpdateRepository> repository) {
    auto fetching = fetchUpdate(std::move(repository));
    const std::optional<FetchedUpdate> fetched = co_await fetching;
    if (!fetched) co_return false;
    const AppUpdateDto& dto = fetched->dto;
    const auto soft = AppVersion::parse(dto.softUpdate.value_or(QString()));
    const auto hard = AppVersion::parse(dto.hardUpdate.value_or(QString()));
    // Both versions must be readable, so without a hard version no optional dialog opens.
    if (!soft || !hard) co_return false;
    // The soft version must exceed both the hard and the running one: with hard 1.0.0 and soft
    // 1.2.0, running 1.1.0 shows the dialog and running 1.2.0 does not.
    if (!(*hard < *soft && fetched->running < *soft)) co_return false;
    // This dialog opens on every successful check, and the address is not checked here;
    // AppUpdateDialogs::openStore checks it when the button is used.
    m_dialogs.showSoftUpdate(dto.appVersion.value_or(QString()), dto.storeUrl.value_or(QString()));
    co_return true;
}

#include "moc_app_update_service.cpp"
