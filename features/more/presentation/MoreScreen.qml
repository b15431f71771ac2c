import QtQuick
import Marlevo

// The fifth tab: profile card or log-in tile, actions, documents, and the account buttons.
Rectangle {
    id: screen
    property RoutePage routePage
    property AuthGlobalCubit auth: null
    property AccountPageTools tools: null
    readonly property var router: routePage ? routePage.router : null
    color: AppTheme.pageBackground

    function rootRouter() {
        let r = screen.router
        while (r && r.parentRouter) r = r.parentRouter
        return r
    }
    function push(name, args) { const r = rootRouter(); if (r) r.pushNamed(name, args || {}) }

    function runAction(key) {
        if (key === "insured_events") RoutingUtils.openUrl(screen.tools.accidentHelpUrl, screen)
        else if (key === "about_app") screen.tools.openAbout(screen.rootRouter())
        else if (key === "app_lang") screen.push("ChangeLocaleRoute")
    }

    function askLogOut() {
        const handle = AuthDialogs.showLogOutDialog()
        handle.finished.connect(function (cancelled, result) {
            if (cancelled || result !== true) return
            screen.auth.startLogOut()
            const r = screen.rootRouter()
            if (r && r.popUntilRoot) r.popUntilRoot()
        })
    }

    LogoAppBar {
        id: appBar
        width: parent.width
        toolbarHeight: 75
    }

    Flickable {
        id: list
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: list.width

            AuthBlocBuilder {
                objectName: "authSlot"
                width: parent.width
                auth: screen.auth
                loggedIn: profilerComponent
                loggedOut: loginTileComponent
            }
            Component {
                id: profilerComponent
                MoreProfiler { auth: screen.auth; tools: screen.tools; router: screen.rootRouter() }
            }
            Component {
                id: loginTileComponent
                Item {
                    width: column.width
                    height: tile.height + 32
                    AppAuthButton {
                        id: tile
                        objectName: "loginTile"
                        x: 16; y: 16
                        width: parent.width - 32
                        onClicked: screen.push("LoginRoute")
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: actions.implicitHeight
                color: AppTheme.white
                Column {
                    id: actions
                    objectName: "actionList"
                    width: parent.width
                    AppForwardTile {
                        objectName: "officesTile"
                        width: parent.width
                        title: qsTr("offices"); leading: Assets.icOffices
                        onClicked: screen.push("OfficesRoute")
                    }
                    Repeater {
                        model: (!!screen.tools && screen.tools.mobile) ? [
                            { key: "insured_events", icon: Assets.icShield },
                            { key: "about_app", icon: Assets.icInfo },
                            { key: "app_lang", icon: Assets.icLang }] : []
                        Column {
                            id: actionRow
                            required property var modelData
                            width: actions.width
                            AppDivider { x: 16; width: parent.width - 32 }
                            AppForwardTile {
                                objectName: "action_" + actionRow.modelData.key
                                width: parent.width
                                title: qsTr(actionRow.modelData.key); leading: actionRow.modelData.icon
                                onClicked: screen.runAction(actionRow.modelData.key)
                            }
                        }
                    }
                }
            }

            Column {
                objectName: "documents"
                width: parent.width
                visible: (!!screen.tools && screen.tools.mobile)
                AppText {
                    x: 16
                    topPadding: 16; bottomPadding: 16
                    text: qsTr("more_nav_list_tagline_1")
                    textStyle: AppTextStyle.body3Light.withColor(AppTheme.lineDark)
                }
                Rectangle {
                    width: parent.width
                    height: docs.implicitHeight
                    color: AppTheme.white
                    Column {
                        id: docs
                        width: parent.width
                        AppForwardTile {
                            objectName: "document_user_agreement"
                            width: parent.width; title: qsTr("more_nav_list_1")
                            onClicked: DataUtils.checkAndOpenUrl("user_agreement")
                        }
                        AppDivider { x: 16; width: parent.width - 32 }
                        AppForwardTile {
                            objectName: "document_agreement_personal_data"
                            width: parent.width; title: qsTr("more_nav_list_2")
                            onClicked: DataUtils.checkAndOpenUrl("agreement_personal_data")
                        }
                    }
                }
            }

            Column {
                objectName: "accountButtons"
                visible: (!!screen.auth && screen.auth.loggedIn)
                x: 16
                width: parent.width - 32
                topPadding: 24; bottomPadding: 24
                spacing: 16
                AppSmallButton {
                    objectName: "logOutButton"
                    text: qsTr("log_out_of_your_personal_account")
                    textStyle: AppTextStyle.body2Regular.withColor(AppTheme.black)
                    onClicked: screen.askLogOut()
                }
                AppSmallButton {
                    objectName: "deleteAccountButton"
                    text: qsTr("delete_personal_account")
                    textStyle: AppTextStyle.body2Regular.withColor(AppTheme.brand)
                    onClicked: if (screen.tools) screen.tools.openDeleteAccount(screen.rootRouter())
                }
            }
        }
    }
}
