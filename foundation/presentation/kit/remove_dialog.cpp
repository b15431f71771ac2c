/*
 * Opens the remove dialog through the overlay service and wires a confirmation object into it, so
 * that "delete" runs the caller's action with the dialog's handle unless that handle is gone or
 * already closing.
 */
#include "foundation/presentation/kit/remove_dialog.h"

#include "foundation/presentation/modals/overlay_service.h"

#include <QJSEngine>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

ModalHandle* showRemoveDialog(const QString& title, std::function<void(ModalHandle*)> action, const QString& text) {
    auto* confirmation = new RemoveConfirmation();
    QJSEngine::setObjectOwnership(confirmation, QJSEngine::CppOwnership);
    QVariantMap props{{QStringLiteral("title"), title},
                      {QStringLiteral("confirmation"), QVariant::fromValue<QObject*>(confirmation)}};
    if (!text.isEmpty()) props.insert(QStringLiteral("text"), text);
    ModalHandle* handle = OverlayService::instance().showDialog(QUrl(QString::fromLatin1(removeDialogUrl)), props);
    // Parented to the handle, the confirmation is deleted with it, and the connection below, with
    // the handle as context, ends then too.
    confirmation->setParent(handle);
    QPointer<ModalHandle> guard(handle);
    QObject::connect(confirmation, &RemoveConfirmation::confirmed, handle, [guard, action] {
        if (guard && !guard->closing() && action) action(guard);
    });
    return handle;
}

#include "moc_remove_dialog.cpp"
