#pragma once
// Places for QML lists and the place card. What the card shows of a place is decided here, so the
// QML only lays it out.

#include "features/map/domain/map_entity.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The card's lines of one place. Keys: title, isOffice, salesBadge, settlementBadge, clientsHours,
// clientsPhone, ubitkiHours, ubitkiPhone, address, phone, description, appointmentUrl,
// hasPosition, generatedId (empty texts and false where a line is not shown).
QVariantMap placeCard(const MapEntity& place);

// The link the appointment button opens: the first of the comma-separated links, only on the
// phone platforms; empty otherwise.
QString appointmentUrl(const MapEntity& place);

class MapEntityListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists of the map holders")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { CardRole = Qt::UserRole + 1, GeneratedIdRole };
    explicit MapEntityListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setPlaces(const QList<MapEntity>& places);
    const QList<MapEntity>& places() const { return m_places; }
    int count() const { return int(m_places.size()); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<MapEntity> m_places;
};
