import QtQuick
import Marlevo

// One introduction page: the picture over four sixths of the free height, then the title and
// the text over one sixth each.
Item {
    id: page

    property string title
    property string text
    property string imageUrl

    readonly property real pictureMargin: 16
    readonly property real textGap: 8
    readonly property real part: Math.max(0, height - 2 * pictureMargin - textGap) / 6

    Column {
        anchors { fill: parent; leftMargin: 16; rightMargin: 16 }

        Item {
            width: parent.width
            height: 4 * page.part + 2 * page.pictureMargin
            AppCachedImage {
                objectName: "onboardingPicture"
                anchors { fill: parent; margins: page.pictureMargin }
                url: page.imageUrl
                fillMode: Image.PreserveAspectFit
            }
        }
        AppText {
            objectName: "onboardingTitle"
            width: parent.width
            height: page.part
            text: page.title
            textStyle: OnBoardingTextStyles.onboardMainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Item { width: 1; height: page.textGap }
        AppText {
            objectName: "onboardingText"
            width: parent.width
            height: page.part
            text: page.text
            textStyle: OnBoardingTextStyles.onboardSubText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            maximumLineCount: 3
        }
    }
}
