#pragma once
// A private D-Bus bus for one test: its own dbus-daemon (session configuration), stopped when
// the object goes. connection() is a client of that bus for the fake services of the test.

#include <QDBusConnection>
#include <QProcess>
#include <QString>

class PrivateDbus {
public:
    PrivateDbus();
    ~PrivateDbus();
    PrivateDbus(const PrivateDbus&) = delete;
    PrivateDbus& operator=(const PrivateDbus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }
    // Why the bus could not be started (empty when it runs).
    const QString& failure() const { return m_failure; }
    // A new named connection to the bus (closed when the bus stops).
    QDBusConnection connect(const QString& name);

private:
    QProcess m_daemon;
    QString m_address;
    QString m_failure;
    QStringList m_connections;
};
