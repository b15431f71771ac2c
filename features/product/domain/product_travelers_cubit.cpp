/*
 * Keeps the traveller list of the details step, which traveller is the policyholder, and a row
 * model for the view. A new holder starts from a stored state or from one placeholder traveller
 * per birth date. rebuiltFromDates matches a stored list against changed dates. The overridden
 * emitState recomputes the validity flag before the base emitState. publish rebuilds the rows,
 * marking unnamed ones once checkNames has failed.
 */
#include "features/product/domain/product_travelers_cubit.h"

#include "foundation/localization/localization.h"

#include <algorithm>

ProductTravelersCubit::ProductTravelersCubit(std::optional<ProductTravelersState> stored, const QStringList& birthDates,
                                             QObject* parent)
    : Cubit(stored ? *stored : ProductTravelersState{initialTravelers(birthDates), false, std::nullopt}, parent) {
    publish(state());
}

// Each date gets an unnamed traveller whose placeholder is the translated name label.
QList<ProductTravelerEntity> ProductTravelersCubit::initialTravelers(const QStringList& birthDates) {
    QList<ProductTravelerEntity> travelers;
    for (const QString& date : birthDates) {
        ProductTravelerEntity t;
        t.plugFullName = translate(QStringLiteral("last_name_and_first_name"));
        t.birthDate = date;
        travelers << t;
    }
    return travelers;
}

ProductTravelersState ProductTravelersCubit::rebuiltFromDates(const ProductTravelersState& stored,
                                                              const QStringList& birthDates) {
    // Dates are matched to stored travellers by birth date, first match first. Each match leaves
    // the pool, so two travellers with the same date pair up in order.
    QList<ProductTravelerEntity> pool = stored.travelers;
    QList<int> origin; // the stored index each kept traveller came from
    for (int i = 0; i < pool.size(); ++i) origin << i;
    ProductTravelersState next;
    for (const QString& date : birthDates) {
        const auto it = std::find_if(pool.begin(), pool.end(),
                                     [&](const ProductTravelerEntity& t) { return t.birthDate == date; });
        if (it != pool.end()) {
            const auto at = int(it - pool.begin());
            // origin maps pool positions back to stored indexes so the policyholder mark follows
            // its traveller. Stored [A 01.01, B 02.02] with insured 1 and dates [02.02] gives [B]
            // with insured 0.
            if (stored.insuredIndex == origin[at]) next.insuredIndex = int(next.travelers.size());
            next.travelers << *it;
            pool.removeAt(at);
            origin.removeAt(at);
        } else {
            next.travelers << initialTravelers({date});
        }
    }
    // If the policyholder's traveller was dropped, leftover policyholder flags are cleared.
    for (auto& t : next.travelers)
        if (t.isInsuredIsTheInsured && !next.insuredIndex) t.isInsuredIsTheInsured = false;
    next.isTravelersValid = allNamed(next.travelers);
    return next;
}

bool ProductTravelersCubit::allNamed(const QList<ProductTravelerEntity>& travelers) {
    return std::all_of(travelers.begin(), travelers.end(),
                       [](const ProductTravelerEntity& t) { return !t.fullName.isEmpty(); });
}

bool ProductTravelersCubit::emitState(ProductTravelersState next) {
    next.isTravelersValid = allNamed(next.travelers);
    return Cubit::emitState(std::move(next));
}

void ProductTravelersCubit::updateTravelers(std::optional<int> index, ProductTravelerEntity traveler) {
    ProductTravelersState next = state();
    // A given index must name an existing traveller; no index means append.
    if (index && (*index < 0 || *index >= next.travelers.size())) return;
    const int at = index ? *index : int(next.travelers.size());
    // Setting the flag clears it on all others and moves insuredIndex to this traveller. Unsetting
    // it on the current holder clears insuredIndex.
    if (traveler.isInsuredIsTheInsured) {
        for (auto& u : next.travelers) u.isInsuredIsTheInsured = false;
        next.insuredIndex = at;
    } else if (next.insuredIndex == at) {
        next.insuredIndex.reset();
    }
    if (index) next.travelers[at] = traveler;
    else next.travelers << traveler;
    emitState(next);
}

void ProductTravelersCubit::addInsured(int index) {
    ProductTravelersState next = state();
    // Only insuredIndex changes; the travellers' flags stay as they are.
    next.insuredIndex = index;
    emitState(next);
}

void ProductTravelersCubit::removeInsured() {
    ProductTravelersState next = state();
    next.insuredIndex.reset();
    emitState(next);
}

void ProductTravelersCubit::removeTraveler(int index) {
    if (index < 0 || index >= count()) return;
    ProductTravelersState next = state();
    next.travelers.removeAt(index);
    // Later indexes shift down by one, so insuredIndex follows its traveller: removing 0 with
    // insured 2 gives insured 1.
    if (next.insuredIndex == index) next.insuredIndex.reset();
    else if (next.insuredIndex && *next.insuredIndex > index) next.insuredIndex = *next.insuredIndex - 1;
    emitState(next);
}

bool ProductTravelersCubit::showSwitch(std::optional<int> index) const {
    const int at = index ? *index : count();
    // The switch shows on every row while nobody holds the role, then only on the holder's row. No
    // index means a row about to be added.
    return !state().insuredIndex || *state().insuredIndex == at;
}

bool ProductTravelersCubit::checkNames() {
    // Marking stays on after a failed check until a later check passes, so later edits keep
    // highlighting any row that is still unnamed.
    m_marking = !state().isTravelersValid;
    publish(state());
    return state().isTravelersValid;
}

QStringList ProductTravelersCubit::birthDates() const {
    QStringList dates;
    for (const auto& t : state().travelers) dates << t.birthDate;
    return dates;
}

void ProductTravelersCubit::publish(const ProductTravelersState& previous) {
    Q_UNUSED(previous);
    QList<ProductTravelerRow> rows;
    for (const auto& t : state().travelers)
        rows << ProductTravelerRow{t.fullName.isEmpty() ? t.plugFullName : t.fullName, t.birthDate,
                                   m_marking && t.fullName.isEmpty()};
    m_rows.setItems(std::move(rows));
    emit viewChanged();
}

#include "moc_product_travelers_cubit.cpp"
