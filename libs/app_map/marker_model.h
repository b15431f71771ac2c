#pragma once
// The marker layer's rows: bubbles and single markers of the camera's integer zoom, only those in
// view (with a margin). Clustering runs again when the markers or the zoom level change; a pan
// only adds and removes the rows at the edges, so the delegates that stay are kept. Callable
// without QML: setMarkers, then recompute() (what a zoom step costs).

#include "libs/app_map/map_camera.h"
#include "libs/app_map/marker_clusterer.h"
#include "libs/app_map/marker_wrapper.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <vector>

class MarkerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MapCamera* camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { LayerXRole = Qt::UserRole + 1, LayerYRole, IconRole, CountRole, PickedRole, ClusterRole, KeyRole, LabelRole };
    // Pixels beyond the viewport's edges whose markers get delegates already.
    static constexpr double kMargin = 64.0;

    struct Item {
        QString key;
        int cluster = -1;
        QPointF layerPos;
        int count = 1;
        QUrl icon;
        bool picked = false;
        // A single marker's name for assistive technology (MarkerWrapper::label).
        QString label;
        bool operator==(const Item&) const = default;
    };

    explicit MarkerModel(QObject* parent = nullptr);

    MapCamera* camera() const { return m_camera; }
    void setCamera(MapCamera* camera);
    void setMarkers(QList<MarkerWrapper> markers);
    const QList<MarkerWrapper>& markers() const { return m_markers; }

    // Clusters again at the camera's zoom and refreshes the rows.
    void recompute();
    // Refreshes the rows in view without clustering again.
    void updateVisible();

    const std::vector<MarkerCluster>& clusters() const { return m_clusters; }
    const std::vector<Item>& items() const { return m_items; }
    int count() const { return int(m_items.size()); }

    // A single marker runs its tap handler; a bubble zooms in on its members.
    Q_INVOKABLE void tap(int row);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void cameraChanged();
    void countChanged();

private:
    void onCamera();
    std::vector<Item> visibleItems() const;
    void applyItems(std::vector<Item> next);

    QPointer<MapCamera> m_camera;
    QList<MarkerWrapper> m_markers;
    std::vector<QPointF> m_unit;
    std::vector<MarkerCluster> m_clusters;
    int m_clusterZoom = -1;
    QPointF m_clusterOrigin;
    QPointF m_lastCentre;
    double m_lastWidth = 0;
    double m_lastHeight = 0;
    std::vector<Item> m_items;
};
