#pragma once
// Lists for QML: a QAbstractListModel over Q_GADGET values. Each property of the gadget is a role
// of the same name (delegates declare `required property string title`), and "modelData" holds
// the whole value. setItems() brings the rows to a new list by inserts, removes, moves and
// dataChanged of the changed roles only, never by a reset: delegates, their state and the scroll
// position survive. Rows are matched by key when a key function is given, else by position.

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ValueListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(ValueListModel)
    QML_UNCREATABLE("Lists are made by their holders")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;
    int count() const { return rowCount(); }

signals:
    void countChanged();

protected:
    // Roles of a gadget: Qt::UserRole + 1 + property index, plus "modelData".
    static QHash<int, QByteArray> gadgetRoles(const QMetaObject& meta);
    static constexpr int modelDataRole = Qt::UserRole;
};

// A QML type that is a list of Row values: `class X : public VALUE_LIST_MODEL(Row)`. moc is shown
// ValueListModelBase (the template has no meta-object of its own), so the tools know its base.
#ifdef Q_MOC_RUN
#define VALUE_LIST_MODEL(...) ValueListModelBase
#else
#define VALUE_LIST_MODEL(...) ValueListModel<__VA_ARGS__>
#endif

template <class T>
class ValueListModel : public ValueListModelBase {
public:
    using KeyOf = std::function<QString(const T&)>;

    explicit ValueListModel(KeyOf key = {}, QObject* parent = nullptr)
        : ValueListModelBase(parent), m_key(std::move(key)) {}

    const QList<T>& items() const { return m_items; }
    const T& at(int row) const { return m_items.at(row); }

    void setItems(QList<T> next) {
        const auto before = m_items.size();
        if (m_key) placeByKey(std::move(next));
        else placeByPosition(std::move(next));
        if (m_items.size() != before) emit countChanged();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
        const T& value = m_items.at(index.row());
        if (role == modelDataRole) return QVariant::fromValue(value);
        const int property = role - modelDataRole - 1;
        if (property < 0 || property >= T::staticMetaObject.propertyCount()) return {};
        return T::staticMetaObject.property(property).readOnGadget(&value);
    }

    QHash<int, QByteArray> roleNames() const override { return gadgetRoles(T::staticMetaObject); }

private:
    void replaceAt(qsizetype row, T value) {
        if (m_items[row] == value) return;
        QList<int> roles{modelDataRole};
        const QMetaObject& meta = T::staticMetaObject;
        for (int p = 0; p < meta.propertyCount(); ++p) {
            const QMetaProperty property = meta.property(p);
            if (property.readOnGadget(&m_items[row]) != property.readOnGadget(&value))
                roles << modelDataRole + 1 + p;
        }
        m_items[row] = std::move(value);
        emit dataChanged(index(int(row)), index(int(row)), roles);
    }

    void placeByPosition(QList<T> next) {
        const qsizetype common = std::min(m_items.size(), next.size());
        for (qsizetype i = 0; i < common; ++i) replaceAt(i, std::move(next[i]));
        if (next.size() > common) {
            beginInsertRows({}, int(common), int(next.size() - 1));
            for (qsizetype i = common; i < next.size(); ++i) m_items.append(std::move(next[i]));
            endInsertRows();
        } else if (m_items.size() > common) {
            beginRemoveRows({}, int(common), int(m_items.size() - 1));
            m_items.resize(common);
            endRemoveRows();
        }
    }

    void placeByKey(QList<T> next) {
        QHash<QString, qsizetype> positions;
        positions.reserve(next.size());
        bool twins = false;
        for (qsizetype i = 0; i < next.size(); ++i) {
            const QString key = m_key(next[i]);
            if (positions.contains(key)) twins = true;
            else positions.insert(key, i);
        }
        // Rows whose key is gone leave first, a run of neighbours at a time.
        for (qsizetype last = m_items.size() - 1; last >= 0; --last) {
            if (positions.contains(m_key(m_items[last]))) continue;
            qsizetype first = last;
            while (first > 0 && !positions.contains(m_key(m_items[first - 1]))) --first;
            beginRemoveRows({}, int(first), int(last));
            m_items.remove(first, last - first + 1);
            endRemoveRows();
            last = first;
        }
        // The rows left keep their order in the new list (a search widened, rows added): the new
        // rows go in between, a run at a time.
        if (!twins && keepsOrder(positions)) {
            placeInOrder(std::move(next));
            return;
        }
        // Then each row of the new list is moved, updated or inserted at its place.
        for (qsizetype i = 0; i < next.size(); ++i) {
            const QString key = m_key(next[i]);
            if (i < m_items.size() && m_key(m_items[i]) == key) {
                replaceAt(i, std::move(next[i]));
                continue;
            }
            qsizetype found = -1;
            for (qsizetype j = i + 1; j < m_items.size(); ++j)
                if (m_key(m_items[j]) == key) {
                    found = j;
                    break;
                }
            if (found >= 0) {
                beginMoveRows({}, int(found), int(found), {}, int(i));
                m_items.move(found, i);
                endMoveRows();
                replaceAt(i, std::move(next[i]));
            } else {
                beginInsertRows({}, int(i), int(i));
                m_items.insert(i, std::move(next[i]));
                endInsertRows();
            }
        }
        // Rows left over (a key given twice before) go last.
        if (m_items.size() > next.size()) {
            beginRemoveRows({}, int(next.size()), int(m_items.size() - 1));
            m_items.resize(next.size());
            endRemoveRows();
        }
    }

    bool keepsOrder(const QHash<QString, qsizetype>& positions) const {
        qsizetype previous = -1;
        for (const T& value : m_items) {
            const qsizetype at = positions.value(m_key(value), -1);
            if (at <= previous) return false;
            previous = at;
        }
        return true;
    }

    void placeInOrder(QList<T> next) {
        qsizetype row = 0;
        for (qsizetype i = 0; i < next.size();) {
            if (row < m_items.size() && m_key(m_items[row]) == m_key(next[i])) {
                replaceAt(row++, std::move(next[i++]));
                continue;
            }
            qsizetype end = i + 1;
            const QString stay = row < m_items.size() ? m_key(m_items[row]) : QString();
            while (end < next.size() && (row >= m_items.size() || m_key(next[end]) != stay)) ++end;
            beginInsertRows({}, int(row), int(row + end - i - 1));
            m_items.insert(row, end - i, T{});
            for (qsizetype k = i; k < end; ++k) m_items[row++] = std::move(next[k]);
            endInsertRows();
            i = end;
        }
    }

    KeyOf m_key;
    QList<T> m_items;
};
