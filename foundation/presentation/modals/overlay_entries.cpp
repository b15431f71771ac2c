/*
 * Holds the state changes of overlay entries: snack-bar phases, the single finish of a modal
 * handle, and the list model the overlay layer draws from. A handle's close, dismiss and
 * tapOutside all go through finish, which records the outcome and signals once.
 */
#include "foundation/presentation/modals/overlay_entries.h"

void TopSnackBarEntry::setPhase(Phase p) {
    if (p == m_phase) return;
    m_phase = p;
    emit phaseChanged();
}

void TopSnackBarEntry::tap() {
    if (m_phase == SlidingIn || m_phase == Shown) emit tapped();
}

void ModalHandle::close(const QVariant& result) { finish(false, result); }

void ModalHandle::dismiss() { finish(true, {}); }

void ModalHandle::tapOutside() {
    if (m_dismissible) dismiss();
}

void ModalHandle::finish(bool cancelled, const QVariant& result) {
    // The first finish wins: a dismiss after close, or a second close, keeps the first outcome and
    // sends no second signal.
    if (m_closing) return;
    m_closing = true;
    m_cancelled = cancelled;
    m_result = result;
    emit finished(cancelled, result);
}

QVariant OverlayEntryModel::data(const QModelIndex& index, int role) const {
    // Only the "entry" role answers; a deleted entry comes back as a null object.
    if (role != Qt::UserRole || !index.isValid() || index.row() >= m_items.size()) return {};
    return QVariant::fromValue(m_items.at(index.row()).data());
}

void OverlayEntryModel::append(QObject* entry) {
    beginInsertRows({}, int(m_items.size()), int(m_items.size()));
    m_items.append(entry);
    endInsertRows();
    emit countChanged();
}

// Removes the first match only; an entry not in the list changes nothing.
void OverlayEntryModel::remove(QObject* entry) {
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i) != entry) continue;
        beginRemoveRows({}, i, i);
        m_items.removeAt(i);
        endRemoveRows();
        emit countChanged();
        return;
    }
}

QList<QObject*> OverlayEntryModel::items() const {
    QList<QObject*> out;
    for (const auto& p : m_items) out.append(p.data());
    return out;
}

#include "moc_overlay_entries.cpp"
