/*
 * Implements the drivers holder. Each edit copies the current state, changes one part and emits
 * the whole state. Index-based edits first pass a range check that logs and refuses an index
 * outside the list. Publishing rebuilds the numbered card rows when the list changed, then always
 * raises the one change signal that all QML properties share.
 */
#include "features/osago/domain/osago_driver_cubit.h"

#include "libs/talker_service/talker_service.h"

namespace {
// Logging happens only when an app log exists; otherwise the no-op passes silently.
void logNoOp(const QString& what) {
    if (TalkerService* log = TalkerService::appLog())
        log->addInfoLog(QStringLiteral("OSAGODriverCubit: ") + what + QStringLiteral(" ignored"));
}
} // namespace

OSAGODriverCubit::OSAGODriverCubit(QObject* parent)
    : Cubit(OSAGODriverState{std::nullopt, false, std::nullopt, std::nullopt}, parent) {}

void OSAGODriverCubit::initState(std::optional<OSAGODriverState> part) {
    // A given part replaces the whole state as it is. With none, the default also sets loading to
    // false.
    emitState(part.value_or(OSAGODriverState{false, false, std::nullopt, std::nullopt}));
}

bool OSAGODriverCubit::inList(int index, const char* operation) const {
    // An absent list counts as zero drivers, so every index fails. For example, index 0 with no
    // list logs "getListItem(0) outside the 0 drivers ignored".
    if (index >= 0 && index < driverCount()) return true;
    logNoOp(QStringLiteral("%1(%2) outside the %3 drivers").arg(QLatin1String(operation)).arg(index).arg(driverCount()));
    return false;
}

bool OSAGODriverCubit::addNewDriver(const OSAGODriverEntity& driver) {
    // Only the count limits adding here. With five drivers named, the call returns false.
    // canAddDriver also checks the unlimited switch.
    if (driverCount() >= maxDrivers) {
        logNoOp(QStringLiteral("addNewDriver beyond %1 drivers").arg(maxDrivers));
        return false;
    }
    OSAGODriverState next = state();
    // An absent list starts empty, so the first add creates a one-driver list.
    QList<OSAGODriverEntity> list = next.listOSAGODriver.value_or(QList<OSAGODriverEntity>{});
    list.append(driver);
    next.listOSAGODriver = std::move(list);
    emitState(std::move(next));
    return true;
}

OSAGODriverEntity OSAGODriverCubit::getListItem(int index) const {
    // This check comes before inList so that a missing list returns an empty driver without
    // writing a log line.
    if (!state().listOSAGODriver) return {};
    if (!inList(index, "getListItem")) return {};
    return state().listOSAGODriver->at(index);
}

bool OSAGODriverCubit::updateListItem(int index, const OSAGODriverEntity& values) {
    if (!inList(index, "updateListItem")) return false;
    OSAGODriverState next = state();
    // Passing inList means the list exists, because an absent list counts zero drivers.
    QList<OSAGODriverEntity> list = *next.listOSAGODriver;
    const OSAGODriverEntity& old = list.at(index);
    OSAGODriverEntity updated = values;
    // These two fields always come from the stored driver, whatever values carries.
    updated.subjectID = old.subjectID;
    updated.countryOfIssueOfVUCod = old.countryOfIssueOfVUCod;
    if (!updated.activeChipGenderIndex) updated.activeChipGenderIndex = old.activeChipGenderIndex;
    list[index] = std::move(updated);
    next.listOSAGODriver = std::move(list);
    emitState(std::move(next));
    return true;
}

bool OSAGODriverCubit::removeItemListOSAGODriver(int index) {
    if (!inList(index, "removeItemListOSAGODriver")) return false;
    OSAGODriverState next = state();
    QList<OSAGODriverEntity> list = *next.listOSAGODriver;
    // Drivers behind the removed one shift down by one. publish renumbers their rows.
    list.removeAt(index);
    next.listOSAGODriver = std::move(list);
    emitState(std::move(next));
    return true;
}

void OSAGODriverCubit::switchRestrictionsNumberDriver(bool value) {
    OSAGODriverState next = state();
    next.isRestrictionsNumberDriver = value;
    emitState(std::move(next));
}

void OSAGODriverCubit::setMultidrive() {
    OSAGODriverState next = state();
    // The value reads the switch as it is now. Flipping the switch later does not update it until
    // this is called again. For example, with the switch on the value is "Y".
    next.multidrive = isRestrictionsNumberDriver() ? QStringLiteral("Y") : QStringLiteral("N");
    emitState(std::move(next));
}

QString OSAGODriverCubit::infoText(const OSAGODriverEntity& driver) {
    // Absent fields become empty strings, so every place stays. A name "A B" with nothing else
    // joins to "A B •  •  •  • ", and trimming gives "A B •  •  •  •".
    const QStringList parts{driver.getFullName(), driver.birthdate.value_or(QString()), driver.vuSeries.value_or(QString()),
                            driver.vuNumber.value_or(QString()), driver.dateOfIssueOfTheFirstRights.value_or(QString())};
    return parts.join(QStringLiteral(" • ")).trimmed();
}

void OSAGODriverCubit::publish(const OSAGODriverState& previous) {
    // Rows are rebuilt only when the driver list differs from the previous one. Other changes
    // leave the model untouched.
    if (changed(previous, &OSAGODriverState::listOSAGODriver)) {
        QList<OSAGODriverRow> rows;
        const QList<OSAGODriverEntity> list = state().listOSAGODriver.value_or(QList<OSAGODriverEntity>{});
        // Position counts from 0, and the shown number is position plus 1.
        for (int i = 0; i < list.size(); ++i) rows << OSAGODriverRow{i, i + 1, infoText(list[i])};
        m_rows.setItems(std::move(rows));
    }
    // Emitted on every publish, because all properties share this signal.
    emit driversChanged();
}

#include "moc_osago_driver_cubit.cpp"
