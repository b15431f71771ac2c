/*
 * Loads the offered sums for the trip's region, keeps the chosen sum and currency tab, and mirrors
 * them into a row model for the view. getSumsInsured reuses stored data while it still fits the
 * region and CIS flag. Otherwise it reloads and carries over a stored choice whose title is still
 * offered. Row taps go through tapRow to setValues, which takes the currency from the region and
 * tab. Each state change reaches publish, which rebuilds the rows.
 */
#include "features/product/domain/product_sum_insured_cubit.h"

#include "foundation/domain/holder_call.h"

#include <algorithm>

namespace {
// Prefers the chosen row's numeric value. Without a valid row index it parses the title instead:
// "75 000" gives 75000 once the spaces are removed.
double chosenValue(const ProductSumInsuredData& d) {
    if (d.selectedRadioIndex && *d.selectedRadioIndex >= 0 && *d.selectedRadioIndex < d.currencies.size())
        return d.currencies[*d.selectedRadioIndex].value;
    QString digits = d.currencySum;
    digits.remove(QLatin1Char(' '));
    return digits.toDouble();
}
} // namespace

ProductSumInsuredCubit::ProductSumInsuredCubit(std::shared_ptr<ProductRepository> repository,
                                               ProductSumInsuredState initial, QObject* parent)
    : Cubit(std::move(initial), parent), m_repository(std::move(repository)) {
    // Builds the rows from the initial state so the view has them before any change is emitted.
    publish(state());
}

ProductCurrencyType ProductSumInsuredCubit::currencyOf(bool inRussia, int tab) {
    if (inRussia) return ProductCurrencyType::rub;
    if (tab == 0) return ProductCurrencyType::eur;
    if (tab == 1) return ProductCurrencyType::usd;
    return ProductCurrencyType::none;
}

bool ProductSumInsuredCubit::fits(const ProductSumInsuredData& data, bool cis, bool inRussia) {
    // Data with no currency yet fits either region. Otherwise rouble data fits only a trip within
    // Russia, and foreign-currency data fits only a trip abroad.
    if (data.currencyType != ProductCurrencyType::none && (data.currencyType == ProductCurrencyType::rub) != inRussia)
        return false;
    // For a CIS trip, any offered sum of 50 000 or more means the list was loaded without the CIS
    // cut and must be loaded again.
    if (cis && std::any_of(data.currencies.begin(), data.currencies.end(),
                           [](const ProductSumEntity& s) { return s.value >= cisLimit; }))
        return false;
    return true;
}

bool ProductSumInsuredCubit::chosenAtOrOverCisLimit(const ProductSumInsuredState& state) {
    const auto* d = unionCase<ProductSumInsuredData>(state);
    // Returns false while no data is loaded or no sum is chosen.
    return d && !d->currencySum.isEmpty() && chosenValue(*d) >= cisLimit;
}

QCoro::Task<> ProductSumInsuredCubit::getSumsInsured(bool cis, bool inRussia) {
    // A closed holder neither loads nor emits.
    if (isClosed()) co_return;
    m_inRussia = inRussia;
    std::optional<ProductSumInsuredData> stored;
    if (const auto* d = unionCase<ProductSumInsuredData>(state())) {
        // Fitting data is kept as it is, choice included. Only the view is told to refresh, since
        // m_inRussia may have changed.
        if (fits(*d, cis, inRussia)) {
            emit viewChanged();
            co_return;
        }
        // This copy is kept only to carry its choice into the reloaded list.
        stored = *d;
    }
    emitState(ProductSumInsuredState{UnionLoading{}});
    auto call = runCall(this, QStringLiteral("ProductRepository.fetchSumsInsured"),
                        m_repository->fetchSumsInsured(inRussia));
    auto r = co_await call;
    // A dropped result ends the call with no further state change.
    if (r.dropped()) co_return;
    if (r.error) {
        const ErrorModel model = *r.error;
        emitState(ProductSumInsuredState{UnionFailure{model}});
        // The failure is stored in the state and also sent once as a message.
        emit loadFailed(model.message);
        co_return;
    }
    QList<ProductSumEntity> sums = std::move(*r.value);
    // The CIS cut is applied here, on the client side. From 30 000, 50 000 and 100 000 only 30 000
    // is left.
    if (cis) sums.removeIf([](const ProductSumEntity& s) { return s.value >= cisLimit; });
    ProductSumInsuredData data;
    data.currencies = sums;
    // A stored choice in the same currency that is still offered stays chosen.
    if (stored && stored->selectedRadioIndex && stored->currencyType != ProductCurrencyType::none
        && (stored->currencyType == ProductCurrencyType::rub) == inRussia) {
        const auto it = std::find_if(sums.begin(), sums.end(),
                                     [&](const ProductSumEntity& s) { return s.title == stored->currencySum; });
        // The index is found again by title, so the choice survives a reordered list. Otherwise
        // the new data starts with nothing chosen and tab 0.
        if (it != sums.end()) {
            data.selectedRadioIndex = int(it - sums.begin());
            data.selectedTabIndex = stored->selectedTabIndex;
            data.currencySum = stored->currencySum;
            data.currencyType = stored->currencyType;
            data.currencyUnicode = stored->currencyUnicode;
        }
    }
    emitState(ProductSumInsuredState{data});
}

void ProductSumInsuredCubit::setValues(const QString& title, ProductCurrencyType currency, const QString& sign,
                                       int index) {
    const auto* d = unionCase<ProductSumInsuredData>(state());
    if (!d) return;
    ProductSumInsuredData next = *d;
    // Nothing here checks that index and title match; tapRow passes a matching pair.
    next.selectedRadioIndex = index;
    next.currencySum = title;
    next.currencyType = currency;
    next.currencyUnicode = sign;
    emitState(ProductSumInsuredState{next});
}

void ProductSumInsuredCubit::tabHandler(int tab) {
    const auto* d = unionCase<ProductSumInsuredData>(state());
    if (!d) return;
    ProductSumInsuredData next = *d;
    next.selectedTabIndex = tab;
    // A tab switch clears the chosen row, because the same row now stands for another currency.
    // currencySum and currencyType keep their old values.
    next.selectedRadioIndex.reset();
    emitState(ProductSumInsuredState{next});
}

void ProductSumInsuredCubit::tapRow(int index) {
    const auto* d = unionCase<ProductSumInsuredData>(state());
    // Taps out of range, and taps made before data has loaded, are ignored.
    if (!d || index < 0 || index >= d->currencies.size()) return;
    // Abroad on tab 1 a tap picks the dollar; within Russia the tab is ignored and the rouble is
    // used.
    const ProductCurrencyType currency = currencyOf(m_inRussia, d->selectedTabIndex);
    setValues(d->currencies[index].title, currency, unicode(currency), index);
}

int ProductSumInsuredCubit::selectedTabIndex() const {
    const auto* d = unionCase<ProductSumInsuredData>(state());
    // Tab 0 is reported while no data is loaded.
    return d ? d->selectedTabIndex : 0;
}

QString ProductSumInsuredCubit::currencyName() const {
    return enumName(currencyOf(m_inRussia, selectedTabIndex()));
}

void ProductSumInsuredCubit::publish(const ProductSumInsuredState& previous) {
    Q_UNUSED(previous);
    QList<ProductSumRow> rows;
    if (const auto* d = unionCase<ProductSumInsuredData>(state()))
        for (int i = 0; i < d->currencies.size(); ++i)
            rows << ProductSumRow{d->currencies[i].title, d->selectedRadioIndex == i};
    m_rows.setItems(std::move(rows));
    emit viewChanged();
}

#include "moc_product_sum_insured_cubit.cpp"
