#pragma once
// The year step (the year list): this year and the nineteen before it, then "previously" (year 0),
// the year chosen before marked; a tap records the year and opens the properties (cars, trucks,
// buses) or the purpose. "This year" comes from the clock.

#include "libs/base/clock.h"
#include "features/osago/presentation/vehicle/osago_vehicle_step.h"

class OSAGOYearOfIssueViewModel : public OSAGOVehicleStep {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the year route")
    Q_PROPERTY(OSAGOVehicleListModel* items READ items CONSTANT)
public:
    OSAGOYearOfIssueViewModel(OSAGOVehicleCubit& vehicle, OSAGODraftCubit& drafts, StackRouter& router,
                              Clock& clock = Clock::system(), QObject* parent = nullptr);

    OSAGOVehicleListModel* items() const { return m_items; }
    QString titleKey() const override { return QStringLiteral("year_of_issue"); }
    QStringList nameplateTexts() const override;

    // OSAGODateList's callback: the year (0 for "previously").
    void selectYear(int year);
    Q_INVOKABLE void tap(int row);

private:
    void refresh();

    Clock& m_clock;
    // The category as it was when the page was built: it decides the next step.
    qint64 m_categoryAtBuild;
    OSAGOVehicleListModel* m_items;
};
