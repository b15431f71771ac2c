#pragma once
// Persisted state holders: every emitted state is stored as JSON in IAppSecureStorage under
// the holder's key (its class name, passed explicitly), and recoverState() brings it back at
// start-up. The stored JSON is a file format: keep key names and enum spellings stable.

#include "app/data/storage/i_app_secure_storage.h"
#include "app/domain/cubit.h"
#include "app/utils/json_codec.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>

class TalkerService;

// Writes one holder's states in order. While a write is in flight only the newest pending
// state is kept and written next, so the state emitted last is the one that stays stored,
// whatever order the store completes writes in.
class PersistedStateStore {
public:
    PersistedStateStore(IAppSecureStorage& storage, TalkerService& talker, QString key);
    const QString& key() const;

    // Completes normally once this map (or a newer one) was written; a failed write is logged
    // as "Ошибка сохранения состояния <key>".
    QCoro::Task<> save(json::object map);
    // Completes once every save started so far has finished.
    QCoro::Task<> flush();
    // Nothing stored -> nullopt; a text that is not a JSON object throws JsonDecodeError.
    QCoro::Task<std::optional<json::object>> restore();

    struct Queue;

private:
    // Shared with the running write, so the newest state is still written after the holder is gone.
    std::shared_ptr<Queue> m_queue;
};

template <class State>
class PersistedCubit : public Cubit<State> {
public:
    PersistedCubit(State initial, IAppSecureStorage& storage, TalkerService& talker, QString storageKey,
                   QObject* parent = nullptr)
        : Cubit<State>(std::move(initial), parent), m_store(storage, talker, std::move(storageKey)) {}

    const QString& storageKey() const { return m_store.key(); }

    QCoro::Task<> saveState(json::object map) { return m_store.save(std::move(map)); }
    QCoro::Task<std::optional<json::object>> restoreState() { return m_store.restore(); }
    QCoro::Task<> flushSaves() { return m_store.flush(); }

    // Reads the stored state and, when there is one, emits it (which stores it again).
    // Read and decoding errors reach the caller.
    virtual QCoro::Task<> recoverState() {
        auto alive = this->alive();
        auto restore = restoreState();
        auto map = co_await restore;
        if (!map || !alive) co_return;
        emitState(stateFromJson(*map));
    }

protected:
    // Starts the save of the new state (not awaited), then publishes it.
    bool emitState(State next) override {
        if (this->isClosed()) return false;
        if (guardsStateConversion()) {
            std::optional<json::object> map;
            try {
                map = stateToJson(next);
            } catch (...) {
                // The state is still published; it just is not stored.
            }
            if (map) saveState(std::move(*map));
        } else {
            saveState(stateToJson(next));
        }
        return Cubit<State>::emitState(std::move(next));
    }

    virtual json::object stateToJson(const State& s) const {
        if constexpr (requires { JsonCodec<State>::encode(s); }) {
            json::value v = toJson(s);
            if (!v.is_object()) throw JsonDecodeError({}, "state is not a JSON object");
            return std::move(v.as_object());
        } else {
            throw std::logic_error("state has no JSON form");
        }
    }
    virtual State stateFromJson(const json::object& map) const {
        if constexpr (requires(const json::value& v) { JsonCodec<State>::decode(v); }) {
            return fromJson<State>(map);
        } else {
            throw std::logic_error("state has no JSON form");
        }
    }
    // A holder that wants a failing conversion to propagate out of emitState returns false.
    virtual bool guardsStateConversion() const { return true; }

private:
    PersistedStateStore m_store;
};
