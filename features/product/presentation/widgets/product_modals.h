#pragma once
// The small overlays of the travel flow: the delete confirmation (the OSAGO remove dialog with the
// travel warning) and the plain list picker of the trip steps.

#include "features/product/domain/product_program_insured_entity.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ModalHandle;

// "delete" runs `confirm` and closes the dialog; "cancel" only closes it. `title` is translated.
ModalHandle* showProductRemoveModal(std::function<void()> confirm, const QString& title);

// The searchable list picker: a search field over the items (the "no suitable profession" entry
// always listed). A tapped entry, or on "close" the entry shown as chosen, goes to `onSelected`
// (none for an empty choice) and the sheet closes; swiped away it reports nothing.
ModalHandle* showSearchProductAppealTypePicker(const QString& initial, const QStringList& items,
                                               std::function<void(const std::optional<QString>&)> onSelected,
                                               const QString& title);

// The list picker: one row per text, `marked` checked. A tap hands the row's text to `onSelected`
// (nothing for an empty text) and closes. "close" calls nothing, or with `closeReports` hands over
// the marked text ("" when nothing is marked, which empties an amount); swiped away it reports nothing.
ModalHandle* showProductAppealTypePicker(const QString& marked, const QStringList& items,
                                         std::function<void(const QString&)> onSelected, const QString& title,
                                         bool closeReports = false);

// The sports sheet of a risk: its own selection starting as `selection`, a search over the risk's
// values, chips of the chosen ones; "save" (shown only with a selection) hands the list to
// `onSave`, which closes the sheet through the handle it is given.
ModalHandle* showProductSelectable(const QList<ProductProgramInsuredValueEntity>& selection,
                                   std::function<void(const QList<ProductProgramInsuredValueEntity>&, ModalHandle*)> onSave,
                                   const ProductProgramInsuredEntity& risk);
