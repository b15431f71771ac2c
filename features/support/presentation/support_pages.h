#pragma once
// Route wrappers of the support tab and the feedback page (a plain page, pushed by its callers).

#include "foundation/routing/screen_registry.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace SupportPages {
ScreenBinding support();
ScreenBinding feedback();
} // namespace SupportPages

// The support tab's way to the feedback page.
class SupportPageActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
public:
    using QObject::QObject;
    // Pushes the feedback page on the nearest stack of that router.
    Q_INVOKABLE void openFeedback(QObject* router);
};
