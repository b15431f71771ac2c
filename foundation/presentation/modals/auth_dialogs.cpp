/*
 * Opens the log-out dialog from its QML file as a dismissible overlay dialog with no properties.
 */
#include "foundation/presentation/modals/auth_dialogs.h"

#include "foundation/presentation/modals/overlay_service.h"

ModalHandle* AuthDialogs::showLogOutDialog() {
    return OverlayService::instance().showDialog(QVariant::fromValue(logOutDialogUrl()), {}, true);
}

QUrl AuthDialogs::logOutDialogUrl() {
    return QUrl(QStringLiteral("qrc:/Marlevo/foundation/presentation/modals/LogOutDialog.qml"));
}

#include "moc_auth_dialogs.cpp"
