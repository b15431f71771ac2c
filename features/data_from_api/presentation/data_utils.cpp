#include "features/data_from_api/presentation/data_utils.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/utils/detach.h"
#include "foundation/di/service_locator.h"
#include "features/data_from_api/domain/data_global_cubit.h"

#include <optional>

namespace {
const QString kCombinationRuleAlias = QStringLiteral("mortgage_insurance_combination_rule");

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
    detach(RoutingUtils::openDocument(document->urlDocument), [](std::exception_ptr) {
        OverlayService::instance().showError(translate(QStringLiteral("exc_checking_net")));
    });
}

QString DataUtils::getDocumentUrl() {
    try {
        const auto document = locator().ref<DataGlobalCubit>().documentByAlias(kCombinationRuleAlias);
        return document ? document->urlDocument : QString();
    } catch (...) {
        return {};
    }
}

#include "moc_data_utils.cpp"
