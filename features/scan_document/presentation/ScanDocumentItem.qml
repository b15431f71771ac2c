import QtQuick
import Marlevo

// The form's "scan" row: the title taking the free width and the scan icon; a tap opens the camera.
Item {
    id: root
    property string title
    property ScanDocumentCubit cubit: null

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(label.implicitHeight, icon.implicitHeight) + 16 * AppScale.heightFactor

    AppText {
        Accessible.ignored: true
        id: label
        anchors.left: parent.left
        anchors.right: icon.left
        anchors.rightMargin: 8 * AppScale.widthFactor
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textStyle: AppTextStyle.body3Caps
    }
    AppSvg {
        id: icon
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        image: Assets.icScan
    }
    AppTapArea {
        accessibleName: root.title
        objectName: "scanDocumentItemArea"
        anchors.fill: parent
        onClicked: if (root.cubit) root.cubit.openCamera()
    }
}
