#include "features/dms/presentation/dms_consent_dialog.h"

#include "foundation/presentation/modals/overlay_service.h"

namespace DmsConsentDialog {
QUrl url() { return QUrl(QStringLiteral("qrc:/Marlevo/features/dms/presentation/DmsConsentDialog.qml")); }

QCoro::Task<bool> ask() {
    // Not dismissible by a tap outside: the login waits for an answer.
    ModalHandle* handle = OverlayService::instance().showDialog(QVariant::fromValue(url()), {}, false);
    auto answer = OverlayService::result(handle);
    const ModalResult result = co_await answer;
    co_return !result.cancelled && result.value.toBool();
}
} // namespace DmsConsentDialog
