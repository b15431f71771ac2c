/*
 * One-shot cancellation flag that notifies its listeners on the first cancel.
 */
#include "foundation/data/network/cancel_token.h"

void CancelToken::cancel() {
    // Later calls emit nothing, so cancelled() fires once.
    if (m_cancelled) return;
    m_cancelled = true;
    emit cancelled();
}

#include "moc_cancel_token.cpp"
