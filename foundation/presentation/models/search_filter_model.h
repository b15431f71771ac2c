#pragma once
// Search and sort of a list model, in C++: QML sets the source, the role to search and the text.
//
//   SearchFilterModel { id: found; source: holder.makes; roleName: "name"; text: searchField.text }
//   AlphabetList { model: found; searchText: searchField.text }
//
// Rows whose role text contains the search text (case and surrounding blanks ignored) stay, in
// the source's order or, with `sorted`, in the role's locale order. Changes reach views as row
// inserts and removes.

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

class SearchFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* source READ sourceModel WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY roleNameChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool sorted READ sorted WRITE setSorted NOTIFY sortedChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit SearchFilterModel(QObject* parent = nullptr);

    void setSource(QAbstractItemModel* source);
    QString roleName() const { return m_roleName; }
    void setRoleName(const QString& name);
    QString text() const { return m_text; }
    void setText(const QString& text);
    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    int count() const { return rowCount(); }

signals:
    void sourceChanged();
    void roleNameChanged();
    void textChanged();
    void sortedChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void applyRole();
    QString m_roleName = QStringLiteral("name");
    QString m_text;
    bool m_sorted = false;
};
