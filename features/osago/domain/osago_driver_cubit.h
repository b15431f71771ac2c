#pragma once
// The drivers steps' holder: a working copy of the draft's drivers part (the list step and the
// driver form opened from it share one), never persisted by itself: the steps write it into the
// draft. At most five named drivers; an index outside the list is a logged no-op.

#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/osago/domain/osago_driver_entity.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

// One driver's card of the list step.
struct OSAGODriverRow {
    Q_GADGET
    QML_VALUE_TYPE(osagoDriverRow)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(QString infoText MEMBER infoText)
public:
    int position = 0; // in the list, from 0
    int number = 1;   // shown: position + 1
    QString infoText; // full name, birth date, licence series, number, first licence date
    bool operator==(const OSAGODriverRow&) const = default;
};

class OSAGODriverCubit : public CUBIT_BASE(Cubit<OSAGODriverState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the drivers step")
    Q_PROPERTY(bool loading READ loading NOTIFY driversChanged)
    Q_PROPERTY(bool isRestrictionsNumberDriver READ isRestrictionsNumberDriver NOTIFY driversChanged)
    // The add control shows: the switch is off and fewer than maxDrivers are named.
    Q_PROPERTY(bool canAddDriver READ canAddDriver NOTIFY driversChanged)
    Q_PROPERTY(int driverCount READ driverCount NOTIFY driversChanged)
    // OSAGODriverRow rows, numbered from 1 in list order.
    Q_PROPERTY(ValueListModelBase* drivers READ drivers CONSTANT)
public:
    static constexpr int maxDrivers = 5;

    explicit OSAGODriverCubit(QObject* parent = nullptr);

    // The given part unchanged, or a new one: not loading, named drivers, no list.
    void initState(std::optional<OSAGODriverState> part = std::nullopt);
    // Appends a driver; false (logged) when five are named already.
    bool addNewDriver(const OSAGODriverEntity& driver);
    // The driver at `index`; one with every field absent when there is no list (or, logged, when
    // the index is outside it).
    OSAGODriverEntity getListItem(int index) const;
    // Replaces the driver at `index` by `values`: an absent field becomes absent, but the sex
    // index is kept when none is given, and the subject id and licence country code always are.
    // False (logged) for an index outside the list.
    bool updateListItem(int index, const OSAGODriverEntity& values);
    // Removes the driver at `index`; the ones behind it move up. False (logged) when outside.
    Q_INVOKABLE bool removeItemListOSAGODriver(int index);
    // Unlimited drivers on or off; the named drivers stay either way.
    Q_INVOKABLE void switchRestrictionsNumberDriver(bool value);
    // "Y" with unlimited drivers, else "N".
    void setMultidrive();

    bool loading() const { return state().loading.value_or(false); }
    bool isRestrictionsNumberDriver() const { return state().isRestrictionsNumberDriver.value_or(false); }
    int driverCount() const { return state().listOSAGODriver ? int(state().listOSAGODriver->size()) : 0; }
    bool canAddDriver() const { return !isRestrictionsNumberDriver() && driverCount() < maxDrivers; }
    ValueListModelBase* drivers() { return &m_rows; }

    // The card's line: full name, birth date, series, number and first licence date joined by
    // " • " (empty places kept), trimmed.
    static QString infoText(const OSAGODriverEntity& driver);

signals:
    void driversChanged();

protected:
    void publish(const OSAGODriverState& previous) override;

private:
    bool inList(int index, const char* operation) const;

    ValueListModel<OSAGODriverRow> m_rows;
};
