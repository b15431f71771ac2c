#pragma once
// The update check: asks the server for the version list of this store, compares it with the
// running version and opens the compulsory or the optional update dialog.

#include "libs/base/package_info.h"
#include "features/app_update/domain/app_update_repository.h"
#include "features/app_update/domain/app_version.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class AppPlatformService;
class AppUpdateDialogPresenter;

// What the request is made with.
struct AppUpdateSettingsBundle {
    QString storeType;
    QString appVersion;
    bool operator==(const AppUpdateSettingsBundle&) const = default;
    // "AppUpdateSettingsBundle(storeType: ..., appVersion: ...)"
    QString text() const;
};

// Only https store addresses are opened.
bool isOpenableStoreUrl(const QString& url);

class AppUpdateService : public QObject {
    Q_OBJECT
public:
    AppUpdateService(const AppPlatformService& platform, PackageInfo packageInfo,
                     AppUpdateDialogPresenter& dialogs, QObject* parent = nullptr);

    AppUpdateSettingsBundle fetchBundle() const;

    // The store address of the answer; the empty text when anything fails or the deadline passes.
    QCoro::Task<QString> fetchStoreUrl(std::shared_ptr<AppUpdateRepository> repository,
                                       std::optional<std::chrono::milliseconds> deadline = std::nullopt);
    // True when a compulsory update is due and its dialog is open. The dialog opens once per run
    // and only with an https store address; every failure gives false.
    QCoro::Task<bool> checkIsHardUpdate(std::shared_ptr<AppUpdateRepository> repository);
    // True when it opened the optional dialog; every failure gives false.
    QCoro::Task<bool> checkIsSoftUpdate(std::shared_ptr<AppUpdateRepository> repository);

    bool hardUpdateShown() const { return m_hardUpdateShown; }

private:
    // The server's answer and the running version, or nothing when either is missing.
    struct FetchedUpdate {
        AppUpdateDto dto;
        AppVersion running;
    };
    QCoro::Task<std::optional<FetchedUpdate>> fetchUpdate(std::shared_ptr<AppUpdateRepository> repository);
    const AppPlatformService& m_platform;
    PackageInfo m_packageInfo;
    AppUpdateDialogPresenter& m_dialogs;
    bool m_hardUpdateShown = false;
};
