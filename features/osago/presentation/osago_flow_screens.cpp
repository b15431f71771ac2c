// Page builders of the OSAGO flow's screens.
#include "features/osago/presentation/osago_flow_screens.h"

#include "foundation/data/storage/i_app_secure_storage.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/di/service_locator.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/osago/domain/osago_address_cubit.h"
#include "features/osago/domain/osago_attach_document_cubit.h"
#include "features/osago/domain/osago_automobile_model_cubit.h"
#include "features/osago/domain/osago_car_model_cubit.h"
#include "features/osago/domain/osago_category_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_insured_cubit.h"
#include "features/osago/domain/osago_owner_cubit.h"
#include "features/osago/domain/osago_purpose_use_vehicle_cubit.h"
#include "features/osago/domain/osago_vehicle_cubit.h"
#include "features/osago/domain/osago_vehicle_information_cubit.h"
#include "features/osago/domain/osago_driver_cubit.h"
#include "features/osago/presentation/osago_address_view_model.h"
#include "features/osago/presentation/osago_citizenship_view_model.h"
#include "features/osago/presentation/confirmation/osago_confirmation_of_purchase_controller.h"
#include "features/osago/presentation/drivers/osago_driver_detail_form.h"
#include "features/osago/presentation/drivers/osago_drivers_step.h"
#include "features/osago/presentation/photos/osago_attach_photo_controller.h"
#include "features/osago/presentation/osago_insured_form.h"
#include "features/osago/presentation/osago_owner_form.h"
#include "features/osago/presentation/policy_period/osago_policy_parameters_form.h"
#include "features/osago/presentation/timeline/osago_timeline_view_model.h"
#include "features/osago/presentation/vehicle/osago_automobile_model_view_model.h"
#include "features/osago/presentation/vehicle/osago_car_model_view_model.h"
#include "features/osago/presentation/vehicle/osago_purpose_using_vehicle_view_model.h"
#include "features/osago/presentation/vehicle/osago_vehicle_category_view_model.h"
#include "features/osago/presentation/vehicle/osago_vehicle_properties_form.h"
#include "features/osago/presentation/vehicle/osago_year_of_issue_view_model.h"
#include "features/osago/presentation/vehicle_information/osago_vehicle_information_form.h"
#include "features/scan_document/data/scan_photo_store.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "features/data_from_api/domain/document_links.h"

#include <QPointer>

namespace OSAGOFlowScreens {
namespace {
Clock* g_clock = nullptr;
Clock& clock() { return g_clock ? *g_clock : Clock::system(); }

// Joins the flow's QML resource folder with a relative path, so "vehicle/OSAGOCarModelScreen.qml"
// becomes that folder's vehicle/OSAGOCarModelScreen.qml URL; the path is read as Latin-1, so only
// plain ASCII names fit.
QUrl screen(const char* path) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/osago/presentation/") + QString::fromLatin1(path));
}

// Builders push and pop on the nearest stack router, not on the context's router itself; with none
// above the page the build throws, naming the route, and no page is made.
StackRouter& stackOf(PageBuildContext& ctx) {
    StackRouter* router = ctx.router.nearestStackRouter();
    if (!router) throw NavigationError(NavigationError::Kind::wrongArguments, ctx.route.routeName());
    return *router;
}

// The chain's holder handed to a later step, made visible in its scope; gone or closed: the page
// cannot be built.
OSAGOVehicleCubit& vehicleOf(PageBuildContext& ctx, const HolderRef<OSAGOVehicleCubit>& ref) {
    // A null holder and a closed one are both refused, with the argument's name in the error, so a
    // later step never works on a holder whose category page has gone.
    OSAGOVehicleCubit* vehicle = ref.get();
    if (!vehicle || vehicle->isClosed())
        throw NavigationError(NavigationError::Kind::pageBuildFailed, ctx.route.routeName(),
                              QStringLiteral("osagoVehicleCubit"));
    ctx.scope.provide(vehicle);
    return *vehicle;
}

// Closes a picker page once its caller took the pick: after the code that asked for it has run,
// since the page's scope (the asking view model with it) goes with the page.
std::function<void()> closerOf(PageBuildContext& ctx) {
    // Both are weak pointers: a closer called after the page or the router was destroyed does
    // nothing instead of touching freed objects.
    QPointer<RoutePage> page(&ctx.page);
    QPointer<StackRouter> router(&stackOf(ctx));
    return [page, router] {
        if (!router) return;
        // Queued on the router, the removal runs only after the current call chain (the caller's
        // callback and the view model that made it) has returned.
        QMetaObject::invokeMethod(
            router.data(),
            [page, router] {
                if (!page || !router) return;
                // The picker may no longer be on top when the queued call runs; then it is found
                // by address and removed from the middle of the stack.
                if (router->topPage() == page.data()) router->popTop();
                else router->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
            },
            Qt::QueuedConnection);
    };
}

// The scanner of a person step, living as long as its page.
ScanDocumentCubit* scannerOf(PageBuildContext& ctx) {
    // Each call makes a new scanner with its own photo store, owned by the page's scope; the clock
    // is read now, so a clock set later does not reach it.
    return ctx.scope.create<ScanDocumentCubit>(locator().get<ScanDocumentRepository>(), clock(),
                                               std::make_shared<ScanPhotoStore>());
}

// QML reads the logic object under the key "viewModel"; the forms, steps and controllers below use
// their own keys, which must match the names their QML pages expect.
QVariantMap viewModel(QObject* model) { return QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(model)}}; }
} // namespace

