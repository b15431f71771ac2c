import QtQuick
import Marlevo

// The debug screen's page: hands the run's TestCubit (from the locator) to the view.
TestScreenView {
    id: screen
    objectName: "TestScreen"
    cubit: DebugTools.testCubit
}
