import QtQuick
import Marlevo

// One of two subtrees by whether the cabinet is logged in, rebuilt with every cabinet session
// state; the tile placeholder instead while `loading` is set.
Loader {
    id: root
    property DmsAuthGlobalCubit session: null
    property Component loggedIn: null
    property Component loggedOut: null
    property bool loading: false

    sourceComponent: root.loading ? placeholder
                     : ((!!root.session && root.session.isAuthorized) ? root.loggedIn : root.loggedOut)

    Component {
        id: placeholder
        AppTileLoader {}
    }
}
