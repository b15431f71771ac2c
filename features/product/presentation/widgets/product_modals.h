#pragma once
// The small overlays of the travel flow: the delete confirmation (the OSAGO remove dialog with the
// travel warning) and the plain list picker of the trip steps.

#include <QString>
#include <QStringList>

#include <functional>

class ModalHandle;

// "delete" runs `confirm` and closes the dialog; "cancel" only closes it. `title` is translated.
ModalHandle* showProductRemoveModal(std::function<void()> confirm, const QString& title);

// The list picker: one row per text, `marked` checked. A tap hands the row's text to `onSelected`
// (nothing for an empty text) and closes; closing without a choice calls nothing.
ModalHandle* showProductAppealTypePicker(const QString& marked, const QStringList& items,
                                         std::function<void(const QString&)> onSelected, const QString& title);
