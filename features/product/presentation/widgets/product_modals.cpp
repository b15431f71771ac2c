/*
 * Opens the travel flow's overlays through OverlayService and routes their results to the given
 * callbacks. The pickers' results are awaited by detached coroutines. A model made for a sheet is
 * deleted if the sheet fails to open, and otherwise is parented to the sheet's handle so it lives
 * as long as the sheet.
 */
#include "features/product/presentation/widgets/product_modals.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/utils/detach.h"
#include "foundation/presentation/kit/remove_dialog.h"
#include "features/product/presentation/widgets/product_search_picker_model.h"
#include "features/product/presentation/widgets/product_selectable_model.h"

#include <QPointer>

#include <memory>

namespace {
// A cancel reports nothing; an empty text reaches onSelected only when reportEmpty is set.
QCoro::Task<> awaitPick(QPointer<ModalHandle> handle, std::function<void(const QString&)> onSelected, bool reportEmpty) {
    auto waiting = OverlayService::result(handle.data());
    const ModalResult result = co_await waiting;
    if (result.cancelled) co_return;
    const QString text = result.value.toString();
    if ((reportEmpty || !text.isEmpty()) && onSelected) onSelected(text);
}

// A cancel or a missing callback reports nothing; a null or empty value arrives as nullopt.
QCoro::Task<> awaitChoice(QPointer<ModalHandle> handle,
                          std::function<void(const std::optional<QString>&)> onSelected) {
    auto waiting = OverlayService::result(handle.data());
    const ModalResult result = co_await waiting;
    if (result.cancelled || !onSelected) co_return;
    const QString text = result.value.isNull() ? QString() : result.value.toString();
    onSelected(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}
} // namespace

ModalHandle* showSearchProductAppealTypePicker(const QString& initial, const QStringList& items,
                                               std::function<void(const std::optional<QString>&)> onSelected,
                                               const QString& title) {
    // The picker starts without a parent: it is deleted below if the sheet cannot open, and
    // otherwise parented to the handle.
    auto* picker = new ProductSearchPickerModel(initial, items, title);
    ModalHandle* handle = OverlayService::instance().showBareSheet(
        QUrl(QStringLiteral("qrc:/Marlevo/features/product/presentation/widgets/ProductSearchPickerSheet.qml")),
        {{QStringLiteral("picker"), QVariant::fromValue(picker)}});
    if (!handle) {
        delete picker;
        return nullptr;
    }
    picker->setParent(handle);
    detach(awaitChoice(handle, std::move(onSelected)));
    return handle;
}

ModalHandle* showProductRemoveModal(std::function<void()> confirm, const QString& title) {
    return showRemoveDialog(
        title,
        [confirm = std::move(confirm)](ModalHandle* modal) {
            // confirm may close or destroy the modal, so close is called only when the modal still
            // exists and is not already closing.
            QPointer<ModalHandle> guard(modal);
            if (confirm) confirm();
            if (guard && !guard->closing()) guard->close(true);
        },
        translate(QStringLiteral("all_entered_information_will_be_deleted")));
}

ModalHandle* showProductAppealTypePicker(const QString& marked, const QStringList& items,
                                         std::function<void(const QString&)> onSelected, const QString& title,
                                         bool closeReports) {
    QVariantMap options{{QStringLiteral("items"), items},
                        {QStringLiteral("title"), title},
                        {QStringLiteral("closeReportsChoice"), closeReports}};
    // initialItem is set only when the marked text is one of the items.
    if (items.contains(marked)) options.insert(QStringLiteral("initialItem"), marked);
    ModalHandle* handle = OverlayService::instance().showItemPicker(options);
    if (handle) detach(awaitPick(handle, std::move(onSelected), closeReports));
    return handle;
}

ModalHandle* showProductSelectable(const QList<ProductProgramInsuredValueEntity>& selection,
                                   std::function<void(const QList<ProductProgramInsuredValueEntity>&, ModalHandle*)> onSave,
                                   const ProductProgramInsuredEntity& risk) {
    // The model's save callback is built before the sheet exists. The shared slot lets it reach
    // the handle stored afterwards, and as a QPointer it gives null once the sheet is destroyed.
    auto handle = std::make_shared<QPointer<ModalHandle>>();
    auto* model = new ProductSelectableModel(
        selection, risk, [handle, onSave = std::move(onSave)](const QList<ProductProgramInsuredValueEntity>& chosen) {
            if (onSave) onSave(chosen, handle->data());
        });
    ModalHandle* sheet = OverlayService::instance().showBareSheet(
        QUrl(QStringLiteral("qrc:/Marlevo/features/product/presentation/widgets/ProductSelectableSheet.qml")),
        {{QStringLiteral("selectable"), QVariant::fromValue(model)}});
    if (!sheet) {
        delete model;
        return nullptr;
    }
    model->setParent(sheet);
    *handle = sheet;
    return sheet;
}
