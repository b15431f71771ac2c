import QtQuick
import Marlevo

// A switch row of the calculator showing one yes/no working value of the page.
AppSwitchTile {
    id: root
    required property MortgageCalculatorPage page
    required property int choice
    width: parent ? parent.width : 343 * AppScale.widthFactor
    value: root.page.tick(root.choice).on
    onToggled: on => root.page.setChoice(root.choice, on)
}
