import QtQuick
import Marlevo

// The picker of Overlays.showItemPicker: a tap closes the sheet with the item, "close" ends it
// as cancelled (distinct from a choice, so the caller keeps its value).
AppItemPickerBottomSheet {
    property var modal: null
    onItemSelected: item => { if (modal) modal.close(item) }
    onCancelled: if (modal) modal.dismiss()
}
