#pragma once
// The sum step's holder: the offered sums of the trip's region (below 50 000 when every country
// is in the CIS), the currency tab abroad and the chosen sum.
//
// A stored list that no longer fits the trip (the other region's list, or sums of 50 000 or more
// for a CIS trip) is loaded again; the choice stays only while it is still offered.

#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/product/domain/product_repository.h"
#include "features/product/domain/product_sum_insured_state.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

struct ProductSumRow {
    Q_GADGET
    QML_VALUE_TYPE(productSumRow)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
public:
    QString title;
    bool isSelected = false;
    bool operator==(const ProductSumRow&) const = default;
};

class ProductSumInsuredCubit : public CUBIT_BASE(Cubit<ProductSumInsuredState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the sum step's route")
    Q_PROPERTY(bool loading READ loading NOTIFY viewChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY viewChanged)
    Q_PROPERTY(int selectedTabIndex READ selectedTabIndex NOTIFY viewChanged)
    Q_PROPERTY(bool inRussia READ inRussia NOTIFY viewChanged)
    // The currency icon of the rows: "rub", "eur" or "usd".
    Q_PROPERTY(QString currencyName READ currencyName NOTIFY viewChanged)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    // Sums from this amount on are not offered for a trip within the CIS.
    static constexpr double cisLimit = 50000;

    ProductSumInsuredCubit(std::shared_ptr<ProductRepository> repository, ProductSumInsuredState initial,
                           QObject* parent = nullptr);

    QCoro::Task<> getSumsInsured(bool cis, bool inRussia);
    void setValues(const QString& title, ProductCurrencyType currency, const QString& sign, int index);
    Q_INVOKABLE void tabHandler(int tab);
    // A tap on the row at `index`: that sum in the currency of the trip and tab.
    Q_INVOKABLE void tapRow(int index);

    // Rouble in Russia; abroad euro on tab 0, dollar on tab 1.
    static ProductCurrencyType currencyOf(bool inRussia, int tab);
    // Whether stored data still suits a trip of that region and CIS flag.
    static bool fits(const ProductSumInsuredData& data, bool cis, bool inRussia);
    // The chosen sum of stored data is one of 50 000 or more (no longer offered for the CIS).
    static bool chosenAtOrOverCisLimit(const ProductSumInsuredState& state);

    bool loading() const { return unionCase<UnionLoading>(state()) != nullptr; }
    bool hasData() const { return unionCase<ProductSumInsuredData>(state()) != nullptr; }
    int selectedTabIndex() const;
    bool inRussia() const { return m_inRussia; }
    QString currencyName() const;
    ValueListModelBase* rows() { return &m_rows; }

signals:
    void viewChanged();
    // Once per failed load.
    void loadFailed(const QString& message);

protected:
    void publish(const ProductSumInsuredState& previous) override;

private:
    std::shared_ptr<ProductRepository> m_repository;
    bool m_inRussia = false;
    ValueListModel<ProductSumRow> m_rows;
};
