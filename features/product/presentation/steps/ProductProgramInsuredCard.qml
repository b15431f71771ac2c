import QtQuick
import Marlevo

// One additional risk: its picture, the switch labelled with the risk's title and, while the risk
// is on, the value field (amount or sports), read-only: a tap opens the picker or the sports sheet.
Rectangle {
    id: root
    property string cardTitle
    property string cardTagline
    property string cardImage
    property bool switchedOn: false
    property string valueText
    // The value fields show their messages (the step's button was refused).
    property bool showErrors: false
    signal switchToggled()
    signal valueTapped()

    implicitHeight: column.implicitHeight + (root.switchedOn ? 16 : 24) * AppScale.heightFactor
    radius: 8 * AppScale.radiusFactor
    color: AppTheme.white
    border.width: 1
    border.color: AppTheme.separator
    clip: true

    Column {
        id: column
        width: parent.width
        spacing: 12 * AppScale.heightFactor
        Item {
            width: parent.width
            height: 110 * AppScale.heightFactor
            // Asset pictures come with the app; others are network pictures through the cache.
            Image {
                anchors.fill: parent
                visible: root.cardImage.startsWith("res/")
                source: visible ? UiKit.assetUrl(root.cardImage) : ""
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: Math.max(1, Math.ceil(width))
            }
            AppCachedImage {
                anchors.fill: parent
                visible: !root.cardImage.startsWith("res/")
                url: visible ? root.cardImage : ""
                fillMode: Image.PreserveAspectCrop
            }
        }
        AppSwitchTile {
            objectName: "riskSwitch"
            x: 16 * AppScale.widthFactor
            width: parent.width - 2 * 16 * AppScale.widthFactor
            label: root.cardTitle
            labelStyle: AppTextStyle.body1Bold
            value: root.switchedOn
            onToggled: root.switchToggled()
        }
        FormEntryField {
            id: field
            objectName: "riskValue"
            visible: root.switchedOn
            x: 16 * AppScale.widthFactor
            width: parent.width - 2 * 16 * AppScale.widthFactor
            label: root.cardTagline
            readOnly: true
            dropdown: true
            text: root.valueText
            externalError: ProductFields.emptyMessage(field.text)
            forcedValidation: root.showErrors
            onTapped: root.valueTapped()
        }
    }
}
