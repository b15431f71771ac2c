#pragma once
// The entries of a list grouped under first letters (makes, countries). The items come sorted by
// the caller; walking them in order, an item whose letter sorts after the last header's letter
// opens a new group (a header), an item of the same letter follows a divider, and an item whose
// letter sorts before it (an unsorted list) gets neither.

#include "features/osago/domain/osago_item_entity.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class OSAGOAlphabetListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // Maps {name, identifier} in display order (C++: setEntities).
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY itemsChanged)
public:
    struct Entry {
        int position = 0;  // the item's position in the given list
        QString name;      // empty when absent
        QString letter;    // the group letter; empty when the name is absent or empty
        bool header = false;
        bool divider = false;
        bool operator==(const Entry&) const = default;
    };
    enum Role { PositionRole = Qt::UserRole + 1, NameRole, LetterRole, HeaderRole, DividerRole };

    static QList<Entry> group(const QList<std::optional<QString>>& names);

    using QAbstractListModel::QAbstractListModel;
    QVariantList items() const { return m_items; }
    void setItems(const QVariantList& items);
    void setEntities(const QList<OSAGOItemEntity>& items);
    const QList<Entry>& entries() const { return m_entries; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void itemsChanged();

private:
    void regroup(const QList<std::optional<QString>>& names);
    QVariantList m_items;
    QList<Entry> m_entries;
};
