#pragma once
// The routes of the mortgage purchase and their arguments. The names are what the app links and tests use:
// keep each exactly as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// Types of this feature that its routes hand from one page to the next.
MARLEVO_ROUTE_ARG_TYPE(struct, AgrConfirmDto)

// `isDraft`: opened from the check of data to edit, and returns there.
struct MortageCalculatorRouteArgs {
    bool isDraft = false;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(MortageCalculatorRouteArgs, (isDraft, key))

struct MortgagePersonalInfoRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(MortgagePersonalInfoRouteArgs, (key, isDraft))

struct RegistrationDataRouteArgs {
    bool isDraft = false;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(RegistrationDataRouteArgs, (isDraft, key))

struct InsuranceObjectDataRouteArgs {
    bool isDraft = false;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(InsuranceObjectDataRouteArgs, (isDraft, key))

struct MortageCalculatorContactInfoRouteArgs {
    bool forcedNoOnlineDrawup = false;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(MortageCalculatorContactInfoRouteArgs, (forcedNoOnlineDrawup, key))

struct MortgageFlowWrapperRouteArgs {
    std::optional<QString> draftId;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(MortgageFlowWrapperRouteArgs, (draftId, key))

struct MortgageBankSelectionRouteArgs {
    Required<std::function<void(const QVariant&)>> onTap;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(MortgageBankSelectionRouteArgs, (onTap, key))

struct MortgageCitySelectionRouteArgs {
    Required<std::function<void(const QVariant&)>> onTap;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(MortgageCitySelectionRouteArgs, (onTap, key))

struct MortgageEmailValidationRouteArgs {
    Required<std::shared_ptr<const AgrConfirmDto>> agrConfirmDto;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(MortgageEmailValidationRouteArgs, (agrConfirmDto, key))

MARLEVO_ROUTE_WITH_DEFAULT_ARGS(MortageCalculatorRoute)
MARLEVO_ROUTE(MortageCalculatorSuccessRoute)
MARLEVO_ROUTE(MortgageApplicationRoute)
MARLEVO_ROUTE(PolicyholderFormRoute)
MARLEVO_ROUTE(ContactDataRoute)
MARLEVO_ROUTE(CheckDataRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(MortgagePersonalInfoRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(RegistrationDataRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(InsuranceObjectDataRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(MortageCalculatorContactInfoRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(MortgageFlowWrapperRoute)
MARLEVO_ROUTE_WITH_ARGS(MortgageBankSelectionRoute)
MARLEVO_ROUTE_WITH_ARGS(MortgageCitySelectionRoute)
MARLEVO_ROUTE_WITH_ARGS(MortgageEmailValidationRoute)
