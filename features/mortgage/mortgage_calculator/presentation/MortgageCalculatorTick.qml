import QtQuick
import Marlevo

// A tick of the calculator showing one yes/no working value of the page.
AppCheckboxBox {
    id: root
    required property MortgageCalculatorPage page
    required property int choice
    width: parent ? parent.width : 343 * AppScale.widthFactor
    checked: root.page.tick(root.choice).on
    onToggled: value => root.page.setChoice(root.choice, value)
}
