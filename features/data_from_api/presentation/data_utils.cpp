#include "features/data_from_api/presentation/data_utils.h"

#include "app/localization/localization.h"
#include "app/presentation/modals/overlay_service.h"
#include "app/routing/routing_utils.h"
#include "di/service_locator.h"
#include "features/data_from_api/domain/data_global_cubit.h"

#include <optional>

namespace {
QCoro::Task<> openQuietly(QString url) {
    try {
        auto opening = RoutingUtils::openDocument(url);
        co_await opening;
    } catch (...) {
    }
}
} // namespace

void DataUtils::checkAndOpenUrl(const QString& alias) {
    std::optional<DocumentEntity> document;
    try {
        document = locator().ref<DataGlobalCubit>().documentByAlias(alias);
    } catch (...) {
        OverlayService::instance().showError(translate(QStringLiteral("exc_checking_net")));
        return;
    }
    if (!document) {
        OverlayService::instance().showError(translate(QStringLiteral("exc_something_went_wrong")));
        return;
    }
    openQuietly(document->urlDocument);
}

#include "moc_data_utils.cpp"