// Only pages built after this call see the new clock; objects already made keep the one they were
// given.
void setClock(Clock* c) { g_clock = c; }

// The chain's holder is made here, in this page's scope, and seeded from the current draft's
// vehicle part; the later vehicle pages get it through their HolderRef argument.
ScreenBinding vehicleCategory() {
    return {screen("vehicle/OSAGOVehicleCategoryScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<OSAGOVehicleCategoryRouteArgs>().isDraft;
                auto& drafts = locator().ref<OSAGODraftCubit>();
                auto* vehicle = ctx.scope.create<OSAGOVehicleCubit>(isDraft);
                vehicle->initState(drafts.getCurrentDraftItem().osagoVehicleState);
                auto* categories = ctx.scope.create<OSAGOCategoryCubit>(locator().get<OSAGORepository>());
                auto* model = new OSAGOVehicleCategoryViewModel(*vehicle, *categories, drafts, stackOf(ctx), &ctx.scope);
                // Loading starts while the page is built, so the category request is already
                // running when QML first binds.
                model->load();
                return viewModel(model);
            }};
}

ScreenBinding carModel() {
    return {screen("vehicle/OSAGOCarModelScreen.qml"), [](PageBuildContext& ctx) {
                OSAGOVehicleCubit& vehicle = vehicleOf(ctx, ctx.args<OSAGOCarModelRouteArgs>().osagoVehicleCubit);
                // Each opening gets its own makes holder in the page's scope; it goes with the
                // page, unlike the shared vehicle holder.
                auto* makes = ctx.scope.create<OSAGOCarModelCubit>(locator().get<OSAGORepository>());
                auto* model = new OSAGOCarModelViewModel(vehicle, *makes, locator().ref<OSAGODraftCubit>(), stackOf(ctx),
                                                         &ctx.scope);
                model->load();
                return viewModel(model);
            }};
}

ScreenBinding automobileModel() {
    return {screen("vehicle/OSAGOAutomobileModelScreen.qml"), [](PageBuildContext& ctx) {
                OSAGOVehicleCubit& vehicle =
                    vehicleOf(ctx, ctx.args<OSAGOAutomobileModelRouteArgs>().osagoVehicleCubit);
                // As with the makes: a models holder per page, loaded at build time.
                auto* models = ctx.scope.create<OSAGOAutomobileModelCubit>(locator().get<OSAGORepository>());
                auto* model = new OSAGOAutomobileModelViewModel(vehicle, *models, locator().ref<OSAGODraftCubit>(),
                                                                stackOf(ctx), &ctx.scope);
                model->load();
                return viewModel(model);
            }};
}

ScreenBinding yearOfIssue() {
    return {screen("vehicle/OSAGOYearOfIssueScreen.qml"), [](PageBuildContext& ctx) {
                OSAGOVehicleCubit& vehicle = vehicleOf(ctx, ctx.args<OSAGOYearOfIssueRouteArgs>().osagoVehicleCubit);
                // The year list is built from the clock's "today", so tests on virtual time see a
                // fixed range of years.
                return viewModel(new OSAGOYearOfIssueViewModel(vehicle, locator().ref<OSAGODraftCubit>(), stackOf(ctx),
                                                               clock(), &ctx.scope));
            }};
}

ScreenBinding vehicleProperties() {
    return {screen("vehicle/OSAGOVehiclePropertiesScreen.qml"), [](PageBuildContext& ctx) {
                OSAGOVehicleCubit& vehicle =
                    vehicleOf(ctx, ctx.args<OSAGOVehiclePropertiesRouteArgs>().osagoVehicleCubit);
                // No list to load here: the form works directly on the vehicle holder and the
                // draft.
                return viewModel(new OSAGOVehiclePropertiesForm(vehicle, locator().ref<OSAGODraftCubit>(), stackOf(ctx),
                                                                &ctx.scope));
            }};
}

