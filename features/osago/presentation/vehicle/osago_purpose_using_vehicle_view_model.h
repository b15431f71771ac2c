#pragma once
// The purpose step, the end of the vehicle chain: the purposes of use under the nameplate of the
// whole vehicle. A tap records the purpose and commits the chain: the vehicle part goes into the
// current draft (whose calculation, payment and photos are dropped), then the vehicle document
// step opens, or the draft's timeline when the chain was opened from there.

#include "features/osago/domain/osago_purpose_use_vehicle_cubit.h"
#include "features/osago/presentation/vehicle/osago_vehicle_step.h"

class OSAGOPurposeUsingVehicleViewModel : public OSAGOVehicleListStep {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the purpose route")
public:
    OSAGOPurposeUsingVehicleViewModel(OSAGOVehicleCubit& vehicle, OSAGOPurposeUseVehicleCubit& purposes,
                                      OSAGODraftCubit& drafts, StackRouter& router, QObject* parent = nullptr);

    void load();

    QString titleKey() const override { return QStringLiteral("the_purpose_of_using_the_vehicle"); }
    QStringList nameplateTexts() const override;

protected:
    std::optional<OSAGOItemListSnapshot> snapshot() const override;
    std::optional<OSAGOItemEntity> historySlot() const override;
    void picked(const QString& name, qint64 identifier) override;
    // A failed load only leaves the list empty.
    bool reportsLoadErrors() const override { return false; }

private:
    QPointer<OSAGOPurposeUseVehicleCubit> m_purposes;
};
