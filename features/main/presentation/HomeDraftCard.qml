import QtQuick
import Marlevo

// One draft of the home lists, drawn by the card of its flow alone (which acts on the app's router
// and draft holders). The card is made again when the row's values change.
Item {
    id: root
    required property string kind
    required property string draftId
    required property string productType
    required property string dateTimeCreate

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: card.implicitHeight

    function cardUrl(): string {
        if (kind === "osago") return String(Qt.resolvedUrl("../../osago/presentation/buy/OSAGODraft.qml"))
        if (kind === "product") return String(Qt.resolvedUrl("../../product/presentation/widgets/ProductDraft.qml"))
        if (kind === "mortgage") return String(Qt.resolvedUrl("../../mortgage/presentation/widgets/MortgageDraft.qml"))
        return ""
    }
    // The row's values are all set once the card is complete: it is placed from then on.
    property bool completed: false

    function place() {
        if (!completed) return
        const url = cardUrl()
        if (url.length === 0) {
            card.source = ""
            return
        }
        const values = {"draftId": draftId, "dateTimeCreate": dateTimeCreate}
        if (kind === "product") values["productType"] = productType
        card.setSource(url, values)
    }
    Component.onCompleted: {
        completed = true
        place()
    }
    onKindChanged: place()
    onDraftIdChanged: place()
    onProductTypeChanged: place()
    onDateTimeCreateChanged: place()

    Loader {
        id: card
        width: root.width
    }
}
