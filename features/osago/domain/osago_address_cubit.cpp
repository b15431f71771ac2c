/*
 * Drives the address and citizenship pickers through one state object: every change goes through
 * emitState, and publish turns the difference from the previous state into signals and list-model
 * rows. Country and hint requests each have their own generation counter, bumped before a request
 * starts, so an older answer comes back dropped and never writes state. Saving takes a hint
 * (tapped or freshly searched), checks its FIAS level, then stores it through setValue, which
 * needs the loaded countries; handOver or pickCountry finally asks the caller's callback whether
 * it takes the result.
 */
#include "features/osago/domain/osago_address_cubit.h"

#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/detach.h"
#include "features/osago/domain/osago_item_entity.h"

#include <algorithm>

OSAGOAddressCubit::OSAGOAddressCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent)
    : Cubit(OSAGOAddressState{}, parent), m_repository(std::move(repository)) {}

QString OSAGOAddressCubit::initialSearchText(const QString& callerText) {
    // An empty field starts from the translated country name plus ", ", so the first search
    // already names that country; any other text is kept as it is.
    return callerText.isEmpty() ? translate(QStringLiteral("russia")) + QStringLiteral(", ") : callerText;
}

void OSAGOAddressCubit::openAddressPicker(const QString& callerText) {
    // Both requests are detached, so this returns before either answers; the hint search reads the
    // text set on the line before it.
    detach(fetchCountries(false));
    setSearchText(initialSearchText(callerText));
    detach(fetchHints());
}

void OSAGOAddressCubit::openCitizenshipPicker(const QString& callerText) {
    // The citizenship picker asks for the sorted list and sets the text without searching hints.
    detach(fetchCountries(true));
    setSearchText(callerText);
}

QCoro::Task<> OSAGOAddressCubit::fetchCountries(bool isAlphabet) {
    // Remembered so that editSearchText reloads in the same mode after a failed load.
    m_alphabet = isAlphabet;
    // Bumped before the request, so any country request still in flight comes back dropped.
    ++m_countriesGeneration;
    {
        OSAGOAddressState next = state();
        next.countriesList = OSAGOCountriesSnapshot::waiting();
        emitState(std::move(next));
    }
    std::shared_ptr<OSAGORepository> repository = m_repository;
    auto call = runCall(this, QStringLiteral("OSAGORepository.fetchCountries"), repository->fetchCountries(),
                        &m_countriesGeneration);
    auto r = co_await call;
    // A dropped answer belongs to a superseded request and leaves the state untouched.
    if (r.dropped()) co_return;
    std::optional<QList<OSAGOCountriesEntity>>& list = r.value;

    // The state is read again after the await, because other emits may have changed it meanwhile.
    OSAGOAddressState next = state();
    if (r.error) {
        // On error the sorted list from an earlier load is left as it was.
        next.countriesList = OSAGOCountriesSnapshot::withError(ConnectionState::done, *r.error);
        emitState(std::move(next));
        co_return;
    }
    if (isAlphabet) {
        // A copy is sorted so countriesList keeps the back office's order; stable_sort keeps names
        // equal after lower-casing in that order.
        QList<OSAGOCountriesEntity> sorted = *list;
        // QString's operator< compares UTF-16 code units: "ё" (U+0451) sorts after "я" (U+044F).
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.shortName.value_or(QString()).toLower() < b.shortName.value_or(QString()).toLower();
        });
        QList<OSAGOItemEntity> items;
        items.reserve(sorted.size());
        for (const OSAGOCountriesEntity& c : sorted)
            items << OSAGOItemEntity{c.shortName, c.codeOkcm ? std::optional<double>(double(*c.codeOkcm)) : std::nullopt};
        next.countriesAlphabetList = std::move(items);
        // Emitted from a copy, so `next` still holds the sorted list when the second emit adds
        // countriesList; publish runs for each emit.
        emitState(next);
    }
    next.countriesList = OSAGOCountriesSnapshot::withData(ConnectionState::done, std::move(*list));
    emitState(std::move(next));
}

