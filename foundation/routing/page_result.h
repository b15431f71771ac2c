#pragma once
// The value a page leaves with. Completed once, when the page is removed from its router (with
// the popped value, or an empty value when it was removed otherwise); awaiting it afterwards gives
// that value at once. Waiting coroutines resume on the next event-loop turn, never inside the
// router operation that removed the page.

#include <QVariant>

#include <coroutine>
#include <memory>
#include <vector>

class PageResult {
public:
    bool isDone() const { return m_done; }
    const QVariant& value() const { return m_value; }
    void complete(const QVariant& value);

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<PageResult> state) : m_state(std::move(state)) {}
        bool await_ready() const noexcept { return m_state->m_done; }
        void await_suspend(std::coroutine_handle<> h) { m_state->m_waiters.push_back(h); }
        QVariant await_resume() const { return m_state->m_value; }
    private:
        std::shared_ptr<PageResult> m_state;
    };

    // co_await PageResult::wait(state)
    static Awaiter wait(std::shared_ptr<PageResult> state) { return Awaiter(std::move(state)); }

private:
    bool m_done = false;
    QVariant m_value;
    std::vector<std::coroutine_handle<>> m_waiters;
};

