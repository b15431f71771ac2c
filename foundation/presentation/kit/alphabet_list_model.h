#pragma once
// The entries of a list grouped under first letters (makes, countries). The items come sorted by
// the caller; walking them in order, an item whose letter sorts after the last header's letter
// opens a new group (a header), an item of the same letter follows a divider, and an item whose
// letter sorts before it (an unsorted list) gets neither.
//
// QML: AlphabetListModel { source: someModel } groups the "name" role of any list model (a
// holder's list, or a SearchFilterModel over it) and follows its changes row by row.

#include "foundation/domain/value_list_model.h"

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

struct AlphabetEntry {
    Q_GADGET
    QML_VALUE_TYPE(alphabetEntry)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString letter MEMBER letter)
    Q_PROPERTY(bool header MEMBER header)
    Q_PROPERTY(bool divider MEMBER divider)
public:
    int position = 0;  // the item's row in the source
    QString name;      // empty when absent
    QString letter;    // the group letter; empty when the name is absent or empty
    bool header = false;
    bool divider = false;
    bool operator==(const AlphabetEntry&) const = default;
};

class AlphabetListModel : public VALUE_LIST_MODEL(AlphabetEntry) {
    Q_OBJECT
    QML_ELEMENT
    // The items in display order: any list model with a "name" role.
    Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged)
public:
    using Entry = AlphabetEntry;
    // The roles, in the order of the entry's properties.
    enum Role { PositionRole = Qt::UserRole + 1, NameRole, LetterRole, HeaderRole, DividerRole };

    static QList<Entry> group(const QList<std::optional<QString>>& names);
    // The names `keep` takes (absent ones count as ""), grouped among themselves; an entry's
    // position is its name's place in `names`. One pass: a search filters and groups at once.
    static QList<Entry> groupMatching(const QList<std::optional<QString>>& names,
                                      const std::function<bool(const QString&)>& keep);

    explicit AlphabetListModel(QObject* parent = nullptr);
    QAbstractItemModel* source() const { return m_source; }
    void setSource(QAbstractItemModel* source);
    // C++: the items' names themselves, in display order.
    void setNames(const QList<std::optional<QString>>& names) { setEntries(group(names)); }
    // C++: entries grouped already (groupMatching's), brought in as one change of runs.
    void setEntries(QList<Entry> entries);
    const QList<Entry>& entries() const { return items(); }

signals:
    void sourceChanged();

private:
    void regroup();
    QPointer<QAbstractItemModel> m_source;
};
