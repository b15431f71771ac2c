/*
 * Turns a back key pressed in a window into one step back. An event filter on the window
 * recognizes the key and leaves it to any open modal or popup. Otherwise it offers the key to the
 * innermost visible page's item before popping that page's router.
 */
#include "foundation/routing/system_back.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/routing/tabs_router.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

SystemBack::SystemBack(StackRouter& router, QObject* parent) : QObject(parent), m_router(&router) {}

SystemBack* SystemBack::install(QQuickWindow& window, StackRouter& router) {
    auto* back = new SystemBack(router, &window);
    window.installEventFilter(back);
    return back;
}

bool SystemBack::isBackKey(const QKeyEvent& event) {
    // The keypad flag is masked out. Back counts with any modifiers, Escape only bare, and Left
    // only with Alt alone.
    const auto mods = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Back) return true;
    if (event.key() == Qt::Key_Escape) return mods == Qt::NoModifier;
    return event.key() == Qt::Key_Left && mods == Qt::AltModifier;
}

RoutePage* SystemBack::topPage(StackRouter& router) {
    RoutePage* page = router.topPage();
    // Follows stack tops and active tabs downward, stopping where a nested router shows no page.
    while (page && page->nestedRouter()) {
        RoutePage* inner = nullptr;
        if (auto* stack = qobject_cast<StackRouter*>(page->nestedRouter())) inner = stack->topPage();
        else if (auto* tabs = qobject_cast<TabsRouter*>(page->nestedRouter())) inner = tabs->activePage();
        if (!inner) break;
        page = inner;
    }
    return page;
}

bool SystemBack::goBack(StackRouter& router) {
    RoutePage* page = topPage(router);
    if (!page) return false;
    if (QQuickItem* item = page->item()) {
        // The page's own handling first (a flow that must end its loading before it goes).
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
        // Starts unaccepted; if the page accepts it, the page has handled back itself and nothing
        // is popped.
        back.setAccepted(false);
        QCoreApplication::sendEvent(item, &back);
        if (back.isAccepted()) return true;
    }
    RouterBase* owner = page->router();
    // False when the page has no router or the pop is refused.
    return owner && owner->pop();
}

namespace {
// Within a popup of the controls (the update dialogs): the popup decides about its keys.
bool insidePopup(const QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickPopupItem")) return true;
    return false;
}
} // namespace

bool SystemBack::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_router) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Other keys are not consumed.
    if (!isBackKey(*key)) return false;
    // A sheet or dialog takes the keys itself (a compulsory one ignores them).
    if (OverlayService::instance().modals()->rowCount() > 0) return false;
    if (auto* window = qobject_cast<QQuickWindow*>(watched); window && insidePopup(window->activeFocusItem())) return false;
    goBack(*m_router);
    // A back key is consumed even when nothing could be popped.
    return true;
}

#include "moc_system_back.cpp"
