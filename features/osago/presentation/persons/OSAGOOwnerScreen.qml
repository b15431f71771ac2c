import QtQuick
import Marlevo

// The owner's step: the person fields with the owner's three document kinds.
Item {
    id: screen
    objectName: "OSAGOOwnerScreen"

    required property OSAGOOwnerForm form
    required property ScanDocumentCubit scanCubit
    property RoutePage routePage: null

    OSAGOPersonPage {
        anchors.fill: parent
        form: screen.form
        scanCubit: screen.scanCubit
        router: screen.routePage ? screen.routePage.router : null
        titleKey: "owner"
    }
}
