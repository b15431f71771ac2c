import QtQuick

// The stories row of the home tab.
Item {
    objectName: "storiesStrip"
    implicitWidth: parent ? parent.width : 0
    implicitHeight: 0
}
