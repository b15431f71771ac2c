import QtQuick
import Marlevo

// The coefficients offered, in a bottom sheet: a tap hands the row's value to the field that
// opened the list and closes the sheet. Shown with {form, field}.
Column {
    id: root
    objectName: "KBMOptionList"
    property var modal: null
    property KBMRequestFormKBMInfo form: null
    property int field: 0

    function choose(index: int) {
        if (root.form) root.form.choose(root.field, index)
        if (root.modal) root.modal.close(index)
    }

    width: parent ? parent.width : 375 * AppScale.widthFactor

    Repeater {
        model: root.form ? root.form.options : null
        // The tap is wired here, outside the delegate, where the list is in scope.
        onItemAdded: (index, item) => {
            const option = item as KBMOption
            if (option) option.chosen.connect(() => root.choose(index))
        }
        delegate: KBMOption {}
    }
}
