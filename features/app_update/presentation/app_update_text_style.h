#pragma once
// Text styles of the update dialogs, in the app's font and scaled as text (made at each read
// with the current text factor).

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AppUpdateTextStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle textStyle READ textStyle NOTIFY changed)
    Q_PROPERTY(TextStyle versionTextStyle READ versionTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle titleTextStyle READ titleTextStyle NOTIFY changed)
public:
    static AppUpdateTextStyle* create(QQmlEngine*, QJSEngine*) { return new AppUpdateTextStyle; }
    AppUpdateTextStyle();
    static TextStyle textStyle() { return TextStyle::scaled(16, 400, 0, QColor(0x58, 0x59, 0x5B)); }
    static TextStyle versionTextStyle() { return TextStyle::scaled(20, 500, 0, QColor(0xEF, 0x41, 0x23)); }
    static TextStyle titleTextStyle() { return TextStyle::scaled(20, 500, 0, QColor(0x23, 0x1F, 0x20)); }
signals:
    void changed();
};
