#pragma once
// The normal and picked marker icons of one kind of place, each loaded on first use and kept.

#include "libs/app_map/bitmap_descriptor.h"

#include <QHash>
#include <QString>

#include <optional>

class MarkerIconBundle {
public:
    MarkerIconBundle(QString pickedAsset, QString normalAsset)
        : m_pickedAsset(std::move(pickedAsset)), m_normalAsset(std::move(normalAsset)) {}
    // The bundled pictures "marker_<name>.png" and "marker_picked_<name>.png".
    static MarkerIconBundle named(const char* name);

    // A picture that cannot be loaded gives the default marker.
    const BitmapDescriptor& getIconDescriptor(double devicePixelRatio);
    const BitmapDescriptor& getIconPickedDescriptor(double devicePixelRatio);

    const QString& pickedAsset() const { return m_pickedAsset; }
    const QString& normalAsset() const { return m_normalAsset; }
    // How many pictures this bundle has read (each at most once).
    int loads() const { return m_loads; }

private:
    const BitmapDescriptor& load(std::optional<BitmapDescriptor>& slot, const QString& asset, double ratio);

    QString m_pickedAsset;
    QString m_normalAsset;
    std::optional<BitmapDescriptor> m_picked;
    std::optional<BitmapDescriptor> m_normal;
    int m_loads = 0;
};

// The marker icons of the places a map screen shows, handed over by the feature whose places
// they are: a place's category picks its bundle; a place without one counts as `fallbackCategory`.
// A category with no bundle gives the default marker.
struct MarkerIcons {
    QHash<QString, MarkerIconBundle> byCategory;
    QString fallbackCategory;
};