ScreenBinding purposeUsingVehicle() {
    return {screen("vehicle/OSAGOPurposeUsingVehicleScreen.qml"), [](PageBuildContext& ctx) {
                OSAGOVehicleCubit& vehicle =
                    vehicleOf(ctx, ctx.args<OSAGOPurposeUsingVehicleRouteArgs>().osagoVehicleCubit);
                // A purposes holder per page, loaded at build, beside the shared vehicle holder.
                auto* purposes = ctx.scope.create<OSAGOPurposeUseVehicleCubit>(locator().get<OSAGORepository>());
                auto* model = new OSAGOPurposeUsingVehicleViewModel(vehicle, *purposes, locator().ref<OSAGODraftCubit>(),
                                                                    stackOf(ctx), &ctx.scope);
                model->load();
                return viewModel(model);
            }};
}

ScreenBinding vehicleInformation() {
    return {screen("vehicle_information/OSAGOVehicleInformationScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<OSAGOVehicleInformationRouteArgs>().isDraft;
                auto& drafts = locator().ref<OSAGODraftCubit>();
                // Unlike the vehicle chain, this holder comes from the locator and is app-wide, so
                // it outlives the page; the seeding below is what resets it.
                auto& holder = locator().ref<OSAGOVehicleInformationCubit>();
                // Every opening shows the draft's copy, whatever the working copy held.
                holder.initState(drafts.getCurrentDraftItem().osagoVehicleInformationState);
                auto* form = new OSAGOVehicleInformationForm(holder, drafts, stackOf(ctx), isDraft, clock(), &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), QVariant::fromValue(form)}};
            }};
}

ScreenBinding timeline() {
    return {screen("timeline/OSAGOTimelineScreen.qml"), [](PageBuildContext& ctx) {
                // The index from the route arguments is handed to the view model unchanged.
                const int index = ctx.args<OSAGOTimelineRouteArgs>().index;
                auto* model = new OSAGOTimelineViewModel(locator().ref<OSAGODraftCubit>(), stackOf(ctx), index,
                                                         locator().ref<DocumentLinks>(), clock(), &ctx.scope);
                // The page is handed over before open() runs, so the page is already set when
                // open() starts.
                model->setPage(&ctx.page);
                model->open();
                return QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(model)}};
            }};
}

ScreenBinding policyParameters() {
    return {screen("policy_period/OSAGOPolicyParametersScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<OSAGOPolicyParametersRouteArgs>().isDraft;
                // The policy form also gets the app's secure storage and the clock.
                auto* form = new OSAGOPolicyParametersForm(locator().ref<OSAGODraftCubit>(), stackOf(ctx),
                                                           locator().ref<IAppSecureStorage>(), isDraft, clock(),
                                                           &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), QVariant::fromValue(form)}};
            }};
}

ScreenBinding attachPhoto() {
    return {screen("photos/OSAGOAttachPhotoScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<OSAGOAttachPhotoRouteArgs>();
                auto* controller = new OSAGOAttachPhotoController(locator().ref<OSAGOAttachDocumentCubit>(),
                                                                  locator().ref<OSAGODraftCubit>(), stackOf(ctx),
                                                                  args.isDraft, &ctx.scope);
                // A route without a draft entity opens the controller on a default-built draft.
                const auto& draft = args.osagoDraftEntity.get();
                controller->open(draft ? *draft : OSAGODraftEntity{});
                return QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(controller)}};
            }};
}

ScreenBinding confirmationOfPurchase() {
    return {screen("confirmation/OSAGOConfirmationOfPurchaseScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<OSAGOConfirmationOfPurchaseRouteArgs>();
                QPointer<RoutePage> page(&ctx.page);
                // Here the context's own router is cast, not the nearest stack router; when it is
                // not a StackRouter the pointer is null and the close below does nothing.
                QPointer<StackRouter> router(qobject_cast<StackRouter*>(&ctx.router));
                // Unlike closerOf, this close removes the page at once, in the caller's own call,
                // and always by address.
                auto close = [page, router] {
                    if (page && router) router->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
                };
                // The draft holder and the tap callback come from the route arguments, not the
                // locator.
                auto* controller = new OSAGOConfirmationOfPurchaseController(args.osagoDraftCubit.get().get(),
                                                                             args.onTap.get(), close, &ctx.scope);
                return QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(controller)}};
            }};
}

ScreenBinding drivers() {
    return {screen("drivers/OSAGODriversScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<OSAGODriversRouteArgs>().isDraft;
                auto& drafts = locator().ref<OSAGODraftCubit>();
                // The list's holder lives in this page's scope, seeded from the draft's drivers
                // part; the driver detail page receives it through its argument.
                auto* holder = ctx.scope.create<OSAGODriverCubit>();
                holder->initState(drafts.getCurrentDraftItem().osagoDriverState);
                auto* step = new OSAGODriversStep(*holder, drafts, stackOf(ctx), isDraft, &ctx.scope);
                return QVariantMap{{QStringLiteral("step"), QVariant::fromValue(step)}};
            }};
}

