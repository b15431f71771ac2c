import QtQuick
import Marlevo

// The active group: the cabinet and account entries (tile loaders while a new list loads; an
// open cabinet whose data did not come gets its retry tile, and so does an account whose policy list
// did not come), then the group's first policies and "view all".
AppExpansionTile {
    id: root
    objectName: "activeBlock"
    required property MainScreenModel model
    property AuthGlobalCubit auth: null
    property DmsAuthGlobalCubit cabinet: null

    title: qsTr("exp_list_title_polices")
    titleComponent: Component {
        AppText {
            Accessible.ignored: true
            text: qsTr("exp_list_title_polices")
            textStyle: MainScreenTextStyles.expandListTitleTextStyle
        }
    }

    AuthDmsBlocBuilder {
        objectName: "cabinetSlot"
        width: parent.width
        session: root.cabinet
        loading: root.model.loading
        loggedIn: root.model.cabinetFailed ? cabinetFailedTile : null
        loggedOut: cabinetTile
        onLoaded: {
            const tile = item as AppDmsAuthButton
            if (tile) tile.router = root.model.router
            const failed = item as LoadFailedTile
            if (failed) {
                failed.retry.connect(root.model.retry)
                failed.leave.connect(root.model.leaveCabinet)
            }
        }
    }
    Item {
        width: 1
        height: 8 * AppScale.heightFactor
    }
    AuthBlocBuilder {
        objectName: "accountSlot"
        width: parent.width
        auth: root.auth
        loading: root.model.loading
        loader: tileLoader
        loggedIn: kbmTile
        loggedOut: loginTile
        onLoaded: {
            const kbm = item as OsagoKbmAuthButton
            if (kbm) kbm.router = root.model.router
            const login = item as AppAuthButton
            if (login) login.clicked.connect(root.model.openLogin)
        }
    }
    Item {
        visible: !root.model.loggedIn
        width: 1
        height: 8 * AppScale.heightFactor
    }
    Item {
        visible: root.model.policiesFailed
        width: 1
        height: 8 * AppScale.heightFactor
    }
    LoadFailedTile {
        objectName: "policiesFailedTile"
        visible: root.model.policiesFailed
        width: parent.width
        name: "policies"
        icon: Assets.icPerson
        text: qsTr("policies_not_loaded")
        onRetry: root.model.retry()
    }
    HomePolicyCards {
        objectName: "activeCards"
        cards: root.model.activeCards
        viewAll: root.model.activeViewAll
        onViewAllClicked: root.model.openAll("activePolices")
    }

    Component {
        id: cabinetTile
        AppDmsAuthButton {}
    }
    Component {
        id: cabinetFailedTile
        LoadFailedTile {
            objectName: "cabinetFailedTile"
            name: "cabinet"
            icon: Assets.icDms
            text: qsTr("dms_data_not_loaded")
            leaveText: qsTr("log_out_of_your_personal_account")
        }
    }
    Component {
        id: tileLoader
        AppTileLoader {}
    }
    Component {
        id: kbmTile
        OsagoKbmAuthButton {}
    }
    Component {
        id: loginTile
        AppAuthButton {
            objectName: "loginTile"
        }
    }
}
