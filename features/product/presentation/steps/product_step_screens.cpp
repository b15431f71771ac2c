// Page builders of the travel product's form steps.
#include "features/product/presentation/steps/product_step_screens.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "features/product/product_routes.h"
#include "foundation/routing/navigation_error.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "foundation/di/service_locator.h"
#include "features/product/domain/product_country_selection_cubit.h"
#include "features/product/domain/product_insurance_program_cubit.h"
#include "features/product/domain/product_insured_cubit.h"
#include "features/product/domain/product_number_and_age_of_lampoon_cubit.h"
#include "features/product/domain/product_program_insured_cubit.h"
#include "features/product/domain/product_sum_insured_cubit.h"
#include "features/product/domain/product_travelers_cubit.h"
#include "features/product/presentation/product_screens.h"
#include "features/product/presentation/steps/product_purpose_of_the_trip_form.h"
#include "features/product/presentation/steps/product_step_page.h"
#include "features/product/presentation/steps/product_travel_dates_form.h"
#include "features/product/presentation/steps/product_traveler_form.h"

namespace ProductStepScreens {
namespace {
// Resolves a step's QML file name inside the steps folder of the resource tree. The name is read
// as Latin-1, so it must be plain ASCII.
QUrl screen(const char* file) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/product/presentation/steps/") + QString::fromLatin1(file));
}

// This is the one draft holder from the service locator. Each builder reads the current draft
// through it when the page is built, not when the binding is made.
ProductDraftCubit& drafts() { return locator().ref<ProductDraftCubit>(); }

// The step's save object leaves through the nearest stack router of the page's context, using the
// route's isDraft flag.
ProductStepSave saveOf(PageBuildContext& ctx, bool isDraft) {
    return ProductStepSave(drafts(), ctx.router.nearestStackRouter(), isDraft);
}

// A failed load shows its banner once.
template <class Cubit>
void bannerOnFailure(Cubit* cubit, QObject* scope) {
    // The connection lives in the page's scope, so it ends with the page. Each loadFailed message
    // is shown as it came, without going through translate.
    QObject::connect(cubit, &Cubit::loadFailed, scope,
                     [](const QString& message) { OverlayService::instance().showError(message); });
}

// The screens' common properties are the holder, its button object and the draft holder. The
// dates, purpose and traveller steps pass a form instead and build their own map.
QVariantMap props(QObject* cubit, QObject* page) {
    return {{QStringLiteral("cubit"), QVariant::fromValue(cubit)},
            {QStringLiteral("page"), QVariant::fromValue(page)},
            {QStringLiteral("drafts"), QVariant::fromValue(&drafts())}};
}
} // namespace

ScreenBinding countrySelection() {
    return {screen("ProductCountrySelectionScreen.qml"), [](PageBuildContext& ctx) {
                // The flag comes from the route's own arguments. When it is true, the button goes
                // back instead of on.
                const bool isDraft = ctx.args<ProductCountrySelectionRouteArgs>().isDraft;
                // The holder is owned by the page scope. It starts from the current draft's
                // country state, or a default one when the draft has none.
                auto* cubit = ctx.scope.create<ProductCountrySelectionCubit>(
                    locator().get<ProductRepository>(),
                    drafts().currentDraft().productCountrySelectionState.value_or(ProductCountrySelectionState{}));
                bannerOnFailure(cubit, &ctx.scope);
                auto* page = ProductStepPage::countries(*cubit, saveOf(ctx, isDraft), &ctx.scope);
                // Loading starts only after the banner connection and the button exist, so a
                // failure of this first load still reaches the banner.
                cubit->retry();
                return props(cubit, page);
            }};
}

ScreenBinding travelDates() {
    return {screen("ProductTravelDatesScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<ProductTravelDatesRouteArgs>().isDraft;
                const ProductDraftEntity& draft = drafts().currentDraft();
                auto* cubit = ctx.scope.create<ProductTravelDatesCubit>(
                    draft.productTravelDatesState.value_or(ProductTravelDatesState{}));
                // The form reads the draft's inRussia once, at build time, and checks dates
                // against the app clock.
                auto* form = new ProductTravelDatesForm(*cubit, saveOf(ctx, isDraft), draft.inRussia, ProductScreens::appClock(),
                                                        &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), QVariant::fromValue(form)},
                                   {QStringLiteral("drafts"), QVariant::fromValue(&drafts())}};
            }};
}

ScreenBinding purposeOfTheTrip() {
    return {screen("ProductPurposeOfTheTripScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<ProductPurposeOfTheTripRouteArgs>().isDraft;
                auto* cubit = ctx.scope.create<ProductPurposeOfTheTripCubit>(
                    drafts().currentDraft().productPurposeOfTheTripState.value_or(ProductPurposeOfTheTripState{}));
                // loadProfessions is called on every build of this page, and its result goes to
                // the form.
                auto* form = new ProductPurposeOfTheTripForm(*cubit, saveOf(ctx, isDraft),
                                                             ProductPurposeOfTheTripForm::loadProfessions(), &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), QVariant::fromValue(form)},
                                   {QStringLiteral("drafts"), QVariant::fromValue(&drafts())}};
            }};
}

