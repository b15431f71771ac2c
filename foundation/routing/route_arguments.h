/*
 * Each struct is paired with a MARLEVO_ROUTE_ARGS line whose field list fixes the order of the
 * text form and the names a map push may use. Required keeps its default constructor private, so a
 * struct with any Required field is not default-constructible. The catalog therefore gives it no
 * default instance, and a push without arguments fails with argumentsRequired. Fields of type
 * bool, int, QString or QVariant, optional forms of these, HolderRef and QPointer can come from
 * QML. shared_ptr and std::function fields can be set only from C++, so no struct with such a
 * Required field can be built from a map.
 */
#pragma once
// The arguments classes of the routes: one per screen that takes parameters, fields in the order
// of the screen's constructor. `key` is the optional element key (no caller gives one). Required<T>
// fields must be given; a class without them has a default instance (all fields at their defaults).
// State holders and callbacks belong to the pushing screen, which created them.

#include "foundation/routing/route_args.h"
#include "foundation/presentation/widgets/text_controller.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct OSAGODriversRouteArgs {
    std::optional<QString> key;
    // From a map, isDraft must be a real boolean: {isDraft: true} works and {isDraft: 1} raises
    // wrongArguments. An empty map gives key null and isDraft false.
    bool isDraft = false;
};
// The text form of the default instance is "OSAGODriversRouteArgs{key: null, isDraft: false}".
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
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(OSAGOVehicleCategoryRouteArgs, (key, isDraft))

struct OSAGOVehicleInformationRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(OSAGOVehicleInformationRouteArgs, (key, isDraft))

struct ProductCountrySelectionRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(ProductCountrySelectionRouteArgs, (key, isDraft))

