#pragma once
// The rows of a vehicle step's list: the picks to show with the earlier choice marked, plain (a
// divider between rows) or grouped under first letters (a letter band before each group). A row's
// `position` is its item's position in the list given, which a tap hands back.
//
// A new list (a search keystroke, a load) changes the rows one run at a time: rows that stay keep
// their delegates and only the roles that changed are sent, never a reset.

#include "foundation/domain/value_list_model.h"
#include "features/osago/domain/osago_item_entity.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

struct OSAGOVehicleRow {
    Q_GADGET
    QML_VALUE_TYPE(osagoVehicleRow)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool previous MEMBER previous)
    Q_PROPERTY(QString letter MEMBER letter)
    Q_PROPERTY(bool header MEMBER header)
    Q_PROPERTY(bool divider MEMBER divider)
public:
    int position = 0;
    QString name;     // "" when absent
    bool previous = false;
    QString letter;   // grouped lists: the group letter
    bool header = false;
    bool divider = false;
    // Which item the row shows, whatever the search leaves around it (not a role).
    QString key;
    bool operator==(const OSAGOVehicleRow&) const = default;
};

class OSAGOVehicleListModel : public VALUE_LIST_MODEL(OSAGOVehicleRow) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the vehicle steps")
public:
    using Row = OSAGOVehicleRow;
    // The roles, in the order of the row's properties.
    enum Role { PositionRole = Qt::UserRole + 1, NameRole, PreviousRole, LetterRole, HeaderRole, DividerRole };
    using Mark = std::function<bool(const OSAGOItemEntity&)>;

    explicit OSAGOVehicleListModel(bool grouped, QObject* parent = nullptr);

    // Brings the rows to `items` row by row.
    void setItems(const QList<OSAGOItemEntity>& items, const Mark& previous);
    const QList<OSAGOItemEntity>& items() const { return m_items; }
    const QList<Row>& rows() const { return ValueListModel<OSAGOVehicleRow>::items(); }

private:
    bool m_grouped;
    QList<OSAGOItemEntity> m_items;
};
