#pragma once
// The 256-pixel tiles that cover a camera's viewport at its integer zoom, as a list model for the
// tile layer. A camera move changes only the rows of tiles that come into or leave the view; the
// image of a tile that leaves is no longer wanted, and its download is dropped if not begun.

#include "libs/app_map/map_camera.h"
#include "libs/app_map/map_projection.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <vector>

class TileGridModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(MapCamera* camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { TileXRole = Qt::UserRole + 1, TileYRole, SourceRole, ZRole, ColumnRole, RowRole };

    struct Tile {
        MapProjection::TileId id;  // column wrapped into the world
        int unwrappedX = 0;        // column as it lies east or west of the world's copy
        QPointF layerPos;          // top-left in layer coordinates
        bool operator==(const Tile&) const = default;
    };

    explicit TileGridModel(QObject* parent = nullptr);

    MapCamera* camera() const { return m_camera; }
    void setCamera(MapCamera* camera);
    int count() const { return int(m_tiles.size()); }
    const std::vector<Tile>& tiles() const { return m_tiles; }

    // The tiles that cover a viewport of width x height centred on `centre` (world pixels at z)
    // shown at `scale`, row by row. Rows outside the world give none; columns wrap.
    static std::vector<Tile> visibleTiles(int z, const QPointF& centreWorld, double width, double height, double scale,
                                          const QPointF& origin);
    // "image://maptile/z/x/y"
    static QString sourceFor(const MapProjection::TileId& id);

    // The engine that shows the tiles gets the "maptile" image provider.
    void classBegin() override {}
    void componentComplete() override;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void update();

signals:
    void cameraChanged();
    void countChanged();

private:
    void installProvider();

    QPointer<MapCamera> m_camera;
    std::vector<Tile> m_tiles;
};
