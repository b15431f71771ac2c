import QtQuick
import Marlevo

// The offer card under the home lists that leads to the store; a shimmer while `loading`.
AppOfferCard {
    objectName: "ListOfferMedium"
    image: Assets.mediumBgCard1
    title: qsTr("card_buy_police_title")
    subtitle: qsTr("card_buy_police_subtitle")
}
