#pragma once
// App-wide: whether the last pre-calculations allow the policy to be issued online. It keeps the
// last value it was told, so a listener that arrives later can read it.

#include <QObject>

class OnlineDrawUpNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY valueChanged)
public:
    explicit OnlineDrawUpNotifier(QObject* parent = nullptr) : QObject(parent) {}
    bool value() const { return m_value; }
    // Tells the listeners every time, changed or not.
    void changeValue(bool value) {
        m_value = value;
        emit valueChanged(value);
    }

signals:
    void valueChanged(bool value);

private:
    bool m_value = true;
};
