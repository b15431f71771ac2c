import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    width: 375
    height: 812
    visible: true
    title: "Марлево"
    color: "#F5F5F6"
}
