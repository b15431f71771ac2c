/*
 * Runs the purpose step. The list follows the purpose holder's own snapshot, and the nameplates
 * describe the whole vehicle picked so far. A pick does not open a next list step. It records the
 * purpose and then hands the holder's full state to OSAGOStepSave as a draft patch, together with
 * the vehicle-information route.
 */
#include "features/osago/presentation/vehicle/osago_purpose_using_vehicle_view_model.h"

#include "features/osago/osago_routes.h"
#include "foundation/routing/stack_router.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/osago_step_save.h"
#include "features/osago/presentation/vehicle/osago_vehicle_rules.h"

using namespace OSAGOVehicleRules;

OSAGOPurposeUsingVehicleViewModel::OSAGOPurposeUsingVehicleViewModel(OSAGOVehicleCubit& vehicle,
                                                                     OSAGOPurposeUseVehicleCubit& purposes,
                                                                     OSAGODraftCubit& drafts, StackRouter& router,
                                                                     QObject* parent)
    : OSAGOVehicleListStep(vehicle, drafts, router, false, parent), m_purposes(&purposes) {
    watch(&purposes);
    refresh();
}

void OSAGOPurposeUsingVehicleViewModel::load() {
    if (!m_purposes) return;
    auto load = m_purposes->fetchPurposeUseVehicle();
    Q_UNUSED(load);
}

QStringList OSAGOPurposeUsingVehicleViewModel::nameplateTexts() const {
    // Reads the whole vehicle entity. A missing holder or an unset entity gives a default one, so
    // every plate is then empty.
    const OSAGOVehicleEntity vehicle =
        m_vehicle ? m_vehicle->state().osagoEntity.value_or(OSAGOVehicleEntity{}) : OSAGOVehicleEntity{};
    // Four plates: make, model, year, and the rounded property with its unit. yearText and
    // roundedPropertyText each give "" when their part is absent or 0.
    return {nameOf(vehicle.carModel), nameOf(vehicle.automobileModel), yearText(vehicle.yearOfIssue),
            roundedPropertyText(vehicle)};
}

std::optional<OSAGOItemListSnapshot> OSAGOPurposeUsingVehicleViewModel::snapshot() const {
    // Without the purpose holder there is no snapshot, rather than an empty list.
    return m_purposes ? std::optional(m_purposes->state()) : std::nullopt;
}

std::optional<OSAGOItemEntity> OSAGOPurposeUsingVehicleViewModel::historySlot() const {
    return history(&OSAGOVehicleEntity::thePurposeOfUsingTheVehicle);
}

void OSAGOPurposeUsingVehicleViewModel::picked(const QString& name, qint64 identifier) {
    // A guarded copy, so the patch builder can check at its own call time that the holder still
    // exists.
    QPointer<OSAGOVehicleCubit> vehicle = m_vehicle;
    vehicle->setThePurposeOfUsingTheVehicle(name, identifier);
    // The chain's one write: leaving it earlier leaves the draft and its price as they were.
    OSAGOStepSave save(m_drafts, m_router, vehicle->state().isDraft.value_or(false));
    // The draft flag comes from the vehicle state and counts as false when it is unset.
    save.commit(
        [vehicle] {
            // Only the vehicle part of the patch is filled; every other field keeps its default.
            // If the holder has gone by then, the patch is empty.
            OSAGODraftPatch patch;
            if (vehicle) patch.osagoVehicleState = vehicle->state();
            return patch;
        },
        OSAGOVehicleInformationRoute({.isDraft = false}));
}

#include "moc_osago_purpose_using_vehicle_view_model.cpp"
