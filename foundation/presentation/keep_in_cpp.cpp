/*
 * Marks an object as C++-owned for QML and wraps it in a QVariant.
 */
#include "foundation/presentation/keep_in_cpp.h"

#include <QQmlEngine>

QVariant keepInCpp(QObject* o) {
    QQmlEngine::setObjectOwnership(o, QQmlEngine::CppOwnership);
    return QVariant::fromValue(o);
}
