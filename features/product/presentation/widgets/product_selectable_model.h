#pragma once
// The sports sheet's own selection: it starts as the risk's chosen values and reaches the risk
// only through save. Rows are the risk's values whose Russian text contains the search text (any
// case), ticked when selected; chips are the selection in the order picked.

#include "foundation/domain/value_list_model.h"
#include "features/product/domain/product_program_insured_entity.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

struct ProductSelectableRow {
    Q_GADGET
    QML_VALUE_TYPE(productSelectableRow)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool ticked MEMBER ticked)
public:
    QString text;
    bool ticked = false;
    bool operator==(const ProductSelectableRow&) const = default;
};

class ProductSelectableModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showProductSelectable")
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    // Nothing selected and a search that matches nothing: the not-found view.
    Q_PROPERTY(bool notFound READ notFound NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(ValueListModelBase* chips READ chips CONSTANT)
public:
    using OnSave = std::function<void(const QList<ProductProgramInsuredValueEntity>&)>;
    ProductSelectableModel(QList<ProductProgramInsuredValueEntity> selection, ProductProgramInsuredEntity risk,
                           OnSave onSave, QObject* parent = nullptr);

    QString tagline() const { return m_risk.tagline; }
    QString search() const { return m_search; }
    void setSearch(const QString& text);
    bool notFound() const { return m_selection.isEmpty() && !m_search.isEmpty() && m_filtered.isEmpty(); }
    bool canSave() const { return !m_selection.isEmpty(); }
    const QList<ProductProgramInsuredValueEntity>& selection() const { return m_selection; }
    ValueListModelBase* rows() { return &m_rows; }
    ValueListModelBase* chips() { return &m_chips; }

    // A row's box: ticked appends the row's value, unticked removes its first equal entry.
    Q_INVOKABLE void tickRow(int row, bool ticked);
    // A chip's tap: its value unticked.
    Q_INVOKABLE void removeChip(int index);
    // Hands the selection to the caller; never with an empty selection.
    Q_INVOKABLE bool save();

signals:
    void changed();

private:
    void select(const ProductProgramInsuredValueEntity& value, bool ticked);
    void refresh();

    QList<ProductProgramInsuredValueEntity> m_selection;
    ProductProgramInsuredEntity m_risk;
    OnSave m_onSave;
    QString m_search;
    QList<ProductProgramInsuredValueEntity> m_filtered;
    ValueListModel<ProductSelectableRow> m_rows;
    ValueListModel<ProductSelectableRow> m_chips;
};
