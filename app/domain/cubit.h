#pragma once
// State holders: one immutable state value, replaced by emitState and published to QML.

#include "app/utils/json_codec.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class CubitBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant state READ stateVariant NOTIFY stateChanged)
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
    void stateChanged();
    void closedChanged();

protected:
    virtual QVariant stateVariant() const = 0;
    virtual void onClose() {}
    bool m_closed = false;
};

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
        m_state = std::move(next);
        m_emitted = true;
        emit stateChanged();
        return true;
    }
    QVariant stateVariant() const override { return toVariant(m_state); }

private:
    State m_state;
    bool m_emitted = false;
};
