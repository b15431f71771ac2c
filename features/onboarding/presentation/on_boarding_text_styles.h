/*
 * A QML singleton whose two style properties are static getters. The one changed signal notifies
 * both properties, so a single emit makes QML re-read each style and pick up the new scaling.
 */
#pragma once
// Text styles of the onboarding pages, made at each read with the current text factor.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class OnBoardingTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle onboardMainText READ onboardMainText NOTIFY changed)
    Q_PROPERTY(TextStyle onboardSubText READ onboardSubText NOTIFY changed)
public:
    // The QML engine calls this for the singleton; each call makes a new, parentless object.
    static OnBoardingTextStyles* create(QQmlEngine*, QJSEngine*) { return new OnBoardingTextStyles; }
    OnBoardingTextStyles();
    static TextStyle onboardMainText() { return TextStyle::scaled(24, 700, 1.2, QColor(Qt::black)); }
    static TextStyle onboardSubText() { return TextStyle::scaled(16, 400, 1.375, QColor(0x58, 0x59, 0x5B)); }
signals:
    void changed();
};
