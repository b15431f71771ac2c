#include "features/map/presentation/map_entity_list_model.h"

#include "app/enviroment/app_platform_profile.h"

namespace {
QString nonEmpty(const std::optional<QString>& v) { return v ? *v : QString(); }
} // namespace

QString appointmentUrl(const MapEntity& place) {
    if (!AppPlatformProfile::isAndroid() && !AppPlatformProfile::isIos()) return {};
    const QString url = nonEmpty(place.url);
    // Some clinics list several links in one field: the first one is the appointment page.
    return url.section(QLatin1Char(','), 0, 0).trimmed();
}

QVariantMap placeCard(const MapEntity& place) {
    const bool office = place.isOffice();
    const QString name = nonEmpty(place.name);
    const QString address = nonEmpty(place.address);
    const QString clientsHours = nonEmpty(place.timePeriodClients);
    const QString ubitkiHours = nonEmpty(place.timePeriodUbitki);
    QVariantMap m;
    m[QStringLiteral("title")] = name + QStringLiteral(". ") + nonEmpty(place.landmark);
    m[QStringLiteral("isOffice")] = office;
    m[QStringLiteral("salesBadge")] = office && !clientsHours.isEmpty();
    m[QStringLiteral("settlementBadge")] = office && !ubitkiHours.isEmpty();
    m[QStringLiteral("clientsHours")] = office ? clientsHours : QString();
    m[QStringLiteral("clientsPhone")] = office ? nonEmpty(place.phone) : QString();
    m[QStringLiteral("ubitkiHours")] = office ? ubitkiHours : QString();
    m[QStringLiteral("ubitkiPhone")] = office ? nonEmpty(place.phoneUbitki) : QString();
    m[QStringLiteral("address")] = address != name ? address : QString();
    m[QStringLiteral("phone")] = office ? QString() : nonEmpty(place.phone);
    m[QStringLiteral("description")] = nonEmpty(place.description);
    m[QStringLiteral("appointmentUrl")] = appointmentUrl(place);
    m[QStringLiteral("hasPosition")] = place.hasPosition();
    m[QStringLiteral("generatedId")] = place.generatedId();
    return m;
}

void MapEntityListModel::setPlaces(const QList<MapEntity>& places) {
    if (places == m_places) return;
    const int before = count();
    beginResetModel();
    m_places = places;
    endResetModel();
    if (before != count()) emit countChanged();
}

QVariant MapEntityListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const MapEntity& p = m_places.at(index.row());
    switch (role) {
    case CardRole: return placeCard(p);
    case GeneratedIdRole: return p.generatedId();
    default: return {};
    }
}

QHash<int, QByteArray> MapEntityListModel::roleNames() const {
    return {{CardRole, "card"}, {GeneratedIdRole, "generatedId"}};
}

#include "moc_map_entity_list_model.cpp"
