#pragma once
// The model step: the models of the chosen make under the make's nameplate, filtered by the search
// field, which opens holding the model chosen before; a tap records the model and opens the year.

#include "features/osago/domain/osago_automobile_model_cubit.h"
#include "features/osago/presentation/vehicle/osago_vehicle_step.h"

class OSAGOAutomobileModelViewModel : public OSAGOVehicleListStep {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the model route")
public:
    OSAGOAutomobileModelViewModel(OSAGOVehicleCubit& vehicle, OSAGOAutomobileModelCubit& models,
                                  OSAGODraftCubit& drafts, StackRouter& router, QObject* parent = nullptr);

    // The search text from the history, then the models of the current make.
    void load();

    QString titleKey() const override { return QStringLiteral("vehicle_model"); }
    QStringList nameplateTexts() const override;

protected:
    std::optional<OSAGOItemEntity> historySlot() const override;
    void picked(const QString& name, qint64 identifier) override;

private:
    QPointer<OSAGOAutomobileModelCubit> m_models;
};
