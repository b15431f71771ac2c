import QtQuick
import Marlevo

// The plain labelled field of the travel and mortgage forms: one line, no length limit, no date mode, and no
// change report of its own (callers read `text`). `validator` is a function from the text to a
// message ("" or null when the text passes); `suffix` sits after the text.
FormTextField {
    id: root
    property var validator: null
    property Component suffix: null

    suffixComponent: root.suffix
    textStyle: AppTextStyle.body1Regular
    // An empty line is kept under the field: a message does not move the fields below.
    reserveErrorLine: true
    externalError: {
        if (typeof root.validator !== "function") return ""
        const message = root.validator(root.text)
        return message ? String(message) : ""
    }
}
