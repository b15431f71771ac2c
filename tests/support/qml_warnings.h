#pragma once
// Screen tests fail on any QML warning: this handler records every warning printed while a test
// runs (environment noise left out), and each screen test checks the list is empty in cleanup().

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>

namespace test_support {

inline QStringList& qmlWarnings() {
    static QStringList list;
    return list;
}

inline bool isEnvironmentNoise(const QString& msg) {
    return msg.contains(QLatin1String("XDG_RUNTIME_DIR")) || msg.contains(QLatin1String("propagateSizeHints"));
}

inline void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !isEnvironmentNoise(msg))
        qmlWarnings().append(msg);
    std::fprintf(stderr, "%s\n", qPrintable(msg));
}

inline void installWarningRecorder() { qInstallMessageHandler(recordWarnings); }

} // namespace test_support

// In cleanup() of a screen test: fails the test function that printed a warning.
#define VERIFY_NO_QML_WARNINGS()                                                                                \
    do {                                                                                                        \
        const QStringList seen_ = test_support::qmlWarnings();                                                  \
        test_support::qmlWarnings().clear();                                                                    \
        QVERIFY2(seen_.isEmpty(), qPrintable(seen_.join(QLatin1Char('\n'))));                                   \
    } while (false)
