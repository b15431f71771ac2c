#pragma once
// A button whose work no holder state shows (a document's check and opening): a second press while
// the work of the first one runs starts nothing. The flag is shared with the running task, so the
// task may outlive the object that owns the guard (the page closed meanwhile).

#include "foundation/utils/detach.h"

#include <memory>

class PressGuard {
public:
    // Starts the task `start` makes unless the one started here before still runs; false when the
    // press was ignored. A failure goes to onError, as with detach.
    template <class Start>
    bool run(Start start, DetachedError onError = {}) {
        if (*m_running) return false;
        *m_running = true;
        detach(track(start(), m_running), std::move(onError));
        return true;
    }
    bool running() const { return *m_running; }

private:
    static QCoro::Task<> track(QCoro::Task<> task, std::shared_ptr<bool> running) {
        // Cleared on the way out, also when the task fails.
        struct Clear {
            std::shared_ptr<bool> flag;
            ~Clear() { *flag = false; }
        } clear{std::move(running)};
        co_await task;
    }

    std::shared_ptr<bool> m_running = std::make_shared<bool>(false);
};
