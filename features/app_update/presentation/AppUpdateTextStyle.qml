pragma Singleton
import QtQuick

// Text styles of the update dialogs.
QtObject {
    readonly property string family: "BlissPro"

    readonly property font textStyle: Qt.font({ family: family, pixelSize: 16, weight: Font.Normal })
    readonly property color textColor: "#58595B"

    readonly property font versionTextStyle: Qt.font({ family: family, pixelSize: 20, weight: Font.Medium })
    readonly property color versionColor: "#EF4123"

    readonly property font titleTextStyle: Qt.font({ family: family, pixelSize: 20, weight: Font.Medium })
    readonly property color titleColor: "#231F20"
}
