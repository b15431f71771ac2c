import QtQuick
import QtQuick.Controls
import Marlevo

// Shows a router's page stack in a StackView and follows every change of it. The router is the
// truth: this view only mirrors it (pages are built on push and destroyed when they leave).
Item {
    id: view

    property StackRouter router: null
    readonly property StackView stackView: stack
    readonly property int depth: stack.depth
    readonly property Item currentItem: stack.currentItem

    property var _pages: []
    property var _items: []
    property bool _ready: false
    // A page may change the stack while its screen is being built (a payment page whose first
    // address is a bank's closes itself then): the sync that was running starts over, so no item
    // of a page that has gone stays shown.
    property bool _syncing: false
    property bool _stale: false

    function _sync() {
        if (view._syncing) {
            view._stale = true;
            return;
        }
        view._syncing = true;
        try {
            do {
                view._stale = false;
                view._syncOnce();
            } while (view._stale);
        } finally {
            view._syncing = false;
        }
    }

    function _syncOnce() {
        // A copy: the router's list is live and changes while a screen is built.
        const pages = [];
        const list = router ? router.pages : [];
        for (let i = 0; i < list.length; ++i)
            pages.push(list[i]);
        let shown = view._pages;
        let items = view._items;
        let keep = 0;
        while (keep < pages.length && keep < shown.length && pages[keep] === shown[keep])
            ++keep;
        if (shown.length > keep) {
            const leaving = items.slice(keep);
            if (keep === 0)
                stack.clear(StackView.Immediate);
            else
                stack.pop(items[keep - 1], StackView.Immediate);
            for (const item of leaving)
                item.destroy();
            shown = shown.slice(0, keep);
            items = items.slice(0, keep);
            view._pages = shown;
            view._items = items;
        }
        for (let i = keep; i < pages.length && !view._stale; ++i) {
            let item = pages[i].createItem(stack);
            if (!item)
                item = failedPage.createObject(null, { pageName: pages[i].displayName });
            stack.push(item, {}, StackView.Immediate);
            shown = shown.concat([pages[i]]);
            items = items.concat([item]);
            view._pages = shown;
            view._items = items;
        }
    }

    // Until the view is complete its own properties may still be initialised: sync only then.
    onRouterChanged: if (_ready) _sync()
    Component.onCompleted: {
        _ready = true;
        _sync();
    }
    Component.onDestruction: {
        for (const item of view._items)
            item.destroy();
    }

    Connections {
        target: view.router
        function onPagesChanged() { if (view._ready) view._sync(); }
    }

    StackView {
        id: stack
        anchors.fill: parent
    }

    // Stands in for a page whose screen could not be built, so the stack keeps its depth.
    Component {
        id: failedPage
        Item {
            property string pageName
        }
    }
}