QCoro::Task<std::optional<OSAGOHintsSnapshot>> OSAGOAddressCubit::searchHints() {
    // Bumped even for a too-short text, so shortening the text also drops a longer text's pending
    // answer.
    ++m_hintsGeneration;
    const QString text = searchText();
    // Example: "Мо" has size 2, below 3; the hints become nothing and that snapshot is returned
    // rather than nullopt, so saveAddress finds no hint and refuses with kladr_error.
    if (text.size() < minSearchLength) {
        OSAGOAddressState next = state();
        next.hintsList = OSAGOHintsSnapshot::nothing();
        emitState(std::move(next));
        co_return next.hintsList;
    }
    {
        OSAGOAddressState next = state();
        next.hintsList = OSAGOHintsSnapshot::waiting();
        emitState(std::move(next));
    }
    std::shared_ptr<OSAGORepository> repository = m_repository;
    // A newer search owns the list now; its answer would show hints of a text no longer typed.
    auto call = runCall(this, QStringLiteral("OSAGORepository.fetchHints"),
                        repository->fetchHints(text), &m_hintsGeneration);
    auto r = co_await call;
    // nullopt tells saveAddress that a newer search superseded this one.
    if (r.dropped()) co_return std::nullopt;
    const OSAGOHintsSnapshot done = r.error ? OSAGOHintsSnapshot::withError(ConnectionState::done, *r.error)
                                            : OSAGOHintsSnapshot::withData(ConnectionState::done, std::move(*r.value));
    OSAGOAddressState next = state();
    next.hintsList = done;
    emitState(std::move(next));
    co_return done;
}

QCoro::Task<> OSAGOAddressCubit::fetchHints() {
    auto search = searchHints();
    co_await search;
}

void OSAGOAddressCubit::setSearchText(const QString& text) {
    OSAGOAddressState next = state();
    next.searchText = text;
    emitState(std::move(next));
}

void OSAGOAddressCubit::editSearchText(const QString& text) {
    // An unchanged text returns here, so retyping the same text neither searches nor reloads.
    if (state().searchText == text) return;
    setSearchText(text);
    const auto& countries = state().countriesList;
    // Countries reload only when never requested or when the last load failed: an error snapshot
    // is neither waiting nor has data.
    if (!countries || (!countries->isWaiting() && !countries->hasData())) detach(fetchCountries(m_alphabet));
    detach(fetchHints());
}

void OSAGOAddressCubit::tapHint(int position) {
    const auto& hints = state().hintsList;
    if (!hints || !hints->data || position < 0 || position >= hints->data->size()) return;
    // Kept so saveAddress can store this exact hint while the field still shows its value.
    m_tapped = hints->data->at(position);
    // If the value equals the current text, editSearchText does nothing and no new search runs.
    editSearchText(m_tapped->value.value_or(QString()));
}

bool OSAGOAddressCubit::countriesLoaded() const {
    return state().countriesList && state().countriesList->hasData();
}

const OSAGOCountriesEntity* OSAGOAddressCubit::countryNamed(const QString& name) const {
    if (!countriesLoaded() || name.isEmpty()) return nullptr;
    for (const OSAGOCountriesEntity& c : *state().countriesList->data) {
        // Names compare case-insensitively and the first match in back-office order wins; the
        // pointer points into the current state, so setValue reads from it before emitting.
        if (c.shortName && QString::compare(*c.shortName, name, Qt::CaseInsensitive) == 0) return &c;
    }
    return nullptr;
}

bool OSAGOAddressCubit::setValue(const OSAGOHintsEntity& hint) {
    const OSAGOCountriesEntity* found = countryNamed(hint.country.value_or(QString()));
    // Refusing here keeps a missing id or code from ever being stored.
    if (!found || !found->id || !found->codeOkcm) return false;
    OSAGOAddressState next = state();
    next.regCountry = found->id;
    next.countryOKCM = found->codeOkcm;
    // A hint without a KLADR code leaves none, so the checkout looks the code up by the address.
    next.kladrId = hint.kladrId;
    next.country = hint.country;
    if (hint.fiasId) next.fiasId = hint.fiasId;
    // An absent street is stored as an empty string, not as absent.
    next.addressStreet = hint.addressStreet.value_or(QString());
    emitState(std::move(next));
    return true;
}

void OSAGOAddressCubit::setAlphabetValue(std::optional<QString> country, std::optional<qint64> countryOKCM) {
    OSAGOAddressState next = state();
    if (country) next.country = std::move(country);
    if (countryOKCM) next.countryOKCM = countryOKCM;
    emitState(std::move(next));
}

