/*
 * Turns MapEntity values into the card and row values the QML pages show, and keeps a row model in
 * step with one list of a MapCubit's state. placeCard splits offices from clinics. Offices get
 * sales and settlement hours with their phones; clinics get a single phone line. Every place gets
 * the address, description, appointment link and position flag.
 */
#include "features/map/presentation/map_entity_list_model.h"

#include "features/map/domain/map_cubit.h"
#include "foundation/environment/app_platform_profile.h"

namespace {
QString nonEmpty(const std::optional<QString>& v) { return v ? *v : QString(); }
} // namespace

QString appointmentUrl(const MapEntity& place) {
    if (!AppPlatformProfile::isAndroid() && !AppPlatformProfile::isIos()) return {};
    const QString url = nonEmpty(place.url);
    // Some clinics list several links in one field: the first one is the appointment page.
    return url.section(QLatin1Char(','), 0, 0).trimmed();
}

MapPlaceCard placeCard(const MapEntity& place) {
    const bool office = place.isOffice();
    const QString clientsHours = nonEmpty(place.timePeriodClients);
    const QString ubitkiHours = nonEmpty(place.timePeriodUbitki);
    MapPlaceCard card;
    card.title = place.title();
    card.isOffice = office;
    // A badge needs both an office and its hours; an office with an empty timePeriodUbitki gets no
    // settlement badge.
    card.salesBadge = office && !clientsHours.isEmpty();
    card.settlementBadge = office && !ubitkiHours.isEmpty();
    card.clientsHours = office ? clientsHours : QString();
    card.clientsPhone = office ? nonEmpty(place.phone) : QString();
    card.ubitkiHours = office ? ubitkiHours : QString();
    card.ubitkiPhone = office ? nonEmpty(place.phoneUbitki) : QString();
    card.address = place.shownAddress();
    // The plain phone line is for clinics only; an office's phone goes to clientsPhone instead.
    card.phone = office ? QString() : nonEmpty(place.phone);
    card.description = nonEmpty(place.description);
    card.appointmentUrl = appointmentUrl(place);
    card.hasPosition = place.hasPosition();
    card.generatedId = place.generatedId();
    return card;
}

MapEntityListModel::MapEntityListModel(QObject* parent)
    : ValueListModel<MapPlaceRow>([](const MapPlaceRow& row) { return row.generatedId; }, parent) {}

MapEntityListModel::MapEntityListModel(MapCubit* places, QList<MapEntity> MapState::*list, QObject* parent)
    : MapEntityListModel(parent) {
    if (!places) return;
    // The member pointer chooses which of the state's lists this model mirrors, both now and on
    // each later state.
    setPlaces(places->state().*list);
    connect(places, &CubitBase::stateChanged, this, [this, places, list] { setPlaces(places->state().*list); });
}

void MapEntityListModel::setPlaces(const QList<MapEntity>& places) {
    // An unchanged list returns early, so state changes that touch other fields rebuild no rows.
    if (places == m_places) return;
    m_places = places;
    QList<MapPlaceRow> rows;
    rows.reserve(places.size());
    for (const MapEntity& place : places) rows.append({placeCard(place), place.generatedId()});
    setItems(std::move(rows));
}

#include "moc_map_entity_list_model.cpp"
