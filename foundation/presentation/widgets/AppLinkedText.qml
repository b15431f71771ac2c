import QtQuick
import Marlevo

// A text in markup whose links (<a href="target">words</a>) open something. A finger follows the
// link it touches; assistive technology reads the text without its markup and finds each link as a
// link of its own, named by its words, whose press action opens the same target.
Item {
    id: root
    property string text
    property alias font: label.font
    property alias color: label.color
    property alias linkColor: label.linkColor
    property alias horizontalAlignment: label.horizontalAlignment
    signal linkActivated(string target)

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: UiKit.plainText(label.text)

    Text {
        id: label
        // The text's own link nodes answer no press: the links below stand for them, once each.
        Accessible.ignored: true
        width: root.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: root.text
        onLinkActivated: link => root.linkActivated(link)
    }
    Repeater {
        model: UiKit.linkNames(root.text)
        delegate: AppTextLink {}
        onItemAdded: (index, item) => {
            const link = item as AppTextLink
            if (link) link.activated.connect(at => root.linkActivated(UiKit.linkTargets(root.text)[at]))
        }
    }
}
