#pragma once
// The main() of a test that runs the real desktop web engine offscreen.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtTest>

// Test machines run as root, where Chromium refuses its sandbox. As the app starts: nothing of the
// engine is loaded before its QML view is made.
#define MARLEVO_WEB_ENGINE_TEST_MAIN(TestClass)                                                    \
    int main(int argc, char* argv[]) {                                                             \
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                                               \
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");                       \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                \
        QGuiApplication app(argc, argv);                                                           \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
