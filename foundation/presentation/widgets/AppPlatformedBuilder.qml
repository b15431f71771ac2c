import QtQuick
import Marlevo

// Shows the iOS look on iOS and the other look everywhere else (Android, Aurora OS, desktop).
// `ios` follows AppTheme.iosLook unless set.
Loader {
    property Component iosComponent: null
    property Component otherComponent: null
    property bool ios: AppTheme.iosLook
    sourceComponent: ios ? iosComponent : otherComponent
}
