import QtQuick
import Marlevo

// What scrolls above the rows of a mortgage picker: the list's title, the search field and, when
// the search leaves nothing, why. It reads and sets its list's model (an AlphabeticallySortedList).
Column {
    id: header
    readonly property AlphabeticallySortedList rows: ListView.view ? ListView.view.model : null
    readonly property string emptyKind: rows ? rows.emptyKind : ""

    width: ListView.view ? ListView.view.width : 0

    AppText {
        objectName: "listHeader"
        x: 16
        width: parent.width - 32
        topPadding: 16 * AppScale.heightFactor
        text: header.rows && header.rows.picker ? qsTr(header.rows.picker.titleKey).toUpperCase() : ""
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.inactive
    }
    MortageCalculatorTextFormField {
        objectName: "searchField"
        x: 16
        width: parent.width - 32
        label: qsTr("enter_or_select_from_the_list")
        validatorKind: AppValidators.EmptyFieldValidator
        onEdited: value => { if (header.rows) header.rows.searchText = value }
    }
    Item {
        width: 1
        height: 16 * AppScale.heightFactor
    }
    Column {
        objectName: "emptyList"
        width: parent.width
        spacing: 16
        visible: header.emptyKind === "nothing_matches"
        AppSvg {
            anchors.horizontalCenter: parent.horizontalCenter
            image: Assets.icNotFound
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("not_everything_found")
            textStyle: AppTextStyle.headline3Medium
        }
    }
    AppText {
        objectName: "emptyListText"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: header.emptyKind === "list_is_empty" || header.emptyKind === "not_everything_found"
        text: visible ? qsTr(header.emptyKind) : ""
        textStyle: AppTextStyle.body1Regular
    }
}
