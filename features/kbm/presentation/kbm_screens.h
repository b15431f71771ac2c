#pragma once
// Route wrappers of the bonus-malus flow's pages. Each makes its page's holders in the page's
// scope over a repository from the locator; the history and the details load when made.

#include "foundation/routing/screen_registry.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Clock;
class ModalHandle;

namespace KBMScreens {
ScreenBinding history();
ScreenBinding details();
ScreenBinding driver();
ScreenBinding kbmInfo();
ScreenBinding contactInfo();
ScreenBinding success();

// "Now" of the recalculation date and the scanner's polls (tests use virtual time); null: the
// system clock.
void setClock(Clock* clock);
} // namespace KBMScreens

// Ways out of the flow's pages.
class KBMFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit KBMFlow(QObject* parent = nullptr) : QObject(parent) {}

    // The exit dialog of the form steps ("cancel" stays, "out" leaves); `router`: the page's.
    Q_INVOKABLE ModalHandle* showExitDialog(QObject* router);
    // Everything above the app's root page goes, the flow with it.
    Q_INVOKABLE void leave(QObject* router);
    // The flow back at its history, which loads again (it then lists the request just sent).
    Q_INVOKABLE void backToHistory(QObject* router);
};