int OSAGOAddressCubit::fiasLevelOf(const OSAGOHintsEntity& hint) {
    if (!hint.fiasLevel) return 0;
    bool ok = false;
    // Example: "6" gives 6 and passes the house check; "6a" fails to parse and gives 0.
    const int level = hint.fiasLevel->toInt(&ok, 10);
    return ok ? level : 0;
}

QCoro::Task<OSAGOAddressPick> OSAGOAddressCubit::saveAddress() {
    // Checked after the search's await, when the holder may have been destroyed.
    auto alive = this->alive();
    if (!countriesLoaded()) {
        // The next edit loads them again.
        co_return OSAGOAddressPick{false, {}, QStringLiteral("error_get_countries")};
    }
    std::optional<OSAGOHintsEntity> hint;
    // The tapped hint counts only while the field shows its value exactly; any later edit falls
    // through to a fresh search.
    if (m_tapped && m_tapped->value.value_or(QString()) == searchText()) {
        hint = m_tapped;
    } else {
        // The fresh search also bumps the hints generation, dropping a search started by an
        // earlier edit.
        auto search = searchHints();
        const std::optional<OSAGOHintsSnapshot> found = co_await search;
        // Gone, or the customer typed on: this save answers a text no longer shown.
        if (!alive || !found) co_return OSAGOAddressPick{};
        // An empty answer leaves no hint, which ends in kladr_error below.
        if (found->data && !found->data->isEmpty()) hint = found->data->first();
    }
    // The level is checked before setValue, so an imprecise hint stores nothing; example: level
    // "4" is below 6 and is refused.
    if (!hint || fiasLevelOf(*hint) < minFiasLevel || !setValue(*hint))
        co_return OSAGOAddressPick{false, {}, QStringLiteral("kladr_error")};
    // The text is the hint's own value, which can differ from what was typed.
    co_return OSAGOAddressPick{true, hint->value.value_or(QString()), {}};
}

OSAGOAddressPick OSAGOAddressCubit::handOver(OSAGOAddressPick stored, const OnTap& onTap) {
    // A refused pick stays refused without calling back; a stored one becomes untaken when there
    // is no callback or it declines.
    if (stored.taken) stored.taken = onTap && onTap(*this);
    return stored;
}

OSAGOAddressPick OSAGOAddressCubit::pickCountry(int position, const OnTap& onTap) {
    const auto& list = state().countriesAlphabetList;
    // An out-of-range position gives a default pick: not taken and no error key.
    if (!list || position < 0 || position >= list->size()) return {};
    const OSAGOItemEntity item = list->at(position);
    const std::optional<qint64> code = osagoIdentifierOf(item.identifier);
    if (!code) return OSAGOAddressPick{false, {}, QStringLiteral("kladr_error")};
    // The state is written before the callback runs, so the callback reads the new country and
    // code.
    setAlphabetValue(item.name, *code);
    const bool taken = onTap && onTap(*this);
    return OSAGOAddressPick{taken, item.name.value_or(QString()), {}};
}

bool OSAGOAddressCubit::canSave() const {
    const auto& hints = state().hintsList;
    return hints && hints->data && !hints->data->isEmpty();
}

void OSAGOAddressCubit::publish(const OSAGOAddressState& previous) {
    if (changed(previous, &OSAGOAddressState::searchText)) emit searchTextChanged();
    if (changed(previous, &OSAGOAddressState::countriesList)) emit countriesChanged();
    if (changed(previous, &OSAGOAddressState::hintsList)) {
        QList<OSAGOHintRow> rows;
        // Rows are rebuilt whole; each row's position is its index, which tapHint maps back; a
        // waiting or failed search gives no rows.
        if (state().hintsList && state().hintsList->data) {
            const auto& data = *state().hintsList->data;
            for (int i = 0; i < data.size(); ++i) rows << OSAGOHintRow{i, data[i].value.value_or(QString())};
        }
        m_hints.setItems(std::move(rows));
        emit hintsChanged();
    }
    if (changed(previous, &OSAGOAddressState::countriesAlphabetList)) {
        QList<OSAGOCountryRow> rows;
        if (state().countriesAlphabetList) {
            const auto& list = *state().countriesAlphabetList;
            for (int i = 0; i < list.size(); ++i)
                rows << OSAGOCountryRow{i, list[i].name.value_or(QString()), osagoIdentifierOf(list[i].identifier).has_value()};
        }
        m_countries.setItems(std::move(rows));
    }
}

#include "moc_osago_address_cubit.cpp"
