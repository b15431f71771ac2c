#pragma once
// The rows of a vehicle step's list: the picks to show with the earlier choice marked, plain (a
// divider between rows) or grouped under first letters (a letter band before each group). A row's
// `position` is its item's position in the list given, which a tap hands back.

#include "features/osago/domain/osago_item_entity.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class OSAGOVehicleListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the vehicle steps")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    struct Row {
        int position = 0;
        QString name;     // "" when absent
        bool previous = false;
        QString letter;   // grouped lists: the group letter
        bool header = false;
        bool divider = false;
        bool operator==(const Row&) const = default;
    };
    enum Role { PositionRole = Qt::UserRole + 1, NameRole, PreviousRole, LetterRole, HeaderRole, DividerRole };
    using Mark = std::function<bool(const OSAGOItemEntity&)>;

    explicit OSAGOVehicleListModel(bool grouped, QObject* parent = nullptr);

    // Replaces the rows (a reset) unless they are the same.
    void setItems(const QList<OSAGOItemEntity>& items, const Mark& previous);
    const QList<OSAGOItemEntity>& items() const { return m_items; }
    const QList<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    bool m_grouped;
    QList<OSAGOItemEntity> m_items;
    QList<Row> m_rows;
};
