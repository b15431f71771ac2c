import QtQuick
import Marlevo

// A shimmering bar of the given width (pixels); without a width it is as wide as its parent.
AppShimmer {
    property real skeletonWidth: -1
    implicitWidth: skeletonWidth >= 0 ? skeletonWidth : (parent ? parent.width : 0)
    implicitHeight: 16 * AppScale.heightFactor
}
