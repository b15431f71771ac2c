import QtQuick
import Marlevo

// The logged-in customer's card: loads the profile each time it is put on screen.
Item {
    id: card
    required property AuthGlobalCubit auth
    required property AccountPageTools tools
    property var router: null
    property ProfileDetailsCubit cubit: null
    readonly property bool ready: !!cubit && cubit.status.done && cubit.status.hasData

    width: parent ? parent.width : 0
    height: ready ? box.height + 32 : 0
    visible: ready

    Component.onCompleted: {
        cubit = tools.newProfileCubit(card)
        cubit.getProfileDetails(auth.user.id, tools.lang)
    }

    Rectangle {
        id: box
        objectName: "profileCard"
        x: 16; y: 16
        width: card.width - 32
        height: content.implicitHeight + 32
        radius: 8
        color: AppTheme.white
        Column {
            id: content
            x: 16; y: 16
            width: parent.width - 32
            spacing: 4
            Row {
                width: parent.width
                AppText {
                    id: shortName
                    objectName: "profileShortName"
                    width: parent.width - arrow.width
                    text: card.ready ? card.cubit.shortName(card.cubit.details.fullName) : ""
                    textFormat: Text.PlainText
                    textStyle: AppTextStyle.headline4Medium.withColor(AppTheme.black)
                    elide: Text.ElideRight
                }
                AppSvg { id: arrow; image: Assets.icForward }
            }
            AppText { Accessible.ignored: true; text: qsTr("more_profile_tagline"); textStyle: AppTextStyle.body2Light.withColor(AppTheme.lineDark) }
        }
        AppTapArea {
            anchors.fill: parent
            accessibleName: qsTr("more_profile_tagline")
            accessibleLines: [shortName.text]
            onClicked: if (card.router) card.router.pushNamed("ProfileDetailsRoute", { userId: card.auth.user.id })
        }
    }
}
