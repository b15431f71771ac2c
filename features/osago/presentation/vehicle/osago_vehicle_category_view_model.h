#pragma once
// The category step: the categories from the back office; a tap empties the current picks, records
// the category by the history rule and opens the make step.

#include "features/osago/domain/osago_category_cubit.h"
#include "features/osago/presentation/vehicle/osago_vehicle_step.h"

class OSAGOVehicleCategoryViewModel : public OSAGOVehicleListStep {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the vehicle category route")
public:
    OSAGOVehicleCategoryViewModel(OSAGOVehicleCubit& vehicle, OSAGOCategoryCubit& categories, OSAGODraftCubit& drafts,
                                  StackRouter& router, QObject* parent = nullptr);

    // What the page does when it is built: loads the categories in the interface language.
    void load();

    QString titleKey() const override { return QStringLiteral("vehicle_category"); }

protected:
    std::optional<OSAGOItemListSnapshot> snapshot() const override;
    std::optional<OSAGOItemEntity> historySlot() const override;
    void picked(const QString& name, qint64 identifier) override;

private:
    QPointer<OSAGOCategoryCubit> m_categories;
};
