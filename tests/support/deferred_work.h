#pragma once
// What waits for the next turn of the event loop when a test tears its objects down: the
// coroutines a closed page resumes (PageResult) and deferred deletions. A test that ends without
// them leaves suspended coroutines behind, which LeakSanitizer reports at exit.

#include <QCoreApplication>
#include <QEvent>

namespace test_support {
inline void finishDeferredWork() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace test_support
