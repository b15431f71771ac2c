import QtQuick
import Marlevo

// The status of a request as the server words it, on a pill whose colour tells the three known
// statuses apart from all others.
Rectangle {
    id: root
    property string status
    property int kind: PreviousKBMRequestsListModel.OtherStatus

    implicitWidth: label.implicitWidth + 16 * AppScale.widthFactor
    implicitHeight: label.implicitHeight + 6 * AppScale.heightFactor
    radius: height / 2
    color: kind === PreviousKBMRequestsListModel.CheckedStatus ? AppTheme.successLight
         : kind === PreviousKBMRequestsListModel.SentToRsaStatus ? AppTheme.warningLight
         : kind === PreviousKBMRequestsListModel.ClosedStatus ? AppTheme.brandLight
         : AppTheme.tint

    AppText {
        id: label
        objectName: "statusText"
        anchors.centerIn: parent
        text: root.status
        textFormat: Text.PlainText
        textStyle: AppTextStyle.body3Regular.withColor(AppTheme.black)
    }
}
