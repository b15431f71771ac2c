/*
 * Makes the information sheet's objects: a fresh holder over the given repository or a local one,
 * and a list model owned by the holder. Both go to the sheet as properties and are tied to the
 * sheet's handle for their lifetime.
 */
#include "features/dms/presentation/dms_info_modal.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "features/dms/data/dms_repository_mock.h"
#include "features/dms/domain/dms_info_cubit.h"
#include "features/dms/presentation/dms_info_list_model.h"

#include <QQmlEngine>

namespace DmsInfoModal {
QUrl url() { return QUrl(QStringLiteral("qrc:/Marlevo/features/dms/presentation/DmsInfoSheet.qml")); }

ModalHandle* show(std::shared_ptr<DMSRepository> content) {
    // A null repository is replaced by a new mock instance.
    if (!content) content = std::make_shared<DmsRepositoryMock>();
    auto* cubit = new DmsInfoCubit(std::move(content));
    auto* records = new DmsInfoListModel(cubit, cubit);
    // C++ ownership keeps the QML engine from deleting these objects when the sheet lets go of
    // them.
    QQmlEngine::setObjectOwnership(cubit, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(records, QQmlEngine::CppOwnership);
    ModalHandle* handle = OverlayService::instance().showBareSheet(
        QVariant::fromValue(url()),
        {{QStringLiteral("cubit"), QVariant::fromValue(cubit)}, {QStringLiteral("records"), QVariant::fromValue(records)}}, true);
    // Parented to the handle, so the holder and its model are destroyed with the handle.
    cubit->setParent(handle);
    QObject::connect(handle, &ModalHandle::finished, cubit, [cubit] { cubit->close(); });
    // The fetch starts only after the sheet has been given the holder.
    cubit->startFetchDmsInfo();
    return handle;
}
} // namespace DmsInfoModal
