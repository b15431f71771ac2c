/*
 * Turns the entities of the three draft holders into uniform HomeDraft rows and keeps a map of
 * them, one key per holder, in step with those holders. DraftsNotifier reads every holder once
 * when it is built, then on a holder's stateChanged rebuilds only that holder's list and emits
 * changed only when the list differs. sorted() merges the three lists through getSortDrafts into
 * the home order. A holder that is null when the notifier is built contributes an empty list.
 */
#include "features/main/domain/main_utils.h"

#include "libs/base/json_codec.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/product/domain/product_draft_cubit.h"

#include <algorithm>

HomeDraft HomeDraft::of(const OSAGODraftEntity& draft) {
    // OSAGO and mortgage drafts carry an empty product type; only product drafts name theirs,
    // through enumName of their productType.
    return {QString::fromLatin1(osagoKind), draft.id, QString(), draft.dateTimeCreate};
}

HomeDraft HomeDraft::of(const ProductDraftEntity& draft) {
    return {QString::fromLatin1(productKind), draft.id, enumName(draft.productType), draft.dateTimeCreate};
}

HomeDraft HomeDraft::of(const MortgageDraftEntity& draft) {
    return {QString::fromLatin1(mortgageKind), draft.id, QString(), draft.dateTimeCreate};
}

QList<HomeDraft> MainUtils::getSortDrafts(const QList<HomeDraft>& mortgage, const QList<HomeDraft>& osago,
                                          const QList<HomeDraft>& travel) {
    // Since stable_sort keeps equal keys in input order, two drafts with identical creation texts
    // stay travel before OSAGO before mortgage. The order follows the texts, so it is
    // chronological only when every text uses one format whose fields run from largest to
    // smallest.
    QList<HomeDraft> all = travel + osago + mortgage;
    // QString's operator< compares UTF-16 code units.
    std::stable_sort(all.begin(), all.end(),
                     [](const HomeDraft& a, const HomeDraft& b) { return a.dateTimeCreate < b.dateTimeCreate; });
    return all;
}

DraftsNotifier::DraftsNotifier(OSAGODraftCubit* osago, ProductDraftCubit* product, MortgageDraftCubit* mortgage,
                               QObject* parent)
    : QObject(parent), m_osago(osago), m_product(product), m_mortgage(mortgage) {
    // The map is filled before any connection exists, so value() and sorted() are complete right
    // after construction. An absent holder still gets its key, holding an empty list.
    m_value.insert(QString::fromLatin1(osagoKey), osagoDrafts());
    m_value.insert(QString::fromLatin1(productKey), productDrafts());
    m_value.insert(QString::fromLatin1(mortgageKey), mortgageDrafts());
    // Each connection replaces only its own key. With this as the context object, the connection
    // ends when the notifier is destroyed.
    if (osago)
        connect(osago, &CubitBase::stateChanged, this, [this] { replace(QString::fromLatin1(osagoKey), osagoDrafts()); });
    if (product)
        connect(product, &CubitBase::stateChanged, this,
                [this] { replace(QString::fromLatin1(productKey), productDrafts()); });
    if (mortgage)
        connect(mortgage, &CubitBase::stateChanged, this,
                [this] { replace(QString::fromLatin1(mortgageKey), mortgageDrafts()); });
}

// The copy reads the holders afresh and makes its own connections, so it lives and updates
// independently of this notifier. A holder destroyed since then reads as null through QPointer and
// contributes an empty list.
DraftsNotifier* DraftsNotifier::copy(QObject* parent) const {
    return new DraftsNotifier(m_osago, m_product, m_mortgage, parent);
}

QList<HomeDraft> DraftsNotifier::sorted() const {
    // The argument order matches getSortDrafts' parameters (mortgage, osago, travel): product
    // drafts go in as the travel list.
    return MainUtils::getSortDrafts(m_value.value(QString::fromLatin1(mortgageKey)),
                                    m_value.value(QString::fromLatin1(osagoKey)),
                                    m_value.value(QString::fromLatin1(productKey)));
}

void DraftsNotifier::replace(const QString& key, QList<HomeDraft> drafts) {
    // HomeDraft's defaulted == compares all four fields, so listeners hear changed only when a
    // field or the count really differs.
    if (m_value.value(key) == drafts) return;
    QMap<QString, QList<HomeDraft>> next = m_value;
    next.insert(key, std::move(drafts));
    m_value = std::move(next);
    emit changed();
}

QList<HomeDraft> DraftsNotifier::osagoDrafts() const {
    QList<HomeDraft> out;
    if (!m_osago) return out;
    // A list that was never loaded (nullopt) counts as no drafts.
    for (const auto& d : m_osago->state().osagoDraftList.value_or(QList<OSAGODraftEntity>())) out << HomeDraft::of(d);
    return out;
}

QList<HomeDraft> DraftsNotifier::productDrafts() const {
    QList<HomeDraft> out;
    if (!m_product) return out;
    for (const auto& d : m_product->state().drafts) out << HomeDraft::of(d);
    return out;
}

QList<HomeDraft> DraftsNotifier::mortgageDrafts() const {
    QList<HomeDraft> out;
    if (!m_mortgage) return out;
    for (const auto& d : m_mortgage->state().drafts) out << HomeDraft::of(d);
    return out;
}

#include "moc_main_utils.cpp"
