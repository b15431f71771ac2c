import QtQuick
import Marlevo

// A heading of the prolongation views: the larger size for sections, the smaller for periods.
AppText {
    property bool small: false
    width: parent ? parent.width : implicitWidth
    textStyle: small ? AppTextStyle.body1Bold : AppTextStyle.headline4Medium
}