struct ProductTravelDatesRouteArgs {
    std::optional<QString> key;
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

struct MortgagePersonalInfoRouteArgs {
    std::optional<QString> key;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(MortgagePersonalInfoRouteArgs, (key, isDraft))

struct RegistrationDataRouteArgs {
    bool isDraft = false;
    std::optional<QString> key;
};
// This list starts with isDraft, as the struct does, so the text form reads
// "RegistrationDataRouteArgs{isDraft: false, key: null}".
MARLEVO_ROUTE_ARGS(RegistrationDataRouteArgs, (isDraft, key))

struct InsuranceObjectDataRouteArgs {
    bool isDraft = false;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(InsuranceObjectDataRouteArgs, (isDraft, key))

// `isDraft`: opened from the check of data to edit, and returns there.
struct MortageCalculatorRouteArgs {
    bool isDraft = false;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(MortageCalculatorRouteArgs, (isDraft, key))

struct MortageCalculatorContactInfoRouteArgs {
    bool forcedNoOnlineDrawup = false;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(MortageCalculatorContactInfoRouteArgs, (forcedNoOnlineDrawup, key))

struct MortgageFlowWrapperRouteArgs {
    // draftId takes a string or null from a map; a number is rejected rather than turned into
    // text.
    std::optional<QString> draftId;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(MortgageFlowWrapperRouteArgs, (draftId, key))

struct EnterToDMSRouteArgs {
    std::optional<QString> key;
    // policy and birthday take any value from a map, null included, so the only map failures for
    // this struct are unknown names.
    QVariant policy;
    QVariant birthday;
};
MARLEVO_ROUTE_ARGS(EnterToDMSRouteArgs, (key, policy, birthday))

struct OSAGOTimelineRouteArgs {
    std::optional<QString> key;
    // There is no default instance, so a push without arguments fails. From QML a whole-number
    // double such as 2.0 is taken as 2, while 2.5 or "2" is rejected. With index 3 the text form
    // is "OSAGOTimelineRouteArgs{key: null, index: 3}".
    Required<int> index;
};
MARLEVO_ROUTE_ARGS(OSAGOTimelineRouteArgs, (key, index))

struct OSAGODriverDetailRouteArgs {
    std::optional<QString> key;
    // index may be left out or given as null; countDrivers must be given.
    std::optional<int> index;
    Required<int> countDrivers;
    // Not Required: if left out it stays empty with handed() false. From a map it must be an
    // object whose class inherits OSAGODriverCubit by name.
    HolderRef<OSAGODriverCubit> osagoDriverCubit;
    // Set only from C++: giving any value for it in a map raises wrongArguments. It prints as its
    // type name or null, never its contents.
    std::shared_ptr<const OSAGODriverState> osagoDriverState;
    bool isDraft = false;
};
MARLEVO_ROUTE_ARGS(OSAGODriverDetailRouteArgs, (key, index, countDrivers, osagoDriverCubit, osagoDriverState, isDraft))

struct OSAGOAttachPhotoRouteArgs {
    std::optional<QString> key;
    // Both fields must be given, and osagoDraftEntity cannot come from a map, so this route opens
    // only with a struct built in C++.
    Required<std::shared_ptr<const OSAGODraftEntity>> osagoDraftEntity;
    Required<bool> isDraft;
};
MARLEVO_ROUTE_ARGS(OSAGOAttachPhotoRouteArgs, (key, osagoDraftEntity, isDraft))

struct OSAGOConfirmationOfPurchaseRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<OSAGODraftCubit>> osagoDraftCubit;
    // A callback of the pushing screen. It prints as "Closure" and cannot be passed by name.
    Required<std::function<void()>> onTap;
};
MARLEVO_ROUTE_ARGS(OSAGOConfirmationOfPurchaseRouteArgs, (key, osagoDraftCubit, onTap))

struct OSAGOCarModelRouteArgs {
    std::optional<QString> key;
    // Buildable from QML as {osagoVehicleCubit: obj}. A null obj satisfies Required yet leaves
    // handed() false, and an object of an unrelated class raises wrongArguments.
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
    // From a map, a null controller counts as given. An object that qobject_cast cannot turn into
    // a TextController raises wrongArguments. The text form shows the live object's class name.
    Required<QPointer<TextController>> addressController;
    // Whether the pick was taken; only then is the caller's field written.
    Required<std::function<bool(OSAGOAddressCubit&)>> onTap;
};
MARLEVO_ROUTE_ARGS(OSAGOAddressRouteArgs, (key, addressController, onTap))

struct OSAGOCitizenshipRouteArgs {
    std::optional<QString> key;
    Required<QPointer<TextController>> citizenshipController;
    Required<std::function<bool(OSAGOAddressCubit&)>> onTap;
};
MARLEVO_ROUTE_ARGS(OSAGOCitizenshipRouteArgs, (key, citizenshipController, onTap))

struct ProductPreliminaryPriceRouteArgs {
    std::optional<QString> key;
    // Must be a string value: a number such as 5 raises wrongArguments, and a missing id raises
    // argumentsRequired.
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
    Required<QPointer<TextController>> addressController;
    // Optional callback: if left out it stays an empty function that prints as null; passing it by
    // name is rejected.
    std::function<void(const ProductAddressEntity&)> onAddressSelected;
};
MARLEVO_ROUTE_ARGS(ProductEnteringAnAddressRouteArgs, (key, addressController, onAddressSelected))

struct ProductTravelersRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<ProductInsuredCubit>> productInsuredCubit;
    // Unlike the isDraft of most structs here, this one has no default and must be given.
    Required<bool> isDraft;
};
MARLEVO_ROUTE_ARGS(ProductTravelersRouteArgs, (key, productInsuredCubit, isDraft))

struct ProductTravelerRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<ProductTravelersCubit>> productTravelersCubit;
    Required<std::shared_ptr<const ProductInsuredState>> productInsuredState;
    // traveler and index may be absent, and showSwitch is true when not given.
    std::shared_ptr<const ProductTravelerEntity> traveler;
    std::optional<int> index;
    bool showSwitch = true;
};
MARLEVO_ROUTE_ARGS(ProductTravelerRouteArgs, (key, productTravelersCubit, productInsuredState, traveler, index, showSwitch))

struct MortgageBankSelectionRouteArgs {
    // Listed first in the describe list, so a map build checks onTap before key; a missing
    // callback raises argumentsRequired.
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

struct PolicyDetailRouteArgs {
    std::optional<QString> key;
    Required<std::shared_ptr<const PolicyEntity>> policyEntity;
    // Both holders are weak. A cubit destroyed after the push reads as null on the detail screen,
    // while handed() stays true.
    Required<HolderRef<PolicyCubit>> policyCubit;
    Required<HolderRef<MainScreenCubit>> mainScreenCubit;
};
MARLEVO_ROUTE_ARGS(PolicyDetailRouteArgs, (key, policyEntity, policyCubit, mainScreenCubit))

struct PolicyProlongRouteArgs {
    std::optional<QString> key;
    Required<std::shared_ptr<const UserEntity>> userEntity;
    Required<std::shared_ptr<const PolicyEntity>> policyEntity;
    Required<HolderRef<PolicyCubit>> policyCubit;
};
MARLEVO_ROUTE_ARGS(PolicyProlongRouteArgs, (key, userEntity, policyEntity, policyCubit))

struct PolicyNextPaymentRouteArgs {
    std::optional<QString> key;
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
    Required<std::shared_ptr<const PolicyConfirmRequestModel>> policyConfirmRequestModel;
};
MARLEVO_ROUTE_ARGS(PolicyConfirmationOfPurchaseRouteArgs, (key, policiesEntity, policiesProlongEntity, policyConfirmRequestModel))

struct PolicyReportRouteArgs {
    std::optional<QString> key;
    Required<std::shared_ptr<const UserEntity>> userEntity;
};
MARLEVO_ROUTE_ARGS(PolicyReportRouteArgs, (key, userEntity))

struct KBMRequestFormKBMInfoRouteArgs {
    Required<std::shared_ptr<const KBMRequestEntity>> kbm;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(KBMRequestFormKBMInfoRouteArgs, (kbm, key))

struct KBMRequestFormContactInfoRouteArgs {
    Required<std::shared_ptr<const KBMRequestEntity>> kbm;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(KBMRequestFormContactInfoRouteArgs, (kbm, key))

struct KBMRequestDetailsBlocProviderRouteArgs {
    Required<QString> id;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(KBMRequestDetailsBlocProviderRouteArgs, (id, key))

struct MapSearchRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<MapCubit>> mapCubit;
    // Both holders must be given, and each is checked against its own type name, so an object of
    // the wrong class for either field raises wrongArguments.
    Required<HolderRef<FilterCubit>> filterCubit;
};
MARLEVO_ROUTE_ARGS(MapSearchRouteArgs, (key, mapCubit, filterCubit))

struct ProfileDetailsRouteArgs {
    std::optional<QString> key;
    Required<QString> userId;
};
MARLEVO_ROUTE_ARGS(ProfileDetailsRouteArgs, (key, userId))

struct DeletePersonalAccountRouteArgs {
    std::optional<QString> key;
    Required<std::shared_ptr<const UserEntity>> userEntity;
};
MARLEVO_ROUTE_ARGS(DeletePersonalAccountRouteArgs, (key, userEntity))

struct StoriesRouteArgs {
    std::optional<QString> key;
    // It cannot come from a map. In the text form it prints as "List", the name given for vectors,
    // or as null.
    Required<std::shared_ptr<const std::vector<InsideStoriesEntity>>> stories;
    Required<std::function<void()>> onComplete;
    Required<std::function<void()>> onBack;
    Required<std::function<void(const QVariant&)>> onLastStoryIndex;
    Required<std::function<void(const QVariant&)>> onHorizontalDragEnd;
    Required<std::function<void()>> onClose;
    // initialIndex and storyIndex follow the int rule: whole numbers only, printed in decimal.
    Required<int> initialIndex;
    Required<int> storyIndex;
};
// In the text form the callbacks appear as Closure or null, so the line shows which callbacks were
// given but not what they do.
MARLEVO_ROUTE_ARGS(StoriesRouteArgs, (key, stories, onComplete, onBack, onLastStoryIndex, onHorizontalDragEnd, onClose, initialIndex, storyIndex))
