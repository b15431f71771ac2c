import QtQuick
import Marlevo

// The card of one policy: the plate of the next payment (or of an unpaid medical card), the
// title, the holder, the number, the end of the period, the elapsed share while active, and the
// prolong-or-pay button over the lower right corner. Everything shown is decided by `card`.
Rectangle {
    id: root
    objectName: "PoliciesItem"
    required property PolicyCardModel card

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: content.implicitHeight + 32 * AppScale.heightFactor
    radius: 12 * AppScale.radiusFactor
    color: AppTheme.white

    // The card's own action (the home lists open the details); none on the other screens.
    AppTapArea {
        anchors.fill: parent
        enabled: root.card.tappable
        accessibleName: root.card.title
        // What is due and by when, whose it is and until when it runs, in the order they are shown.
        accessibleLines: [root.card.plateText, root.card.holder, root.card.numberText, root.card.endText]
        onClicked: root.card.tap()
    }

    Column {
        id: content
        x: 16 * AppScale.widthFactor
        y: 16 * AppScale.heightFactor
        width: parent.width - 32 * AppScale.widthFactor
        spacing: 4 * AppScale.heightFactor

        AppNameplateWarning {
            objectName: "cardPlate"
            visible: root.card.plateText.length > 0
            width: Math.min(implicitWidth, parent.width)
            text: root.card.plateText
        }
        Item {
            objectName: "cardTitleRow"
            width: parent.width
            height: Math.max(titleText.implicitHeight, forward.height)
            AppText {
                Accessible.ignored: true
                id: titleText
                objectName: "cardTitle"
                anchors.left: parent.left
                anchors.right: forward.visible ? forward.left : parent.right
                anchors.rightMargin: forward.visible ? 10 * AppScale.widthFactor : 0
                text: root.card.title
                textFormat: Text.PlainText
                textStyle: AppTextStyle.body1Bold
            }
            AppSvg {
                id: forward
                objectName: "cardForward"
                anchors.right: parent.right
                anchors.verticalCenter: titleText.verticalCenter
                visible: root.card.showsForward
                image: Assets.icForward
            }
        }
        AppText {
            objectName: "cardHolder"
            width: parent.width
            visible: text.length > 0
            text: root.card.holder
            textFormat: Text.PlainText
            textStyle: AppTextStyle.body3Regular
            color: AppTheme.lineDark
        }
        AppText {
            objectName: "cardNumber"
            width: parent.width
            text: root.card.numberText
            textFormat: Text.PlainText
            textStyle: AppTextStyle.body3Regular
            color: AppTheme.lineDark
        }
        AppText {
            objectName: "cardEnd"
            width: parent.width
            text: root.card.endText
            textFormat: Text.PlainText
            textStyle: AppTextStyle.body3Regular
            color: AppTheme.lineDark
        }
        Item {
            width: parent.width
            height: 8 * AppScale.heightFactor
            visible: root.card.showsProgress
        }
        AppPercentIndicator {
            objectName: "cardProgress"
            visible: root.card.showsProgress
            width: Math.min(root.card.progressWidth * AppScale.widthFactor, parent.width)
            value: root.card.progress
        }
        Item {
            width: parent.width
            height: root.card.showsButton ? 24 * AppScale.heightFactor : 0
        }
    }

    Item {
        id: prolongButton
        objectName: "cardButton"
        visible: root.card.showsButton
        anchors.right: parent.right
        anchors.rightMargin: 8 * AppScale.widthFactor
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2 * AppScale.heightFactor
        width: Math.max(buttonText.implicitWidth, 20 * AppScale.widthFactor) + 24 * AppScale.widthFactor
        height: 40 * AppScale.heightFactor

        AppText {
            Accessible.ignored: true
            id: buttonText
            objectName: "cardButtonText"
            anchors.centerIn: parent
            visible: !root.card.buttonWaiting
            text: root.card.buttonText
            textStyle: AppTextStyle.body2Bold
            color: AppTheme.brand
        }
        AppCircleProgressIndicator {
            objectName: "cardButtonSpinner"
            anchors.centerIn: parent
            visible: root.card.buttonWaiting
            size: 20 * AppScale.widthFactor
        }
        // The button stays enabled at all times, also while its request runs.
        AppTapArea {
            anchors.fill: parent
            accessibleName: root.card.buttonText
            onClicked: root.card.tapButton()
        }
    }
}
