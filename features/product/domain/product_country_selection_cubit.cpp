/*
 * Drives the countries step. The list is fetched at most once, after the abroad question is
 * answered, and a search filters it into searchCountries. Picks are kept in selectedCountries,
 * with the CIS flag recomputed on each change. Each change copies the state, edits the copy and
 * emits it whole, and publish rebuilds the two row models (search results and picks) from that
 * state.
 */
#include "features/product/domain/product_country_selection_cubit.h"

#include "foundation/domain/holder_call.h"
#include "foundation/utils/detach.h"

#include <algorithm>

namespace {
QString rowKey(const ProductCountryRow& row) { return QString::number(row.countryId); }

QList<ProductCountryRow> rowsOf(const QList<ProductCountryEntity>& countries) {
    QList<ProductCountryRow> rows;
    rows.reserve(countries.size());
    for (const auto& c : countries) rows << ProductCountryRow{c.id, c.name, c.isSelected};
    return rows;
}

// Replaces the first entry with that id by a copy with the new mark; false when there is none.
bool mark(QList<ProductCountryEntity>& list, qint64 id, bool isSelected, ProductCountryEntity* changed = nullptr) {
    const auto it = std::find_if(list.begin(), list.end(), [id](const ProductCountryEntity& c) { return c.id == id; });
    if (it == list.end()) return false;
    it->isSelected = isSelected;
    if (changed) *changed = *it;
    return true;
}
} // namespace

ProductCountrySelectionCubit::ProductCountrySelectionCubit(std::shared_ptr<ProductRepository> repository,
                                                           ProductCountrySelectionState initial, QObject* parent)
    : Cubit(std::move(initial), parent), m_repository(std::move(repository)), m_rows(rowKey), m_chips(rowKey) {
    // Fills both models from the initial state, which may already hold countries and picks.
    publish(state());
}

bool ProductCountrySelectionCubit::allInCis(const QList<ProductCountryEntity>& selected) {
    return std::all_of(selected.begin(), selected.end(), [](const ProductCountryEntity& c) {
        return std::find(cisCodes.begin(), cisCodes.end(), c.codeOkcm) != cisCodes.end();
    });
}

QCoro::Task<> ProductCountrySelectionCubit::getCountries() {
    // Returns early while the question is open, while a load runs, or once a list exists. So a
    // loaded list is never fetched again, and retry() after a success does nothing.
    if (isClosed() || m_loading || asking() || !state().countries.isEmpty()) co_return;
    // m_loading blocks a second start during the await, before any answer arrives.
    m_loading = true;
    ProductCountrySelectionState waiting = state();
    waiting.asyncSnapshot = decltype(waiting.asyncSnapshot)::waiting();
    emitState(waiting);
    auto call = runCall(this, QStringLiteral("ProductRepository.fetchCountries"), m_repository->fetchCountries());
    auto r = co_await call;
    if (r.dropped()) co_return;
    m_loading = false;
    ProductCountrySelectionState next = state();
    if (r.error) {
        const ErrorModel model = *r.error;
        // A failure keeps the old lists and stores the error in the snapshot, so failed() turns
        // true. It then raises loadFailed once for this load.
        next.asyncSnapshot = decltype(next.asyncSnapshot)::withError(ConnectionState::none, model);
        emitState(next);
        emit loadFailed(model.message);
        co_return;
    }
    const QList<ProductCountryEntity> countries = std::move(*r.value);
    next.asyncSnapshot = {};
    next.countries = countries;
    // Search results start as the full list; a search text set before the answer is not applied to
    // it.
    next.searchCountries = countries;
    emitState(next);
}

void ProductCountrySelectionCubit::setAbroad(bool abroad) {
    ProductCountrySelectionState next = state();
    next.inYouAlreadyAbroad = abroad;
    emitState(next);
}

void ProductCountrySelectionCubit::answer(bool abroad) {
    setAbroad(abroad);
    detach(getCountries());
}

void ProductCountrySelectionCubit::retry() { detach(getCountries()); }

void ProductCountrySelectionCubit::searchCountries(const QString& text) {
    // Matching is case-insensitive on trimmed text, and picked countries stay in the results
    // whatever the text. An empty text keeps every country, since any name contains it. Example: "
    // ФИН" becomes "фин" and keeps a country named "Финляндия".
    const QString wanted = text.trimmed().toLower();
    ProductCountrySelectionState next = state();
    next.searchCountries.clear();
    for (const auto& c : state().countries)
        if (c.isSelected || c.name.trimmed().toLower().contains(wanted)) next.searchCountries << c;
    next.searchText = text;
    emitState(next);
}

void ProductCountrySelectionCubit::selectedCountry(qint64 id, bool isSelected) {
    ProductCountrySelectionState next = state();
    ProductCountryEntity changed;
    // Both lists must hold the id, else nothing changes. The marks are made on the copy, so the
    // returns below discard them too. The picked entry is the searchCountries copy carrying its
    // new mark.
    if (!mark(next.countries, id, isSelected) || !mark(next.searchCountries, id, isSelected, &changed)) return;
    if (isSelected) {
        // The limit holds here too, whatever a screen lets through.
        if (locked()) return;
        // A country already picked is not added a second time.
        const bool already = std::any_of(state().selectedCountries.begin(), state().selectedCountries.end(),
                                         [id](const ProductCountryEntity& c) { return c.id == id; });
        if (already) return;
        next.selectedCountries << changed;
    } else {
        next.selectedCountries.removeIf([id](const ProductCountryEntity& c) { return c.id == id; });
    }
    // Recomputed after picking and after unpicking; with no country left it is true, as all_of
    // over an empty list is.
    next.atLeastOneCountryIsPartOfTheCis = allInCis(next.selectedCountries);
    emitState(next);
}

void ProductCountrySelectionCubit::publish(const ProductCountrySelectionState& previous) {
    Q_UNUSED(previous);
    // Rows show the search results and chips the picks, each rebuilt in full.
    m_rows.setItems(rowsOf(state().searchCountries));
    m_chips.setItems(rowsOf(state().selectedCountries));
    emit viewChanged();
}

#include "moc_product_country_selection_cubit.cpp"
