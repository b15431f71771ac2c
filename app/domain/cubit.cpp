/*
 * Marks a holder closed exactly once, running onClose before closedChanged.
 */
#include "app/domain/cubit.h"

void CubitBase::close() {
    if (m_closed) return;
    m_closed = true;
    onClose();
    emit closedChanged();
}
