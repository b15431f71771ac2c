import QtQuick
import Marlevo

// One row of the mortgage pickers' list: a letter band or a divider when the list puts one before
// it, then the name with the forward arrow; a tap picks the item. A delegate of the picker's ListView,
// drawn as the kit's lists draw theirs.
LetterRow {
    id: row
    required property MortgagePicker picker

    onTapped: position => { if (row.picker) row.picker.pick(position) }
}
