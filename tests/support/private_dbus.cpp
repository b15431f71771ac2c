/*
 * Starts a dbus-daemon child process with the session configuration and reads the bus address from
 * the first line it prints. Hands out named connections to that address. The destructor closes
 * those connections, then stops the daemon.
 */
#include "tests/support/private_dbus.h"

#include <QElapsedTimer>

PrivateDbus::PrivateDbus() {
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                           QStringLiteral("--print-address=1")});
    m_daemon.start();
    if (!m_daemon.waitForStarted(5000)) {
        m_failure = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    QByteArray out;
    // The address may arrive in pieces, so output is gathered until a newline appears. Each wait
    // is 200 ms, for 10 s in all.
    while (!out.contains('\n') && timer.elapsed() < 10000) {
        m_daemon.waitForReadyRead(200);
        out += m_daemon.readAllStandardOutput();
    }
    m_address = QString::fromUtf8(out.left(out.indexOf('\n'))).trimmed();
    if (m_address.isEmpty())
        m_failure = QStringLiteral("dbus-daemon printed no address: ") + QString::fromUtf8(m_daemon.readAllStandardError());
}

PrivateDbus::~PrivateDbus() {
    for (const QString& name : m_connections) QDBusConnection::disconnectFromBus(name);
    // terminate() asks the daemon to stop. kill() is used only if it is still running after 3 s.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(3000);
        }
    }
}

QDBusConnection PrivateDbus::connect(const QString& name) {
    m_connections << name;
    return QDBusConnection::connectToBus(m_address, name);
}
