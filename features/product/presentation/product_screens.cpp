// Page builders of the travel product's screens.
#include "features/product/presentation/product_screens.h"

#include "features/product/product_routes.h"
#include "foundation/routing/navigation_error.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/di/service_locator.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/presentation/address/product_entering_an_address_page.h"
#include "features/product/presentation/insured/product_insured_form.h"
#include "features/product/presentation/price/product_preliminary_price_view_model.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "features/scan_document/domain/scan_document_repository.h"
#include "libs/base/clock.h"
#include "features/product/presentation/product_confirmation_of_purchase_page.h"
#include "features/data_from_api/domain/document_links.h"

namespace ProductScreens {
namespace {
// Every screen's QML lives under the product presentation folder in the resources.
QUrl screen(const char* file) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/product/presentation/") + QString::fromLatin1(file));
}
} // namespace

// Taken with `ref` at each call, so a Clock must be registered in the locator.
Clock& appClock() { return locator().ref<Clock>(); }

ScreenBinding confirmationOfPurchase() {
    return {screen("ProductConfirmationOfPurchaseScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<ProductConfirmationOfPurchaseRouteArgs>();
                auto& drafts = locator().ref<ProductDraftCubit>();
                // The holder lives in the page's scope and is made with the repository, the drafts
                // and the route's id.
                auto* cubit = ctx.scope.create<ProductConfirmationOfPurchaseCubit>(locator().get<ProductRepository>(),
                                                                                   drafts, args.id.get());
                // The page object gets the nearest stack router and this page, so that `finish`
                // can close exactly this page. It is parented to the scope.
                auto* page = new ProductConfirmationOfPurchasePage(cubit, drafts, ctx.router.nearestStackRouter(),
                                                                   &ctx.page, &ctx.scope);
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}

ScreenBinding preliminaryPrice() {
    return {screen("price/ProductPreliminaryPriceScreen.qml"), [](PageBuildContext& ctx) {
                const QString id = ctx.args<ProductPreliminaryPriceRouteArgs>().id.get();
                StackRouter* router = ctx.router.nearestStackRouter();
                // The view model takes the router by reference, so a price page outside a stack
                // router is refused as a navigation error.
                if (!router) throw NavigationError(NavigationError::Kind::wrongArguments, ctx.route.routeName());
                auto& drafts = locator().ref<ProductDraftCubit>();
                // The draft is made current before it is read, so later steps editing the current
                // draft work on this one.
                drafts.setCurrentDraft(id);
                const auto draft = drafts.draft(id);
                // The price holder starts from the draft's stored price state, or from none when
                // the draft is missing.
                auto* price = ctx.scope.create<ProductPreliminaryPriceCubit>(
                    draft ? draft->productPreliminaryPriceState : std::nullopt, drafts,
                    locator().get<ProductRepository>(), id);
                // The page listens before the first request starts, so its first answer is seen.
                auto* model = new ProductPreliminaryPriceViewModel(drafts, *price, *router, id, locator().ref<DocumentLinks>(),
                                                                   &ctx.scope);
                price->startPreCalc();
                // QML finds the view model under "viewModel".
                return QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(model)}};
            }};
}

ScreenBinding enteringAnAddress() {
    return {screen("address/ProductEnteringAnAddressScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<ProductEnteringAnAddressRouteArgs>();
                auto* cubit = ctx.scope.create<ProductEnteringAnAddressCubit>(locator().get<ProductRepository>());
                // The address controller and the callback for a chosen address come from the
                // route's arguments.
                auto* page = new ProductEnteringAnAddressPage(*cubit, args.addressController.get(), args.onAddressSelected,
                                                              ctx.router.nearestStackRouter(), &ctx.page, &ctx.scope);
                // Opened during the build, before QML reads the page.
                page->open();
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}

ScreenBinding insured() {
    return {screen("insured/ProductInsuredScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<ProductInsuredRouteArgs>().isDraft;
                auto& drafts = locator().ref<ProductDraftCubit>();
                // Seeded from the current draft's policyholder, or from an empty state when none
                // is stored.
                auto* cubit = ctx.scope.create<ProductInsuredCubit>(
                    drafts.currentDraft().productInsuredState.value_or(ProductInsuredState{}));
                auto* scanner = ctx.scope.create<ScanDocumentCubit>(locator().get<ScanDocumentRepository>(), appClock());
                AuthGlobalCubit* auth =
                    locator().isRegistered<AuthGlobalCubit>() ? locator().get<AuthGlobalCubit>().get() : nullptr;
                auto* form = new ProductInsuredForm(*cubit, drafts, auth, ctx.router.nearestStackRouter(), isDraft,
                                                    appClock(), &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), QVariant::fromValue(form)},
                                   {QStringLiteral("scanner"), QVariant::fromValue(scanner)}};
            }};
}

// No builder, so the screen gets no objects from C++.
ScreenBinding applicationProcess() { return {screen("price/ProductApplicationProcessScreen.qml"), {}}; }
} // namespace ProductScreens
