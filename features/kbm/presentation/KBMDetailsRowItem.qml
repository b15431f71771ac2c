import QtQuick
import Marlevo

// One row of a request's details: a chapter's caption as a header, or a part's caption in small
// grey over its value with a thin line under it.
Column {
    id: row
    required property bool chapter
    required property string caption
    required property string value
    required property int index

    width: parent ? parent.width : implicitWidth
    topPadding: (row.chapter ? 24 : 12) * AppScale.heightFactor
    spacing: 4 * AppScale.heightFactor

    AppText {
        objectName: row.chapter ? "chapterCaption" + row.index : "partCaption" + row.index
        width: parent.width
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: row.chapter ? row.caption.toUpperCase() : row.caption
        textStyle: row.chapter ? AppTextStyle.body2Caps.withColor(AppTheme.black)
                               : AppTextStyle.body3Regular.withColor(AppTheme.inactive)
    }
    AppText {
        objectName: "partValue" + row.index
        width: parent.width
        visible: !row.chapter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: row.value
        textStyle: AppTextStyle.body1Regular.withColor(AppTheme.black)
    }
    AppDivider {
        width: parent.width
        visible: !row.chapter
        dividerHeight: 13 * AppScale.heightFactor
        thickness: 1
    }
}
