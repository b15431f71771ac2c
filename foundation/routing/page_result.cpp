/*
 * Completes a page result once and resumes each waiter on a later event-loop turn when an
 * application object exists.
 */
#include "foundation/routing/page_result.h"

#include <QCoreApplication>
#include <QTimer>

void PageResult::complete(const QVariant& value) {
    if (m_done) return;
    m_done = true;
    m_value = value;
    auto waiters = std::exchange(m_waiters, {});
    for (auto h : waiters) {
        // Without a QCoreApplication the waiter resumes at once, inside this call.
        if (auto* app = QCoreApplication::instance())
            QTimer::singleShot(0, app, [h] { h.resume(); });
        else
            h.resume();
    }
}
