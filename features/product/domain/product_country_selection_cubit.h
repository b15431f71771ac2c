#pragma once
// The countries step's holder: the question whether the customer is abroad already, the country
// list (loaded once the question is answered), the search over it and up to five picked countries.
// A failed load is announced once by loadFailed(); retry() loads again.

#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/product/domain/product_country_selection_state.h"
#include "features/product/domain/product_repository.h"

#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>

// One row of the list or one chip of the picked countries.
struct ProductCountryRow {
    Q_GADGET
    QML_VALUE_TYPE(productCountryRow)
    Q_PROPERTY(qint64 countryId MEMBER countryId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
public:
    qint64 countryId = 0;
    QString name;
    bool isSelected = false;
    bool operator==(const ProductCountryRow&) const = default;
};

class ProductCountrySelectionCubit : public CUBIT_BASE(Cubit<ProductCountrySelectionState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the countries step's route")
    // The question is still open.
    Q_PROPERTY(bool asking READ asking NOTIFY viewChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY viewChanged)
    // The last load failed: the retry button shows.
    Q_PROPERTY(bool failed READ failed NOTIFY viewChanged)
    // Unpicked rows ignore taps.
    Q_PROPERTY(bool locked READ locked NOTIFY viewChanged)
    // A search text that matches nothing.
    Q_PROPERTY(bool notFound READ notFound NOTIFY viewChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY viewChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY viewChanged)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(ValueListModelBase* chips READ chips CONSTANT)
public:
    static constexpr int maxSelected = 5;
    static constexpr qint64 russiaCode = 643;
    static constexpr std::array<qint64, 13> cisCodes{895, 31, 51, 112, 268, 398, 417, 498, 762, 795, 804, 860, 896};

    ProductCountrySelectionCubit(std::shared_ptr<ProductRepository> repository, ProductCountrySelectionState initial,
                                 QObject* parent = nullptr);

    // Loads the list once the question is answered and while it is empty.
    QCoro::Task<> getCountries();
    Q_INVOKABLE void setAbroad(bool abroad);
    // Answers the question and loads the list.
    Q_INVOKABLE void answer(bool abroad);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void searchCountries(const QString& text);
    Q_INVOKABLE void selectedCountry(qint64 id, bool isSelected);

    // Every picked country belongs to the CIS (true for none picked).
    static bool allInCis(const QList<ProductCountryEntity>& selected);

    bool asking() const { return !state().inYouAlreadyAbroad.has_value(); }
    bool loading() const { return state().asyncSnapshot.isWaiting(); }
    bool failed() const { return state().asyncSnapshot.hasError(); }
    bool locked() const { return state().selectedCountries.size() >= maxSelected; }
    bool notFound() const { return !state().searchText.isEmpty() && state().searchCountries.isEmpty(); }
    bool hasSelection() const { return !state().selectedCountries.isEmpty(); }
    QString searchText() const { return state().searchText; }
    ValueListModelBase* rows() { return &m_rows; }
    ValueListModelBase* chips() { return &m_chips; }

signals:
    void viewChanged();
    // Once per failed load, with the message to show.
    void loadFailed(const QString& message);

protected:
    void publish(const ProductCountrySelectionState& previous) override;

private:
    std::shared_ptr<ProductRepository> m_repository;
    bool m_loading = false;
    ValueListModel<ProductCountryRow> m_rows;
    ValueListModel<ProductCountryRow> m_chips;
};