ScreenBinding sumInsured() {
    return {screen("ProductSumInsuredScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<ProductSumInsuredRouteArgs>().isDraft;
                const ProductDraftEntity& draft = drafts().currentDraft();
                auto* cubit = ctx.scope.create<ProductSumInsuredCubit>(
                    locator().get<ProductRepository>(),
                    draft.productSumInsuredState.value_or(ProductSumInsuredState{UnionInitial{}}));
                bannerOnFailure(cubit, &ctx.scope);
                auto* page = ProductStepPage::sumInsured(*cubit, saveOf(ctx, isDraft), &ctx.scope);
                // The CIS flag is false while no country step state exists, and otherwise it is
                // the stored flag. The flag and inRussia are passed to the fetch of the sums.
                const bool cis = draft.productCountrySelectionState
                    && draft.productCountrySelectionState->atLeastOneCountryIsPartOfTheCis;
                // The returned task is handed to detach, so the builder returns the properties
                // without waiting for it.
                detach(cubit->getSumsInsured(cis, draft.inRussia));
                return props(cubit, page);
            }};
}

ScreenBinding insuranceProgram() {
    return {screen("ProductInsuranceProgramScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<ProductInsuranceProgramRouteArgs>().isDraft;
                auto* cubit = ctx.scope.create<ProductInsuranceProgramCubit>(
                    locator().get<ProductRepository>(),
                    drafts().currentDraft().productInsuranceProgramState.value_or(
                        ProductInsuranceProgramState{UnionInitial{}}));
                bannerOnFailure(cubit, &ctx.scope);
                auto* page = ProductStepPage::program(*cubit, saveOf(ctx, isDraft), &ctx.scope);
                // Same pattern as the sums: the load is detached after the banner and the button
                // are wired.
                detach(cubit->getPrograms());
                return props(cubit, page);
            }};
}

ScreenBinding numberAndAgeOfLampoon() {
    return {screen("ProductNumberAndAgeOfLampoonScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<ProductNumberAndAgeOfLampoonRouteArgs>().isDraft;
                auto* cubit = ctx.scope.create<ProductNumberAndAgeOfLampoonCubit>(
                    drafts().currentDraft().productNumberAndAgeOfLampoonState.value_or(
                        ProductNumberAndAgeOfLampoonState{}));
                // This step starts no load. It works from the draft's saved state alone and gets
                // the app clock.
                auto* page = ProductStepPage::ages(*cubit, saveOf(ctx, isDraft), &ctx.scope, ProductScreens::appClock());
                return props(cubit, page);
            }};
}

ScreenBinding programs() {
    return {screen("ProductProgramsScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<ProductProgramsRouteArgs>().isDraft;
                const ProductDraftEntity& draft = drafts().currentDraft();
                // The currency sign comes from the sum step. It stays empty unless the draft holds
                // a sum state in its data case; for example, a sum state still in its initial case
                // leaves the sign empty.
                QString sign;
                if (const auto* sum = draft.productSumInsuredState ? unionCase<ProductSumInsuredData>(*draft.productSumInsuredState)
                                                                   : nullptr)
                    sign = sum->currencyUnicode;
                auto* cubit = ctx.scope.create<ProductProgramInsuredCubit>(
                    locator().get<ProductRepository>(),
                    draft.productProgramInsuredState.value_or(ProductProgramInsuredState{UnionInitial{}}), sign);
                bannerOnFailure(cubit, &ctx.scope);
                auto* page = ProductStepPage::risks(*cubit, saveOf(ctx, isDraft), &ctx.scope);
                // Fetched with the draft's inRussia, after the banner is connected.
                detach(cubit->fetchProgramsInsured(draft.inRussia));
                return props(cubit, page);
            }};
}

ScreenBinding travelers() {
    return {screen("ProductTravelersScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<ProductTravelersRouteArgs>();
                const ProductDraftEntity& draft = drafts().currentDraft();
                // The ages step's insureds list goes to the travellers holder with the saved
                // travellers state. The list is empty when that step has no state yet.
                const QStringList dates = draft.productNumberAndAgeOfLampoonState
                    ? draft.productNumberAndAgeOfLampoonState->insureds
                    : QStringList();
                auto* cubit = ctx.scope.create<ProductTravelersCubit>(draft.productTravelersState, dates);
                // The route arguments wrap the policyholder holder twice. A null pointer is passed
                // on as it is, and the travellers button accepts null.
                ProductInsuredCubit* insured = args.productInsuredCubit.get().get();
                auto* page = ProductStepPage::travelers(*cubit, saveOf(ctx, args.isDraft.get()), &ctx.scope, insured);
                QVariantMap p = props(cubit, page);
                // The screen also receives the policyholder holder, which may be null.
                p.insert(QStringLiteral("insured"), QVariant::fromValue(insured));
                return p;
            }};
}

ScreenBinding traveler() {
    return {screen("ProductTravelerScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<ProductTravelerRouteArgs>();
                // The traveller screen needs the list's holder from the route. Without it, the
                // route fails with a wrong-arguments error naming the route, and no form is built.
                ProductTravelersCubit* cubit = args.productTravelersCubit.get().get();
                if (!cubit) throw NavigationError(NavigationError::Kind::wrongArguments, ctx.route.routeName());
                // A missing policyholder state becomes a default one. A missing traveller leaves
                // the optional empty.
                const auto& policyholder = args.productInsuredState.get();
                std::optional<ProductTravelerEntity> traveler;
                if (args.traveler) traveler = *args.traveler;
                // This form gets the nearest stack router directly rather than a ProductStepSave.
                auto* form = new ProductTravelerForm(*cubit, policyholder ? *policyholder : ProductInsuredState{},
                                                     traveler, args.index, args.showSwitch,
                                                     drafts().currentDraft().inRussia,
                                                     ctx.router.nearestStackRouter(), ProductScreens::appClock(), &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), QVariant::fromValue(form)},
                                   {QStringLiteral("drafts"), QVariant::fromValue(&drafts())}};
            }};
}
} // namespace ProductStepScreens
