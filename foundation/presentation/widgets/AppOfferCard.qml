import QtQuick
import Marlevo

// A picture banner of the design size 343 x 96 (the ratio holds on every width) with a title and
// a subtitle in white. While loading it shimmers and ignores taps.
Item {
    id: root
    property var image
    property string title
    property string subtitle
    property bool loading: false
    signal clicked()

    readonly property real ratio: 343 / 96
    readonly property string path: image === undefined || image === null ? ""
                                   : (typeof image === "string" ? image : image.path)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: width / ratio

    AppShimmer {
        anchors.fill: parent
        visible: root.loading
        radius: 8 * AppScale.radiusFactor
    }
    RoundedImage {
        anchors.fill: parent
        visible: !root.loading
        source: root.path
        radius: 8 * AppScale.radiusFactor
    }
    Column {
        visible: !root.loading
        anchors.left: parent.left
        anchors.leftMargin: 16 * AppScale.widthFactor
        anchors.right: parent.right
        anchors.rightMargin: 16 * AppScale.widthFactor
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6 * AppScale.heightFactor
        AppText {
            Accessible.ignored: true
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            textStyle: AppTextStyle.body1Regular
            color: AppTheme.white
            maximumLineCount: 2
        }
        AppText {
            width: parent.width
            text: root.subtitle
            textFormat: Text.PlainText
            textStyle: AppTextStyle.body1Regular
            color: AppTheme.white
            maximumLineCount: 2
        }
    }
    AppTapArea {
        accessibleName: root.title
        accessibleLines: [root.subtitle]
        anchors.fill: parent
        enabled: !root.loading
        onClicked: root.clicked()
    }
}
