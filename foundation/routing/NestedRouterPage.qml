import QtQuick
import Marlevo

// The page of a flow wrapper: the flow's own router, whose pages stack inside the flow.
Item {
    id: page
    property RoutePage routePage: null

    RouterView {
        objectName: "nestedRouterView"
        anchors.fill: parent
        router: page.routePage ? page.routePage.nestedStack : null
    }
}
