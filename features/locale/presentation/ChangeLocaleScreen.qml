import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Marlevo

// Interface language: Russian or English. The page stays open and retranslates in place.
Page {
    id: screen
    objectName: "ChangeLocaleScreen"
    property RoutePage routePage: null

    background: Rectangle { color: AppTheme.white }

    header: PageAppBar {
        title: Loc.revision >= 0 ? Loc.text("app_lang") : ""
        titleStyle: AppTextStyle.headline3Medium
        backgroundColor: AppTheme.pageBackground
        implyLeading: true
        router: screen.routePage ? screen.routePage.router : null
    }

    component PickerTextTile: Item {
        id: tile
        property string label
        property bool selected: false
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: Math.max(labelText.implicitHeight, 24 * AppScale.heightFactor)
        AppText {
            Accessible.ignored: true
            id: labelText
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: tile.label
            textStyle: AppTextStyle.body2Regular.withColor(AppTheme.black)
        }
        AppSvg {
            objectName: "checkMark"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            visible: tile.selected
            image: Assets.icActive
            boxHeight: 24 * AppScale.heightFactor
        }
        AppCheckTapArea {
            accessibleName: tile.label
            accessibleRole: Accessible.RadioButton
            checked: tile.selected
            anchors.fill: parent
            onClicked: tile.tapped()
        }
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 * AppScale.widthFactor }
        spacing: 0
        PickerTextTile {
            objectName: "russianTile"
            label: Loc.revision >= 0 ? Loc.text("russian") : ""
            selected: Loc.locale === "ru"
            onTapped: Loc.setLocale("ru")
        }
        AppDivider { Layout.fillWidth: true; dividerHeight: 33; color: AppTheme.separator }
        PickerTextTile {
            objectName: "englishTile"
            label: Loc.revision >= 0 ? Loc.text("english") : ""
            selected: Loc.locale === "en"
            onTapped: Loc.setLocale("en")
        }
        AppDivider { Layout.fillWidth: true; dividerHeight: 33; color: AppTheme.separator }
    }
}
