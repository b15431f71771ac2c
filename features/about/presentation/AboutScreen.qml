import QtQuick
import Marlevo

// About the app: the logo with the version and flavour, and (on Android and iOS) the licence and
// the insurer's site. The whole body is the hidden entry to the debug tools, which stays shut
// unless the tools are on.
Rectangle {
    id: screen
    objectName: "AboutScreen"
    property RoutePage routePage
    required property ContentPageTools tools
    property bool debugEnabled: DebugTools.enabled
    property string accessCode: DebugTools.accessCode
    color: AppTheme.white

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("about_app")
        backgroundColor: AppTheme.brand
        whiteContent: true
        alwaysStyled: true
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    EasterEggDebugMode {
        objectName: "gate"
        anchors { top: appBar.bottom; left: parent.left; right: parent.right }
        debugEnabled: screen.debugEnabled
        accessCode: screen.accessCode
        screen: DebugTools.testScreen
        router: screen.routePage ? screen.routePage.router : null

        Column {
            objectName: "aboutBody"
            width: screen.width
            height: screen.height - appBar.height

            Rectangle {
                objectName: "aboutHeader"
                width: parent.width
                height: header.implicitHeight + 48
                color: AppTheme.brand
                Column {
                    id: header
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16; topMargin: 24 }
                    spacing: 16
                    AppSvg {
                        anchors.horizontalCenter: parent.horizontalCenter
                        image: Assets.icLogo
                    }
                    AppText {
                        objectName: "versionText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: AppTextStyle.body2Regular
                        color: AppTheme.white
                        wrapMode: Text.NoWrap
                        text: qsTr("version") + ": " + screen.tools.version + " " + screen.tools.host
                    }
                }
            }

            AboutList {
                objectName: "aboutList"
                width: parent.width
                visible: screen.tools.mobile
                tools: screen.tools
                linkItem: screen
            }
        }
    }
}
