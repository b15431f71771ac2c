#pragma once
// Screen tests fail on any QML warning. The recording is the shared screen fixture's
// (screen_test.h); these names let a test check the list in cleanup() as well.

#include "tests/support/screen_test.h"

#include <QString>
#include <QStringList>

namespace test_support {

inline QStringList& qmlWarnings() { return screen_test::warnings(); }

inline bool isEnvironmentNoise(const QString& msg) { return screen_test::isNoise(msg); }

// Installs the fixture's recorder; the localization is left alone.
inline void installWarningRecorder() { screen_test::setUp(QString()); }

} // namespace test_support

// In cleanup() of a screen test: fails the test function that printed a warning.
#define VERIFY_NO_QML_WARNINGS()                                                                                \
    do {                                                                                                        \
        const QStringList seen_ = test_support::qmlWarnings();                                                  \
        test_support::qmlWarnings().clear();                                                                    \
        QVERIFY2(seen_.isEmpty(), qPrintable(seen_.join(QLatin1Char('\n'))));                                   \
    } while (false)
