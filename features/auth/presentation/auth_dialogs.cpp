/*
 * Opens the log-out confirmation dialog from its QML file through the overlay service and returns
 * the dialog's handle.
 */
#include "features/auth/presentation/auth_dialogs.h"

#include "foundation/presentation/modals/overlay_service.h"

ModalHandle* AuthDialogs::showLogOutDialog() {
    return OverlayService::instance().showDialog(QVariant::fromValue(logOutDialogUrl()), {}, true);
}

QUrl AuthDialogs::logOutDialogUrl() {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/auth/presentation/LogOutDialog.qml"));
}

#include "moc_auth_dialogs.cpp"
