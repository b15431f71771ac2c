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

    function _sync() {
        const pages = router ? router.pages : [];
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
        }
        for (let i = keep; i < pages.length; ++i) {
            let item = pages[i].createItem(stack);
            if (!item)
                item = failedPage.createObject(null, { pageName: pages[i].displayName });
            stack.push(item, {}, StackView.Immediate);
            shown = shown.concat([pages[i]]);
            items = items.concat([item]);
        }
        view._pages = shown;
        view._items = items;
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
