/*
 * Broadcast keeps its listeners in a State held by shared_ptr. Each Subscription holds a cancel
 * closure that captures only a weak_ptr to that State and the listener's id. Cancelling erases
 * that id if the State still exists and does nothing otherwise, which is what lets a Subscription
 * outlive its Broadcast. Subscription is move-only, so each cancel closure has exactly one owner.
 */
#pragma once
// Listening to a stream of values: Broadcast hands out Subscriptions; a subscription stops its
// listener when cancelled or destroyed, even after the broadcaster is gone.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : m_cancel(std::exchange(o.m_cancel, {})) {}
    // Cancels the listener this object already held, then takes over the other's. Self-assignment
    // is skipped so an object never cancels itself.
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            cancel();
            m_cancel = std::exchange(o.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    // exchange empties m_cancel before the call, so a second cancel, or the destructor after a
    // cancel, does nothing.
    void cancel() {
        if (auto c = std::exchange(m_cancel, {})) c();
    }
    bool isActive() const { return bool(m_cancel); }

private:
    std::function<void()> m_cancel;
};

template <class T>
class Broadcast {
public:
    using Listener = std::function<void(const T&)>;

    Subscription listen(Listener listener) {
        // Ids start at 1 and only grow, so a cancel closure never removes a listener added after
        // it.
        const int id = ++m_state->nextId;
        m_state->listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<State> weak = m_state;
        return Subscription([weak, id] {
            if (auto s = weak.lock())
                std::erase_if(s->listeners, [id](const Entry& e) { return e.id == id; });
        });
    }

    // Calls the listeners present at this moment; a listener may cancel itself or others.
    void add(const T& value) {
        // Loops over a copy so listeners can cancel or subscribe mid-loop. A copied entry runs
        // only if its id is still present, so a listener removed earlier in the round is skipped.
        // A listener added during the round first runs on the next add.
        const auto snapshot = m_state->listeners;
        for (const Entry& e : snapshot) {
            const bool stillThere = std::any_of(m_state->listeners.begin(), m_state->listeners.end(),
                                                [&](const Entry& x) { return x.id == e.id; });
            if (stillThere) (*e.fn)(value);
        }
    }

    int listenerCount() const { return int(m_state->listeners.size()); }

private:
    struct Entry {
        int id;
        // Held by shared_ptr so the snapshot's copy keeps a listener alive even if it is erased
        // while it runs.
        std::shared_ptr<Listener> fn;
    };
    struct State {
        int nextId = 0;
        std::vector<Entry> listeners;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
