import QtQuick
import Marlevo

// One star of the rating row.
Item {
    id: star
    property int stars: 1
    signal rated(int stars)
    height: 48
    AppSvg {
        anchors.centerIn: parent
        image: Assets.icStar
        color: AppTheme.lineLight
    }
    AppTapArea {
        objectName: "star" + star.stars
        anchors.fill: parent
        accessibleName: String(star.stars)
        onClicked: star.rated(star.stars)
    }
}
