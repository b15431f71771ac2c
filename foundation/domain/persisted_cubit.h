#pragma once
// Persisted state holders: every emitted state is stored as JSON in IAppSecureStorage under
// the holder's key (its class name, passed explicitly), and recoverState() brings it back at
// start-up. The stored JSON is a file format: keep key names and enum spellings stable.

#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/domain/cubit.h"
#include "libs/base/json_codec.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class TalkerService;

// Writes one holder's states in order. Only the newest state waiting to be written is kept: a
// burst of emits costs one encoding and one write. Encoding (state -> JSON text) and the store's
// work run on the StorageWriter thread, never on the GUI thread.
class PersistedStateStore {
public:
    // Produces the JSON text of one state; runs on the writer thread, so it reads only its own copy.
    using Encoding = std::function<QString()>;

    PersistedStateStore(IAppSecureStorage& storage, TalkerService& talker, QString key);
    // Writes what is still waiting before the holder (and maybe its store) goes.
    ~PersistedStateStore();
    PersistedStateStore(const PersistedStateStore&) = delete;
    PersistedStateStore& operator=(const PersistedStateStore&) = delete;
    const QString& key() const;

    // Completes normally once this state (or a newer one) was written; a failed encoding or write
    // is logged as "Ошибка сохранения состояния <key>".
    QCoro::Task<> save(Encoding encoding);
    QCoro::Task<> save(json::object map);
    // Completes once every save started so far has finished.
    QCoro::Task<> flush();
    // Nothing stored -> nullopt; a text that is not a JSON object throws JsonDecodeError. The
    // text is parsed on the writer thread.
    QCoro::Task<std::optional<json::object>> restore();

    // Runs the event loop until the saves of every holder have finished and the writer thread is
    // idle, or the deadline passed (false then). The app calls it as it quits.
    static bool flushAll(std::chrono::milliseconds deadline);

    struct Queue;

private:
    // Shared with the running write, so the newest state is still written after the holder is gone.
    std::shared_ptr<Queue> m_queue;
};

template <class State>
class PersistedCubit : public Cubit<State> {
public:
    // Turns a state into its stored JSON object. Runs on the writer thread: a pure function of
    // the state, never touching the holder.
    using StateEncoder = json::object (*)(const State&);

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

    static json::object encodeWithCodec(const State& s) {
        if constexpr (requires { JsonCodec<State>::encode(s); }) {
            json::value v = toJson(s);
            if (!v.is_object()) throw JsonDecodeError({}, "state is not a JSON object");
            return std::move(v.as_object());
        } else {
            throw std::logic_error("state has no JSON form");
        }
    }

protected:
    // Hands a copy of the state to the writer thread to be stored (every emitted state, equal or
    // not), then publishes it. A state that cannot be encoded is published all the same; the failed
    // save is logged.
    bool emitState(State next) override {
        if (this->isClosed()) return false;
        m_store.save([encode = m_encode, s = next] { return serializeJson(encode(s)); });
        return Cubit<State>::emitState(std::move(next));
    }

    // For holders whose stored form differs from their codec's.
    void setStateEncoder(StateEncoder encode) { m_encode = encode; }

    virtual State stateFromJson(const json::object& map) const {
        if constexpr (requires(const json::value& v) { JsonCodec<State>::decode(v); }) {
            return fromJson<State>(map);
        } else {
            throw std::logic_error("state has no JSON form");
        }
    }

private:
    PersistedStateStore m_store;
    StateEncoder m_encode = &PersistedCubit::encodeWithCodec;
};
