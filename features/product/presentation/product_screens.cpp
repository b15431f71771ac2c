#include "features/product/presentation/product_screens.h"

#include "app/routing/app_routes.h"
#include "app/routing/route_page.h"
#include "app/routing/stack_router.h"
#include "di/service_locator.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/presentation/product_confirmation_of_purchase_page.h"

namespace ProductScreens {
namespace {
QUrl screen(const char* file) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/product/presentation/") + QString::fromLatin1(file));
}
} // namespace

ScreenBinding confirmationOfPurchase() {
    return {screen("ProductConfirmationOfPurchaseScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<ProductConfirmationOfPurchaseRouteArgs>();
                auto& drafts = locator().ref<ProductDraftCubit>();
                auto* cubit = ctx.scope.create<ProductConfirmationOfPurchaseCubit>(locator().get<ProductRepository>(),
                                                                                   drafts, args.id.get());
                auto* page = new ProductConfirmationOfPurchasePage(cubit, drafts, ctx.router.nearestStackRouter(),
                                                                   &ctx.page, &ctx.scope);
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}
} // namespace ProductScreens
