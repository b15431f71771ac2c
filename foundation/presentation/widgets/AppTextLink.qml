import QtQuick

// One link of an AppLinkedText for assistive technology, over the whole text and without taps of
// its own (a finger reaches the link it touches): named by the link's words, its press action
// reports its place among the text's links.
Item {
    id: link
    required property int index
    required property string modelData
    signal activated(int index)

    anchors.fill: parent
    Accessible.role: Accessible.Link
    Accessible.name: link.modelData
    Accessible.onPressAction: link.activated(link.index)
}
