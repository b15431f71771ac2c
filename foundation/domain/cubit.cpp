/*
 * Closes a holder only once: onClose runs before closedChanged, and repeat calls do nothing.
 */
#include "foundation/domain/cubit.h"

void CubitBase::close() {
    if (m_closed) return;
    m_closed = true;
    onClose();
    emit closedChanged();
}

#include "moc_cubit.cpp"
