#pragma once
// The window-level side of the update check: the check asks for a dialog, the QML host
// (AppUpdateDialogHost) opens HardUpdateUi or SoftUpdateUI, and their "update_app" button comes
// back to openStore().

#include "features/app_update/domain/app_update_dialog_presenter.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppUpdateDialogs : public QObject, public AppUpdateDialogPresenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AppUpdateDialogs is made by the app")
public:
    // Opens an address outside the app (the system's URL handler by default).
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit AppUpdateDialogs(UrlOpener opener = {}, QObject* parent = nullptr);

    void showHardUpdate(const QString& appVersion, const QString& storeUrl) override;
    void showSoftUpdate(const QString& appVersion, const QString& storeUrl) override;

    // Opens the store page; anything but an https address is refused (false) with the error snack bar.
    Q_INVOKABLE bool openStore(const QString& storeUrl);

signals:
    void hardUpdateRequested(const QString& appVersion, const QString& storeUrl);
    void softUpdateRequested(const QString& appVersion, const QString& storeUrl);

private:
    UrlOpener m_opener;
};
