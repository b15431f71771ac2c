import QtQuick
import Marlevo

// One product of the store: the icon and name over the banner with its headline. The whole card
// is one tap target; skeletons stand in while the pictures load.
Item {
    id: card
    property string name
    property string title
    property string text
    property string pathIcon
    property string pathBanner
    // Space under the card (a hidden card keeps it).
    property real gap: 0
    // False for an entry that shows nothing but its gap.
    property bool shown: true
    signal tapped()

    implicitWidth: 343 * AppScale.widthFactor
    readonly property real cardHeight: 160 * AppScale.heightFactor
    implicitHeight: (shown ? cardHeight : 0) + gap

    readonly property bool bannerLoaded: banner.status === Image.Ready
    readonly property bool bannerFailed: banner.status === Image.Error

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16 }
        height: card.cardHeight
        visible: card.shown && !card.bannerFailed

        Row {
            height: 22 * AppScale.heightFactor
            spacing: 8
            AppCachedImage {
                objectName: "storeCardIcon"
                width: 22
                height: 22 * AppScale.heightFactor
                url: card.pathIcon
                fillMode: Image.PreserveAspectFit
            }
            AppText {
                Accessible.ignored: true
                objectName: "storeCardName"
                anchors.verticalCenter: parent.verticalCenter
                width: card.width - 32 - 30
                text: card.name
                textStyle: StoreScreenTextStyles.nameCardTextStyle
                wrapMode: Text.NoWrap
            }
        }
        Item { width: 1; height: 12 * AppScale.heightFactor }
        Item {
            width: parent.width
            height: 116 * AppScale.heightFactor
            AppCachedImage {
                id: banner
                objectName: "storeCardBanner"
                anchors.fill: parent
                url: card.pathBanner
                radius: 8
                fillMode: Image.PreserveAspectCrop
            }
            Column {
                id: headline
                anchors { fill: parent; leftMargin: 24; rightMargin: 16 }
                readonly property real share: Math.max(0, (height - 28 * AppScale.heightFactor - 6) / 2)
                Item { width: 1; height: 28 * AppScale.heightFactor }
                AppText {
                    objectName: "storeCardTitle"
                    width: parent.width
                    height: headline.share
                    text: card.title
                    textStyle: StoreScreenTextStyles.inLargeCardTitleTextStyle
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                }
                Item { width: 1; height: 6 }
                AppText {
                    objectName: "storeCardText"
                    width: parent.width
                    height: headline.share
                    text: card.text
                    textStyle: StoreScreenTextStyles.inLargeCardSubTitleTextStyle
                    maximumLineCount: 2
                }
            }
        }
    }
    // The banner that cannot be had: a neutral picture in place of the card's content.
    Rectangle {
        objectName: "storeCardError"
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16 }
        height: card.cardHeight
        visible: card.shown && card.bannerFailed
        radius: 8
        color: AppTheme.shimmerBase
        AppSvg {
            anchors.centerIn: parent
            image: Assets.icLogo
        }
    }
    AppTapArea {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: card.cardHeight
        visible: card.shown
        accessibleName: card.name
        accessibleLines: [card.title, card.text]
        onClicked: card.tapped()
    }
}