ScreenBinding driverDetail() {
    return {screen("drivers/OSAGODriverDetailScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<OSAGODriverDetailRouteArgs>();
                auto& drafts = locator().ref<OSAGODraftCubit>();
                // A handed holder may be null or closed by now; the branches below tell these
                // cases apart from the timeline case.
                OSAGODriverCubit* holder = args.osagoDriverCubit.get();
                // Only the timeline hands over no list holder. A list whose holder has gone since
                // is no timeline: a fresh one-driver list would be saved over the draft's drivers.
                const bool fromTimeline = !args.osagoDriverCubit.handed();
                if (fromTimeline) {
                    holder = ctx.scope.create<OSAGODriverCubit>();
                    // The driver part handed over is copied into the fresh holder; without one the
                    // holder starts from an empty state.
                    holder->initState(args.osagoDriverState ? std::optional(*args.osagoDriverState) : std::nullopt);
                } else if (!holder || holder->isClosed()) {
                    throw NavigationError(NavigationError::Kind::pageBuildFailed, ctx.route.routeName(),
                                          QStringLiteral("osagoDriverCubit"));
                } else {
                    // The list's holder is made visible in this page's scope, as vehicleOf does
                    // for the vehicle holder.
                    ctx.scope.provide(holder);
                }
                auto* scan = scannerOf(ctx);
                OSAGODriverDetailForm::Opening opening{args.index, args.countDrivers.get(), args.isDraft, fromTimeline};
                // The same scanner goes both to the form and to QML as "scanCubit", so the page
                // and the form work on the same scan.
                auto* form = new OSAGODriverDetailForm(*holder, drafts, stackOf(ctx), &ctx.page, scan, opening, clock(),
                                                       &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), QVariant::fromValue(form)},
                                   {QStringLiteral("scanCubit"), QVariant::fromValue(scan)}};
            }};
}

ScreenBinding insured() {
    return {screen("persons/OSAGOInsuredScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<OSAGOInsuredRouteArgs>().isDraft;
                auto& drafts = locator().ref<OSAGODraftCubit>();
                auto* holder = ctx.scope.create<OSAGOInsuredCubit>();
                holder->initState(drafts.getCurrentDraftItem().osagoInsuredState);
                // The logged-in user is read once, at build; nobody logged in gives an empty
                // optional and the form falls back to empty texts.
                auto* form = new OSAGOInsuredForm(*holder, drafts, &stackOf(ctx), isDraft,
                                                  locator().ref<AuthGlobalCubit>().user(), clock(), &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), QVariant::fromValue(form)},
                                   {QStringLiteral("scanCubit"), QVariant::fromValue(scannerOf(ctx))}};
            }};
}

ScreenBinding owner() {
    return {screen("persons/OSAGOOwnerScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<OSAGOOwnerRouteArgs>().isDraft;
                auto& drafts = locator().ref<OSAGODraftCubit>();
                auto* holder = ctx.scope.create<OSAGOOwnerCubit>();
                holder->initState(drafts.getCurrentDraftItem().osagoOwnerState);
                // The owner's form gets no user: its fields come from the owner holder alone.
                auto* form = new OSAGOOwnerForm(*holder, drafts, &stackOf(ctx), isDraft, clock(), &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), QVariant::fromValue(form)},
                                   {QStringLiteral("scanCubit"), QVariant::fromValue(scannerOf(ctx))}};
            }};
}

ScreenBinding address() {
    return {screen("address/OSAGOAddressScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<OSAGOAddressRouteArgs>();
                // Each picker page gets its own address holder; the address controller and the tap
                // callback come from the form that opened it.
                auto* cubit = ctx.scope.create<OSAGOAddressCubit>(locator().get<OSAGORepository>());
                auto* model = new OSAGOAddressViewModel(*cubit, args.addressController.get(), args.onTap.get(),
                                                        closerOf(ctx), &ctx.scope);
                model->open();
                return viewModel(model);
            }};
}

ScreenBinding citizenship() {
    return {screen("address/OSAGOCitizenshipScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<OSAGOCitizenshipRouteArgs>();
                // The citizenship picker reuses the address holder type for its country list, one
                // holder per page.
                auto* cubit = ctx.scope.create<OSAGOAddressCubit>(locator().get<OSAGORepository>());
                auto* model = new OSAGOCitizenshipViewModel(*cubit, args.citizenshipController.get(), args.onTap.get(),
                                                            closerOf(ctx), &ctx.scope);
                model->open();
                return viewModel(model);
            }};
}

// An empty builder: the error page gets no logic object and no properties.
ScreenBinding error() { return {screen("widgets/OSAGOErrorScreen.qml"), {}}; }
} // namespace OSAGOFlowScreens
