#pragma once
// The ages step's holder: one birth date per traveller (empty until filled), at most five on the
// screen. Rows carry ids that stay with their entry, so a removal keeps the other cards and the
// texts typed into them.

#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/product/domain/product_number_and_age_of_lampoon_state.h"

#include <QtQml/qqmlregistration.h>

struct ProductInsuredRow {
    Q_GADGET
    QML_VALUE_TYPE(productInsuredRow)
    Q_PROPERTY(int rowId MEMBER rowId)
    Q_PROPERTY(QString date MEMBER date)
public:
    int rowId = 0;
    QString date;
    bool operator==(const ProductInsuredRow&) const = default;
};

class ProductNumberAndAgeOfLampoonCubit : public CUBIT_BASE(Cubit<ProductNumberAndAgeOfLampoonState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the ages step's route")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Fewer than five: the add row shows.
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY countChanged)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    explicit ProductNumberAndAgeOfLampoonCubit(ProductNumberAndAgeOfLampoonState initial = {}, QObject* parent = nullptr);

    Q_INVOKABLE void addInsured();
    void changeInsured(int index, const QString& value);
    Q_INVOKABLE void removeInsured(int index);
    // A card's edit: stored only when it is a complete, real date; shown as typed either way.
    Q_INVOKABLE void editInsured(int index, const QString& text);
    // What the card at index shows: the text typed last, or the stored date.
    QString shownText(int index) const { return index >= 0 && index < m_shown.size() ? m_shown[index] : QString(); }

    int count() const { return int(state().insureds.size()); }
    bool canAdd() const { return count() < ProductNumberAndAgeOfLampoonState::maxInsureds; }
    ValueListModelBase* rows() { return &m_rows; }
    // The row id of the entry at index.
    int rowId(int index) const { return index >= 0 && index < m_ids.size() ? m_ids[index] : -1; }

signals:
    void countChanged();

protected:
    void publish(const ProductNumberAndAgeOfLampoonState& previous) override;

private:
    QList<int> m_ids;
    QStringList m_shown; // per entry, beside the state: a half-typed date is never stored
    int m_nextId = 0;
    ValueListModel<ProductInsuredRow> m_rows;
};
