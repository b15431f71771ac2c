/*
 * Declares the routes of the policies feature and the argument struct each one carries;
 * PolicyAcceptedRoute alone takes none. Policies, prolong answers and confirm models travel as
 * shared pointers to const, so a page cannot change what the sender holds. Holders travel as
 * HolderRef, built from the caller's own holder, so the details, prolong and next-payment pages
 * reach the same PolicyCubit that the card used.
 */
#pragma once
// The routes of the policies and their arguments. The names are what the app links and tests use:
// keep each exactly as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"
#include "features/main/main_routes.h"

#include <QString>
#include <memory>
#include <optional>

// Types of this feature that its routes hand from one page to the next.
MARLEVO_ROUTE_ARG_TYPE(class, PolicyCubit)
MARLEVO_ROUTE_ARG_TYPE(struct, PolicyEntity)
MARLEVO_ROUTE_ARG_TYPE(struct, PoliciesProlongEntity)
MARLEVO_ROUTE_ARG_TYPE(struct, PolicyConfirmRequestModel)

struct PolicyDetailRouteArgs {
    std::optional<QString> key;
    // The details page also gets the main screen's holder, next to the policy's.
    Required<std::shared_ptr<const PolicyEntity>> policyEntity;
    Required<HolderRef<PolicyCubit>> policyCubit;
    Required<HolderRef<MainScreenCubit>> mainScreenCubit;
};
MARLEVO_ROUTE_ARGS(PolicyDetailRouteArgs, (key, policyEntity, policyCubit, mainScreenCubit))

struct PolicyProlongRouteArgs {
    std::optional<QString> key;
    // When no one is logged in, the card passes a default-constructed UserEntity here.
    Required<std::shared_ptr<const UserEntity>> userEntity;
    Required<std::shared_ptr<const PolicyEntity>> policyEntity;
    Required<HolderRef<PolicyCubit>> policyCubit;
};
MARLEVO_ROUTE_ARGS(PolicyProlongRouteArgs, (key, userEntity, policyEntity, policyCubit))

struct PolicyNextPaymentRouteArgs {
    std::optional<QString> key;
    // Named policiesEntity here and in the purchase confirmation but policyEntity elsewhere; the
    // names are used as they stand.
    Required<std::shared_ptr<const PolicyEntity>> policiesEntity;
    Required<HolderRef<PolicyCubit>> policyCubit;
};
MARLEVO_ROUTE_ARGS(PolicyNextPaymentRouteArgs, (key, policiesEntity, policyCubit))

struct PolicyMakeChangesRouteArgs {
    std::optional<QString> key;
    Required<std::shared_ptr<const PolicyEntity>> policy;
};
MARLEVO_ROUTE_ARGS(PolicyMakeChangesRouteArgs, (key, policy))

struct PolicyConfirmationOfPurchaseRouteArgs {
    std::optional<QString> key;
    Required<std::shared_ptr<const PolicyEntity>> policiesEntity;
    Required<std::shared_ptr<const PoliciesProlongEntity>> policiesProlongEntity;
    // The confirmation page receives the request model already built, together with the prolong
    // answer and the policy.
    Required<std::shared_ptr<const PolicyConfirmRequestModel>> policyConfirmRequestModel;
};
MARLEVO_ROUTE_ARGS(PolicyConfirmationOfPurchaseRouteArgs, (key, policiesEntity, policiesProlongEntity, policyConfirmRequestModel))

struct PolicyReportRouteArgs {
    std::optional<QString> key;
    Required<std::shared_ptr<const UserEntity>> userEntity;
};
MARLEVO_ROUTE_ARGS(PolicyReportRouteArgs, (key, userEntity))

MARLEVO_ROUTE(PolicyAcceptedRoute)
MARLEVO_ROUTE_WITH_ARGS(PolicyDetailRoute)
MARLEVO_ROUTE_WITH_ARGS(PolicyProlongRoute)
MARLEVO_ROUTE_WITH_ARGS(PolicyNextPaymentRoute)
MARLEVO_ROUTE_WITH_ARGS(PolicyMakeChangesRoute)
MARLEVO_ROUTE_WITH_ARGS(PolicyConfirmationOfPurchaseRoute)
MARLEVO_ROUTE_WITH_ARGS(PolicyReportRoute)
