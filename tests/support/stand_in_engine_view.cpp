/*
 * Keeps one tally for the whole process that every StandInEngine shares: the script each new
 * engine copies when it is built, the number of engines built, and every URL any of them loaded.
 * reset() replaces the tally, but engines made before the reset keep the script they copied. Load
 * calls are logged before they are passed on to the fake backend.
 */
#include "tests/support/stand_in_engine_view.h"

#include <QtQml/qqml.h>

namespace test_support {
namespace {
struct Counts {
    QList<QUrl> script;
    int made = 0;
    QList<QUrl> loads;
};
Counts& counts() {
    static Counts c;
    return c;
}
} // namespace

StandInEngine::StandInEngine(QObject* parent) : FakeWebPageBackend(parent) {
    script = counts().script;
    ++counts().made;
}

void StandInEngine::reset(QList<QUrl> script) { counts() = Counts{std::move(script), 0, {}}; }
int StandInEngine::made() { return counts().made; }
QList<QUrl> StandInEngine::loadsOfAll() { return counts().loads; }

void StandInEngine::load(const QUrl& url) {
    counts().loads << url;
    FakeWebPageBackend::load(url);
}

QUrl standInEngineViewUrl() {
    // A static initializer, so the QML type is registered only on the first call.
    static const bool registered = [] {
        qmlRegisterType<StandInEngine>("MarlevoTestEngine", 1, 0, "StandInEngine");
        return true;
    }();
    Q_UNUSED(registered);
    return QUrl(QStringLiteral("qrc:/tests/support/qml/StandInEngineView.qml"));
}

} // namespace test_support
