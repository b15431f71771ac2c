#pragma once
// The 256-pixel tiles that cover a camera's viewport at its integer zoom, as a list model for the
// tile layer. A camera move changes only the rows of tiles that come into or leave the view; the
// image of a tile that leaves is no longer wanted, and its download is dropped if not begun.
//
// The layer reports each tile's picture (tileShown, tileFailed). When the zoom crosses a level,
// the pictures already shown of the other levels stay as underlay rows, scaled to the new level
// and drawn below, until every tile of the new level shows its own: the map never goes blank.
// A tile whose picture failed is asked again (a new source) when the view moves or the network
// comes back, each time after a longer pause.

#include "libs/base/clock.h"
#include "libs/app_map/map_camera.h"
#include "libs/app_map/map_projection.h"

#include <QAbstractListModel>
#include <QHash>
#include <QNetworkInformation>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <vector>

class TileGridModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(MapCamera* camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Every tile of the current level in view shows its picture.
    Q_PROPERTY(bool complete READ complete NOTIFY completeChanged)
public:
    // GridRole: this model, which each tile's delegate reports its picture to.
    enum Role { TileXRole = Qt::UserRole + 1, TileYRole, SourceRole, ZRole, ColumnRole, RowRole, TileSizeRole, UnderlayRole, GridRole };
    // Levels further than this from the current one are not kept under it.
    static constexpr int kUnderlayLevels = 3;
    // The pause before a failed tile is asked again: doubled after each failure, up to the cap.
    static constexpr std::chrono::milliseconds kFirstRetryPause{1000};
    static constexpr std::chrono::milliseconds kMaxRetryPause{60000};

    struct Tile {
        MapProjection::TileId id;  // column wrapped into the world
        int unwrappedX = 0;        // column as it lies east or west of the world's copy
        QPointF layerPos;          // top-left in layer coordinates
        double size = MapProjection::kTileSize;  // edge in layer pixels (other levels: scaled)
        bool underlay = false;     // a tile of another level, kept until the current one shows
        int attempt = 0;           // asked again after failures: part of the source
        bool operator==(const Tile&) const = default;
    };

    explicit TileGridModel(QObject* parent = nullptr);

    MapCamera* camera() const { return m_camera; }
    void setCamera(MapCamera* camera);
    int count() const { return int(m_tiles.size()); }
    const std::vector<Tile>& tiles() const { return m_tiles; }
    bool complete() const { return m_complete; }
    // Tests run the retry pauses on their own clock.
    void setClock(Clock& clock) { m_clock = &clock; }

    // The tiles that cover a viewport of width x height centred on `centre` (world pixels at z)
    // shown at `scale`, row by row. Rows outside the world give none; columns wrap.
    static std::vector<Tile> visibleTiles(int z, const QPointF& centreWorld, double width, double height, double scale,
                                          const QPointF& origin);
    // "image://maptile/z/x/y", then "/attempt" once the tile has been asked again.
    static QString sourceFor(const MapProjection::TileId& id, int attempt = 0);

    // The layer's reports on the picture of a row.
    Q_INVOKABLE void tileShown(int row);
    Q_INVOKABLE void tileFailed(int row);
    // The network is reachable again: failed tiles whose pause is over are asked again.
    Q_INVOKABLE void retryFailed();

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
    void completeChanged();

private:
    struct Failure {
        int count = 0;
        qint64 retryAt = 0;  // ms since the epoch
    };
    static quint64 keyOf(const MapProjection::TileId& id);
    void installProvider();
    void watchNetwork();
    void reachabilityChanged(QNetworkInformation::Reachability reachability);
    // The rows for the current view: its tiles, and under them the shown tiles of other levels
    // while some tile of the current level has no picture yet.
    std::vector<Tile> wanted() const;
    void apply(std::vector<Tile> next);
    void refreshComplete();
    qint64 nowMs() const { return m_clock->now().toMSecsSinceEpoch(); }

    QPointer<MapCamera> m_camera;
    Clock* m_clock = &Clock::system();
    std::vector<Tile> m_tiles;
    QSet<quint64> m_shown;
    QHash<quint64, Failure> m_failures;
    QHash<quint64, int> m_attempts;
    bool m_complete = false;
};
