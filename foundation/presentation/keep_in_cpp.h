#pragma once
// A page's own object handed to QML, which must never delete it (its page scope does).

#include <QVariant>

class QObject;

QVariant keepInCpp(QObject* object);
