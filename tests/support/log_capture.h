#pragma once
// Captures every log line a test makes: Qt messages and the entries of the app's log service
// (message, error and stack, as echoed to stderr), so the test can fail when a secret it used
// (token, password, one-time code, passport number) was written anywhere.
//
//   LogCapture logs;            // from now on
//   logs.watch(talker);         // and this log service's entries
//   QVERIFY2(logs.leaks({"secret-pass", "tok"}).isEmpty(), ...);

#include "libs/talker_service/talker_service.h"

#include <QMetaObject>
#include <QStringList>

#include <memory>

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void watch(TalkerService& talker);
    QStringList lines() const;
    // The lines holding one of the secrets as a whole word.
    QStringList leaks(const QStringList& secrets) const;

    struct Sink;

private:
    std::shared_ptr<Sink> m_sink;
    QList<QMetaObject::Connection> m_connections;
};
