#pragma once
// The make step: the makes of the chosen category under their first letters, filtered by the search
// field, which opens holding the make chosen before; a tap records the make and opens the models.

#include "features/osago/domain/osago_car_model_cubit.h"
#include "features/osago/presentation/vehicle/osago_vehicle_step.h"

class OSAGOCarModelViewModel : public OSAGOVehicleListStep {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the make route")
public:
    OSAGOCarModelViewModel(OSAGOVehicleCubit& vehicle, OSAGOCarModelCubit& makes, OSAGODraftCubit& drafts,
                           StackRouter& router, QObject* parent = nullptr);

    // What the page does when it is built: the search text from the history, then the makes of the
    // current category in the interface language.
    void load();

    QString titleKey() const override;

protected:
    std::optional<OSAGOItemEntity> historySlot() const override;
    void picked(const QString& name, qint64 identifier) override;

private:
    QPointer<OSAGOCarModelCubit> m_makes;
};
