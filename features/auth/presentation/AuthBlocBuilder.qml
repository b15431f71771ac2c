import QtQuick
import Marlevo

// One of two subtrees by whether the session holds a user, rebuilt with every session state; the
// loader instead while `loading` is set and a loader is given.
Loader {
    id: root
    property AuthGlobalCubit auth: null
    property Component loggedIn: null
    property Component loggedOut: null
    property bool loading: false
    property Component loader: null

    sourceComponent: (root.loading && root.loader) ? root.loader
                     : ((!!root.auth && root.auth.loggedIn) ? root.loggedIn : root.loggedOut)
}
