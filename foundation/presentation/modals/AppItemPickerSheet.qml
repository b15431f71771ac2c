import QtQuick
import Marlevo

// The picker of Overlays.showItemPicker: a tap closes the sheet with the item, "close" ends it
// as cancelled (distinct from a choice, so the caller keeps its value), or, with
// `closeReportsChoice`, closes it with the marked item ("" when none is marked).
AppItemPickerBottomSheet {
    id: sheet
    property var modal: null
    // The caller's items, in the order of the rows: a choice closes with the item itself.
    property var values: []
    property bool closeReportsChoice: false
    onItemSelected: index => { if (sheet.modal) sheet.modal.close(sheet.values[index]) }
    onCancelled: {
        if (!sheet.modal) return
        if (sheet.closeReportsChoice) sheet.modal.close(sheet.selectedIndex >= 0 ? sheet.values[sheet.selectedIndex] : "")
        else sheet.modal.dismiss()
    }
}
