/*
 * Opens a cabinet document only after the cabinet holder has checked its link. The check is
 * awaited as a coroutine, and the text that was checked is the one opened.
 */
#include "features/dms/presentation/dms_documents.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/routing_utils.h"
#include "features/dms/domain/dms_lk_global_cubit.h"

namespace DmsDocuments {
QString linkText(const QVariant& link) {
    // An invalid or null variant becomes the text "null", which then goes through the same check
    // as any other link.
    if (!link.isValid() || link.isNull()) return QStringLiteral("null");
    return link.toString();
}

QCoro::Task<> tryOpenDocument(DmsLkGlobalCubit& cabinet, QString warningTitle, QVariant link) {
    const QString url = linkText(link);
    auto check = cabinet.checkAvailableUrl(url);
    const bool available = co_await check;
    if (!available) {
        OverlayService::instance().showWarning(warningTitle, translate(QStringLiteral("war_policy_not_available_subtitle")));
        co_return;
    }
    // The very address that answered is the one opened.
    RoutingUtils::openUrlReported(url);
}
} // namespace DmsDocuments
