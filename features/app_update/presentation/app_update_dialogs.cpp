/*
 * Passes the update dialog requests to QML as signals, and opens the store address when the user
 * asks, checking the address first.
 */
#include "features/app_update/presentation/app_update_dialogs.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/app_update/domain/app_update_service.h"

#include <QDesktopServices>

AppUpdateDialogs::AppUpdateDialogs(UrlOpener opener, QObject* parent) : QObject(parent), m_opener(std::move(opener)) {
    // An empty opener falls back to the desktop services, so openStore always has one to call.
    if (!m_opener) m_opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void AppUpdateDialogs::showHardUpdate(const QString& appVersion, const QString& storeUrl) {
    emit hardUpdateRequested(appVersion, storeUrl);
}

void AppUpdateDialogs::showSoftUpdate(const QString& appVersion, const QString& storeUrl) {
    emit softUpdateRequested(appVersion, storeUrl);
}

bool AppUpdateDialogs::openStore(const QString& storeUrl) {
    if (!isOpenableStoreUrl(storeUrl)) {
        // Never a silent button: the same message a refused link gets anywhere in the app.
        OverlayService::instance().showError(translate(QStringLiteral("link_not_opened")));
        return false;
    }
    // The address is parsed strictly, as in the check, and the result is whatever the opener
    // reports.
    return m_opener(QUrl(storeUrl, QUrl::StrictMode));
}

#include "moc_app_update_dialogs.cpp"
