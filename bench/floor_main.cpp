// The floor of the start-up measures: a bare Qt Quick window (one Rectangle, one Text) in an
// application of the same size as the app's, measured by the same probe.

#include "foundation/environment/startup_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    startup_probe::installIfRequested(app);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
Window {
    width: 375
    height: 812
    visible: true
    Rectangle { anchors.fill: parent; color: "#F5F5F6" }
    Text { anchors.centerIn: parent; text: "Марлево" }
}
)");
    if (engine.rootObjects().isEmpty()) return 1;
    return app.exec();
}
