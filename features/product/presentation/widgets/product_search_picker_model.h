#pragma once
// The searchable string picker's list: the entries whose lower-case form contains the search text,
// with the entry "В списке нет подходящей професии" always kept, in list order; the entry marked
// when the sheet opened stays marked while anything is listed. A choice is reported as text, an
// empty one as null.

#include "foundation/domain/value_list_model.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

struct ProductPickerRow {
    Q_GADGET
    QML_VALUE_TYPE(productPickerRow)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool marked MEMBER marked)
public:
    QString text;
    bool marked = false;
    bool operator==(const ProductPickerRow&) const = default;
};

class ProductSearchPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showSearchProductAppealTypePicker")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    Q_PROPERTY(QString marked READ marked NOTIFY changed)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    static QString fixedEntry() { return QStringLiteral("В списке нет подходящей професии"); }

    ProductSearchPickerModel(QString initial, QStringList items, QString title, QObject* parent = nullptr);

    QString title() const { return m_title; }
    QString search() const { return m_search; }
    void setSearch(const QString& text);
    // The entry shown as chosen: the initial one while the list is not empty.
    QString marked() const { return m_filtered.isEmpty() ? QString() : m_initial; }
    QStringList filtered() const { return m_filtered; }
    ValueListModelBase* rows() { return &m_rows; }

    // What a tap on an entry reports; what the close button reports (the entry shown as chosen).
    Q_INVOKABLE QVariant pick(const QString& text) const { return text.isEmpty() ? QVariant() : QVariant(text); }
    Q_INVOKABLE QVariant closeChoice() const { return pick(marked()); }

signals:
    void changed();

private:
    void refilter();

    QString m_initial;
    QStringList m_items;
    QString m_title;
    QString m_search;
    QStringList m_filtered;
    ValueListModel<ProductPickerRow> m_rows;
};
