#pragma once
// The remove dialog of drafts and drivers in the platform's look (RemoveDialog.qml): "delete" runs
// the caller's action, which closes the dialog or navigates away; "cancel" closes it.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ModalHandle;

// Confirmation of the remove dialog: its "delete" button calls confirm().
class RemoveConfirmation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showRemoveDialog")
public:
    using QObject::QObject;
    Q_INVOKABLE void confirm() { emit confirmed(); }
signals:
    void confirmed();
};

inline constexpr const char* removeDialogUrl = "qrc:/Marlevo/foundation/presentation/kit/RemoveDialog.qml";

// Shows the dialog with the given (translated) title. `text`: the warning under the title (empty:
// the dialog's own).
ModalHandle* showRemoveDialog(const QString& title, std::function<void(ModalHandle*)> action, const QString& text = {});
