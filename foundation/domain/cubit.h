#pragma once
// State holders: one immutable state value, replaced by emitState.
//
// QML never sees the state as a whole. A holder publishes the parts its screens read as typed
// properties (Q_GADGET values, models for lists), each with its own change signal emitted from
// publish() only when that part changed, so one change re-evaluates only the bindings that read it.
// The JSON codec stays for storage and the back-end. docs/qml-contract.md has the rules.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <utility>

class CubitBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("State holders are made in C++")
    Q_PROPERTY(bool isClosed READ isClosed NOTIFY closedChanged)
public:
    explicit CubitBase(QObject* parent = nullptr) : QObject(parent) {}
    bool isClosed() const { return m_closed; }
    // After close() no state is published any more; running coroutines check alive().
    Q_INVOKABLE void close();

    // Liveness token for coroutines: true while the holder exists and is open.
    class Alive {
    public:
        explicit Alive(CubitBase* c) : m_ptr(c) {}
        explicit operator bool() const { return m_ptr && !m_ptr->isClosed(); }
    private:
        QPointer<CubitBase> m_ptr;
    };
    Alive alive() { return Alive(this); }

signals:
    // Any new state (for C++ listeners; QML binds to the holder's typed properties).
    void stateChanged();
    void closedChanged();

protected:
    virtual void onClose() {}
    bool m_closed = false;
};

// The base a holder names: `class LoginCubit : public CUBIT_BASE(Cubit<LoginState>)`. Cubit<State>
// has no meta-object of its own (its staticMetaObject is CubitBase's), so moc is shown CubitBase:
// the QML type information then carries the holder's prototype chain and the tools know it.
#ifdef Q_MOC_RUN
#define CUBIT_BASE(...) CubitBase
#else
#define CUBIT_BASE(...) __VA_ARGS__
#endif

template <class State>
class Cubit : public CubitBase {
public:
    explicit Cubit(State initial, QObject* parent = nullptr) : CubitBase(parent), m_state(std::move(initial)) {}
    const State& state() const { return m_state; }

protected:
    // Publishes the state unless the holder is closed or, after the first emission, it equals
    // the current one. Returns whether it was published.
    virtual bool emitState(State next) {
        if (m_closed) return false;
        if (m_emitted && next == m_state) return false;
        State previous = std::exchange(m_state, std::move(next));
        m_emitted = true;
        emit stateChanged();
        publish(previous);
        return true;
    }

    // After each published state: emit the change signals of the parts QML reads that differ from
    // `previous` (changed() compares one member).
    virtual void publish(const State& previous) { Q_UNUSED(previous); }
    template <class Part>
    bool changed(const State& previous, Part State::*part) const { return !(previous.*part == m_state.*part); }

private:
    State m_state;
    bool m_emitted = false;
};
