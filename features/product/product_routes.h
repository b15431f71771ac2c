/*
 * Declares the purchase's route argument structs and the route types the routing macros build from
 * them. The steps from countries to insured carry only an optional key and an isDraft flag and get
 * default arguments, so they can be pushed bare. The price, confirmation, address, travelers and
 * traveler routes are declared with arguments and have Required fields. The argument-type
 * declarations at the top let these routes hand this feature's holders and entities from one page
 * to the next.
 */
#pragma once
// The routes of the travel purchase and their arguments. The names are what the app links and tests use:
// keep each exactly as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"
#include "foundation/presentation/widgets/text_controller.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Types of this feature that its routes hand from one page to the next.
MARLEVO_ROUTE_ARG_TYPE(class, ProductInsuredCubit)
MARLEVO_ROUTE_ARG_TYPE(class, ProductTravelersCubit)
MARLEVO_ROUTE_ARG_TYPE(struct, ProductAddressEntity)
MARLEVO_ROUTE_ARG_TYPE(struct, ProductInsuredState)
MARLEVO_ROUTE_ARG_TYPE(struct, ProductTravelerEntity)

struct ProductCountrySelectionRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(ProductCountrySelectionRouteArgs, (key, isDraft))

struct ProductTravelDatesRouteArgs {
    std::optional<QString> key;
    // The countries guard redirects here with isDraft set to false, the same value as the default.
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(ProductTravelDatesRouteArgs, (key, isDraft))

struct ProductPurposeOfTheTripRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(ProductPurposeOfTheTripRouteArgs, (key, isDraft))

struct ProductSumInsuredRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(ProductSumInsuredRouteArgs, (key, isDraft))

struct ProductInsuranceProgramRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(ProductInsuranceProgramRouteArgs, (key, isDraft))

struct ProductNumberAndAgeOfLampoonRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(ProductNumberAndAgeOfLampoonRouteArgs, (key, isDraft))

struct ProductProgramsRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(ProductProgramsRouteArgs, (key, isDraft))

struct ProductInsuredRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(ProductInsuredRouteArgs, (key, isDraft))

struct ProductPreliminaryPriceRouteArgs {
    std::optional<QString> key;
    // Unlike the draft steps, these routes take their id in a Required field and are declared
    // WITH_ARGS, not WITH_DEFAULT_ARGS.
    Required<QString> id;
};
MARLEVO_ROUTE_ARGS(ProductPreliminaryPriceRouteArgs, (key, id))

struct ProductConfirmationOfPurchaseRouteArgs {
    std::optional<QString> key;
    Required<QString> id;
};
MARLEVO_ROUTE_ARGS(ProductConfirmationOfPurchaseRouteArgs, (key, id))

struct ProductEnteringAnAddressRouteArgs {
    std::optional<QString> key;
    // Held as a QPointer, so the page sees null if the controller is destroyed first.
    // onAddressSelected is a plain std::function and may be left empty.
    Required<QPointer<TextController>> addressController;
    std::function<void(const ProductAddressEntity&)> onAddressSelected;
};
MARLEVO_ROUTE_ARGS(ProductEnteringAnAddressRouteArgs, (key, addressController, onAddressSelected))

struct ProductTravelersRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<ProductInsuredCubit>> productInsuredCubit;
    // Here isDraft is Required, unlike the draft steps where it defaults to false.
    Required<bool> isDraft;
};
MARLEVO_ROUTE_ARGS(ProductTravelersRouteArgs, (key, productInsuredCubit, isDraft))

struct ProductTravelerRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<ProductTravelersCubit>> productTravelersCubit;
    Required<std::shared_ptr<const ProductInsuredState>> productInsuredState;
    // traveler and index have no Required wrapper and may be left empty. showSwitch defaults to
    // true.
    std::shared_ptr<const ProductTravelerEntity> traveler;
    std::optional<int> index;
    bool showSwitch = true;
};
MARLEVO_ROUTE_ARGS(ProductTravelerRouteArgs, (key, productTravelersCubit, productInsuredState, traveler, index, showSwitch))

MARLEVO_ROUTE(ProductApplicationProcessRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(ProductCountrySelectionRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(ProductTravelDatesRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(ProductPurposeOfTheTripRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(ProductSumInsuredRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(ProductInsuranceProgramRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(ProductNumberAndAgeOfLampoonRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(ProductProgramsRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(ProductInsuredRoute)
MARLEVO_ROUTE_WITH_ARGS(ProductPreliminaryPriceRoute)
MARLEVO_ROUTE_WITH_ARGS(ProductConfirmationOfPurchaseRoute)
MARLEVO_ROUTE_WITH_ARGS(ProductEnteringAnAddressRoute)
MARLEVO_ROUTE_WITH_ARGS(ProductTravelersRoute)
MARLEVO_ROUTE_WITH_ARGS(ProductTravelerRoute)
