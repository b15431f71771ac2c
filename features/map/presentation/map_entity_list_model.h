#pragma once
// Places for QML lists and the place card. What the card shows of a place is decided here, so the
// QML only lays it out.

#include "features/map/domain/map_entity.h"
#include "features/map/domain/map_state.h"

#include "foundation/domain/value_list_model.h"

#include <QtQml/qqmlregistration.h>

// The card's lines of one place (empty texts and false where a line is not shown).
struct MapPlaceCard {
    Q_GADGET
    QML_VALUE_TYPE(mapPlaceCard)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool isOffice MEMBER isOffice)
    Q_PROPERTY(bool salesBadge MEMBER salesBadge)
    Q_PROPERTY(bool settlementBadge MEMBER settlementBadge)
    Q_PROPERTY(QString clientsHours MEMBER clientsHours)
    Q_PROPERTY(QString clientsPhone MEMBER clientsPhone)
    Q_PROPERTY(QString ubitkiHours MEMBER ubitkiHours)
    Q_PROPERTY(QString ubitkiPhone MEMBER ubitkiPhone)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString appointmentUrl MEMBER appointmentUrl)
    Q_PROPERTY(bool hasPosition MEMBER hasPosition)
    Q_PROPERTY(QString generatedId MEMBER generatedId)
public:
    QString title;
    bool isOffice = false;
    bool salesBadge = false;
    bool settlementBadge = false;
    QString clientsHours;
    QString clientsPhone;
    QString ubitkiHours;
    QString ubitkiPhone;
    QString address;
    QString phone;
    QString description;
    QString appointmentUrl;
    bool hasPosition = false;
    QString generatedId;
    bool operator==(const MapPlaceCard&) const = default;
};

MapPlaceCard placeCard(const MapEntity& place);

// The link the appointment button opens: the first of the comma-separated links, only on the
// phone platforms; empty otherwise.
QString appointmentUrl(const MapEntity& place);

// One row of a places list: the card and the place's id (the row's key).
struct MapPlaceRow {
    Q_GADGET
    Q_PROPERTY(MapPlaceCard card MEMBER card)
    Q_PROPERTY(QString generatedId MEMBER generatedId)
public:
    MapPlaceCard card;
    QString generatedId;
    bool operator==(const MapPlaceRow&) const = default;
};

class MapCubit;

// A list of places (card, generatedId roles). A new list moves, inserts, removes and updates rows
// by the place's id, so the rows that stay keep their delegates.
class MapEntityListModel : public VALUE_LIST_MODEL(MapPlaceRow) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists of the map pages")
public:
    explicit MapEntityListModel(QObject* parent = nullptr);
    // Follows one list of the holder's state (`&MapState::filteredListDataEntity`, ...): set now
    // and again with each of its states.
    MapEntityListModel(MapCubit* places, QList<MapEntity> MapState::*list, QObject* parent = nullptr);

    void setPlaces(const QList<MapEntity>& places);
    const QList<MapEntity>& places() const { return m_places; }

private:
    QList<MapEntity> m_places;
};
