/*
 * Declares the argument structs of the OSAGO routes and then the routes themselves. Each struct
 * lists its fields to MARLEVO_ROUTE_ARGS in declaration order. The routes declared with
 * MARLEVO_ROUTE_WITH_DEFAULT_ARGS are exactly those whose structs have no Required field, only an
 * optional key and an isDraft that defaults to false; every route declared with
 * MARLEVO_ROUTE_WITH_ARGS has at least one Required field, and OSAGOErrorRoute has no arguments at
 * all. Holders are passed between pages as HolderRef and read-only states as shared_ptr to const.
 */
#pragma once
// The routes of the OSAGO purchase and their arguments. The names are what the app links and tests use:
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
MARLEVO_ROUTE_ARG_TYPE(class, OSAGODriverCubit)
MARLEVO_ROUTE_ARG_TYPE(class, OSAGODraftCubit)
MARLEVO_ROUTE_ARG_TYPE(class, OSAGOVehicleCubit)
MARLEVO_ROUTE_ARG_TYPE(class, OSAGOAddressCubit)
MARLEVO_ROUTE_ARG_TYPE(struct, OSAGODriverState)
MARLEVO_ROUTE_ARG_TYPE(struct, OSAGODraftEntity)

struct OSAGODriversRouteArgs {
    std::optional<QString> key;
    // The driver form opens this list with true when it was reached from the timeline, so that the
    // list's own save leads back to the timeline.
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(OSAGODriversRouteArgs, (key, isDraft))

struct OSAGOInsuredRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(OSAGOInsuredRouteArgs, (key, isDraft))

struct OSAGOOwnerRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(OSAGOOwnerRouteArgs, (key, isDraft))

struct OSAGOPolicyParametersRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(OSAGOPolicyParametersRouteArgs, (key, isDraft))

struct OSAGOVehicleCategoryRouteArgs {
    std::optional<QString> key;
    // The buy sheet opens this step with false, right after it appends a new empty draft and makes
    // it current.
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(OSAGOVehicleCategoryRouteArgs, (key, isDraft))

struct OSAGOVehicleInformationRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(OSAGOVehicleInformationRouteArgs, (key, isDraft))

struct OSAGOTimelineRouteArgs {
    std::optional<QString> key;
    // There is no default, so the route cannot be built without a draft position; the card tap
    // pushes this route by name with an "index" argument.
    Required<int> index;
};
MARLEVO_ROUTE_ARGS(OSAGOTimelineRouteArgs, (key, index))

struct OSAGODriverDetailRouteArgs {
    std::optional<QString> key;
    std::optional<int> index;
    Required<int> countDrivers;
    HolderRef<OSAGODriverCubit> osagoDriverCubit;
    // Shared as const, so the detail page can read this driver state but cannot change it through
    // this pointer.
    std::shared_ptr<const OSAGODriverState> osagoDriverState;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(OSAGODriverDetailRouteArgs, (key, index, countDrivers, osagoDriverCubit, osagoDriverState, isDraft))

struct OSAGOAttachPhotoRouteArgs {
    std::optional<QString> key;
    // Both the draft and the draft flag must be given; neither has a default.
    Required<std::shared_ptr<const OSAGODraftEntity>> osagoDraftEntity;
    Required<bool> isDraft;
};
MARLEVO_ROUTE_ARGS(OSAGOAttachPhotoRouteArgs, (key, osagoDraftEntity, isDraft))

struct OSAGOConfirmationOfPurchaseRouteArgs {
    std::optional<QString> key;
    // Required, so the confirmation page is always handed the draft holder it should write the
    // code into.
    Required<HolderRef<OSAGODraftCubit>> osagoDraftCubit;
    Required<std::function<void()>> onTap;
};
MARLEVO_ROUTE_ARGS(OSAGOConfirmationOfPurchaseRouteArgs, (key, osagoDraftCubit, onTap))

struct OSAGOCarModelRouteArgs {
    std::optional<QString> key;
    // Each vehicle sub-step in this group receives the same vehicle holder, so a pick made on one
    // page is visible on the page that opened it.
    Required<HolderRef<OSAGOVehicleCubit>> osagoVehicleCubit;
};
MARLEVO_ROUTE_ARGS(OSAGOCarModelRouteArgs, (key, osagoVehicleCubit))

struct OSAGOAutomobileModelRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<OSAGOVehicleCubit>> osagoVehicleCubit;
};
MARLEVO_ROUTE_ARGS(OSAGOAutomobileModelRouteArgs, (key, osagoVehicleCubit))

struct OSAGOYearOfIssueRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<OSAGOVehicleCubit>> osagoVehicleCubit;
};
MARLEVO_ROUTE_ARGS(OSAGOYearOfIssueRouteArgs, (key, osagoVehicleCubit))

struct OSAGOVehiclePropertiesRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<OSAGOVehicleCubit>> osagoVehicleCubit;
};
MARLEVO_ROUTE_ARGS(OSAGOVehiclePropertiesRouteArgs, (key, osagoVehicleCubit))

struct OSAGOPurposeUsingVehicleRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<OSAGOVehicleCubit>> osagoVehicleCubit;
};
MARLEVO_ROUTE_ARGS(OSAGOPurposeUsingVehicleRouteArgs, (key, osagoVehicleCubit))

struct OSAGOAddressRouteArgs {
    std::optional<QString> key;
    // A QPointer becomes null if the text controller is destroyed while the picker is open, so the
    // write-back can check it first.
    Required<QPointer<TextController>> addressController;
    // Whether the pick was taken; only then is the caller's field written.
    Required<std::function<bool(OSAGOAddressCubit&)>> onTap;
};
MARLEVO_ROUTE_ARGS(OSAGOAddressRouteArgs, (key, addressController, onTap))

struct OSAGOCitizenshipRouteArgs {
    std::optional<QString> key;
    Required<QPointer<TextController>> citizenshipController;
    // Follows the same rule as the address route: the bool result decides whether the caller's
    // field is written.
    Required<std::function<bool(OSAGOAddressCubit&)>> onTap;
};
MARLEVO_ROUTE_ARGS(OSAGOCitizenshipRouteArgs, (key, citizenshipController, onTap))

MARLEVO_ROUTE(OSAGOErrorRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(OSAGODriversRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(OSAGOInsuredRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(OSAGOOwnerRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(OSAGOPolicyParametersRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(OSAGOVehicleCategoryRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(OSAGOVehicleInformationRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGOTimelineRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGODriverDetailRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGOAttachPhotoRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGOConfirmationOfPurchaseRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGOCarModelRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGOAutomobileModelRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGOYearOfIssueRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGOVehiclePropertiesRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGOPurposeUsingVehicleRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGOAddressRoute)
MARLEVO_ROUTE_WITH_ARGS(OSAGOCitizenshipRoute)
