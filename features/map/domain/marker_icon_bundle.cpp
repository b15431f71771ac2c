/*
 * Loads each of the bundle's two marker pictures lazily into its own optional slot, through one
 * helper that counts reads. Once a slot is filled, it is returned as is, whatever ratio later
 * calls pass.
 */
#include "features/map/domain/marker_icon_bundle.h"

const BitmapDescriptor& MarkerIconBundle::load(std::optional<BitmapDescriptor>& slot, const QString& asset, double ratio) {
    if (!slot) {
        ++m_loads;
        try {
            slot = BitmapDescriptor::fromAssetImage(ratio, asset);
        } catch (const std::exception&) {
            slot = BitmapDescriptor::defaultMarker();
        }
    }
    return *slot;
}

const BitmapDescriptor& MarkerIconBundle::getIconDescriptor(double devicePixelRatio) {
    return load(m_normal, m_normalAsset, devicePixelRatio);
}

const BitmapDescriptor& MarkerIconBundle::getIconPickedDescriptor(double devicePixelRatio) {
    return load(m_picked, m_pickedAsset, devicePixelRatio);
}

MarkerIconBundle MarkerIconBundle::named(const char* name) {
    return MarkerIconBundle(QStringLiteral("res/assets/png/marker_picked_%1.png").arg(QLatin1String(name)),
                            QStringLiteral("res/assets/png/marker_%1.png").arg(QLatin1String(name)));
}
