#pragma once
// Where the update check opens its dialogs (window level). Opening does not wait for the dialog.

#include <QString>

class AppUpdateDialogPresenter {
public:
    virtual ~AppUpdateDialogPresenter() = default;
    virtual void showHardUpdate(const QString& appVersion, const QString& storeUrl) = 0;
    virtual void showSoftUpdate(const QString& appVersion, const QString& storeUrl) = 0;
};
