import QtQuick
import Marlevo

// One draft of the home lists, drawn by the card of its flow (which acts on the app's router and
// draft holders).
Item {
    id: root
    required property string kind
    required property string draftId
    required property string productType
    required property string dateTimeCreate

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: osago.visible ? osago.implicitHeight : (product.visible ? product.implicitHeight : mortgage.implicitHeight)

    OSAGODraft {
        id: osago
        width: root.width
        visible: root.kind === "osago"
        draftId: root.draftId
        dateTimeCreate: root.dateTimeCreate
    }
    ProductDraft {
        id: product
        width: root.width
        visible: root.kind === "product"
        draftId: root.draftId
        productType: root.productType
        dateTimeCreate: root.dateTimeCreate
    }
    MortgageDraft {
        id: mortgage
        width: root.width
        visible: root.kind === "mortgage"
        draftId: root.draftId
        dateTimeCreate: root.dateTimeCreate
    }
}
