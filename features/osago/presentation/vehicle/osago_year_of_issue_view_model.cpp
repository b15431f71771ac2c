/*
 * Builds the year page's rows from the clock's today, marks the row of the history year, and turns
 * a tap into a recorded year and a push to the next step. Rows are rebuilt through changed, which
 * the base raises on vehicle and locale changes.
 */
#include "features/osago/presentation/vehicle/osago_year_of_issue_view_model.h"

#include "foundation/localization/localization.h"
#include "features/osago/presentation/vehicle/osago_vehicle_rules.h"

using namespace OSAGOVehicleRules;

OSAGOYearOfIssueViewModel::OSAGOYearOfIssueViewModel(OSAGOVehicleCubit& vehicle, OSAGODraftCubit& drafts,
                                                     StackRouter& router, Clock& clock, QObject* parent)
    : OSAGOVehicleStep(vehicle, drafts, router, parent), m_clock(clock),
      m_categoryAtBuild(idOf(vehicle.current(&OSAGOVehicleEntity::vehicleCategory))),
      m_items(new OSAGOVehicleListModel(false, this)) {
    connect(this, &OSAGOVehicleStep::changed, this, &OSAGOYearOfIssueViewModel::refresh);
    // Fills the rows before the first change arrives.
    refresh();
}

QStringList OSAGOYearOfIssueViewModel::nameplateTexts() const {
    return {nameOf(current(&OSAGOVehicleEntity::carModel)), nameOf(current(&OSAGOVehicleEntity::automobileModel))};
}

void OSAGOYearOfIssueViewModel::refresh() {
    const QDate today = m_clock.today();
    QList<OSAGOItemEntity> rows;
    // Each row's identifier is its year: row 0 carries this year, row 1 the year before.
    for (int i = 0; i < yearRowCount; ++i) rows << OSAGOItemEntity{yearRowText(i, today), double(rowYear(i, today))};
    const auto historyYear = history(&OSAGOVehicleEntity::yearOfIssue);
    // A row is marked when its year is the history year; "previously" stands for a year that is never 0.
    m_items->setItems(rows, [&](const OSAGOItemEntity& row) {
        // A missing history year, or one of 0, marks no row.
        return historyYear && historyYear->identifier && historyYear->identifier == row.identifier;
    });
}

void OSAGOYearOfIssueViewModel::tap(int row) {
    // Rows outside 0 to 20 are ignored; row 20 picks year 0.
    if (row < 0 || row >= yearRowCount) return;
    selectYear(pickedYear(row, m_clock.today()));
}

void OSAGOYearOfIssueViewModel::selectYear(int year) {
    if (!m_vehicle) return;
    m_vehicle->pickYearOfIssue(translate(QStringLiteral("year_of_issue")), year);
    // The next page opens only when the holder now has a current year.
    if (!m_vehicle->current(&OSAGOVehicleEntity::yearOfIssue)) return;
    open(stepAfterYear(m_categoryAtBuild, m_vehicle.data()));
}

#include "moc_osago_year_of_issue_view_model.cpp"
