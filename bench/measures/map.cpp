// The offices map with the 2,000 places of the map tab (its list holder, chips, markers and icons):
//  - a zoom step: the markers are clustered again at the new zoom and the rows in view refreshed,
//    all on the GUI thread within one frame;
//  - a frame while the map is dragged: the camera moves a few pixels, the marker layer follows and
//    the window is drawn (offscreen, software renderer, as the start-up measures), against the
//    same map without markers. No tile server is set (nothing is fetched): squares moving with the
//    camera stand in for the tiles in both;
//  - a zoom step across a level with the tiles of an HTTPS tile server on the loopback: the time
//    until every tile in view shows its picture (the old level's pictures stay under them until
//    then; the note counts them).

#include "bench/measure.h"
#include "features/map/domain/filter_cubit.h"
#include "features/clinics/domain/clinic_marker_icons.h"
#include "features/map/domain/map_action_cubit.h"
#include "features/offices/data/offices_filter_repository.h"
#include "features/offices/domain/offices_map_cubit.h"
#include "libs/app_map/map_camera.h"
#include "libs/app_map/map_tiles.h"
#include "libs/app_map/marker_model.h"
#include "libs/app_map/tile_grid_model.h"
#include "libs/uikit/ui_kit.h"
#include "tests/maps/map_samples.h"
#include "tests/support/tls_test_server.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>

#include <stdexcept>

namespace {
constexpr int kPlaces = 2000;

class Offices : public OfficesRepository {
public:
    explicit Offices(int count) : m_count(count) {}
    QCoro::Task<QList<MapEntity>> fetchOfficeListEntity() override {
        QList<MapEntity> out;
        // Spread over a city as offices are.
        QRandomGenerator rng(42);
        for (int i = 0; i < m_count; ++i) {
            MapEntity e;
            e.id = i + 1;
            e.name = e.address = QStringLiteral("г. Москва, ул. Тверская, д. %1").arg(i);
            e.latitude = 55.55 + rng.generateDouble() * 0.4;
            e.longitude = 37.35 + rng.generateDouble() * 0.55;
            e.timePeriodClients = QStringLiteral("Пн–Пт: 09:00–20:00");
            e.timePeriodUbitki = QStringLiteral("Пн–Пт: 09:00–18:00");
            e.timePeriods = QString();
            e.typeItem = QString::fromLatin1(MapEntity::kOffices);
            out << e;
        }
        co_return out;
    }

private:
    int m_count;
};

void zoomStep(benchmark::State& state) {
    FilterCubit filters(std::make_shared<OfficesFilterRepository>());
    OfficesMapCubit places(&filters, std::make_shared<Offices>(kPlaces));
    MapActionCubit actions(&places, clinicMarkerIcons(), 1.0);
    bench::runUntilDone(places.fetchList());
    // The markers follow the list one turn of the event loop later.
    bench::processEventsUntil([&] { return actions.markerModel()->markers().size() == kPlaces; });
    MapCamera camera;
    camera.setViewportSize(375, 700);
    camera.setReady(true);
    MarkerModel& model = *actions.markerModel();
    model.setCamera(&camera);
    if (model.markers().size() != kPlaces) {
        state.SkipWithError("the map did not get its 2,000 markers");
        return;
    }
    const CameraPosition city{{55.75, 37.62}, 12.0};
    camera.jumpTo(city);
    double zoom = city.zoom;
    int rows = 0;
    for (auto _ : state) {
        // In and out one level in turn, from city zoom.
        zoom = zoom == 12.0 ? 13.0 : 12.0;
        camera.jumpTo({city.target, zoom});
        rows += model.count();
    }
    state.counters["rows in view"] = double(rows) / double(state.iterations());
}

void panFrame(benchmark::State& state, int places) {
    const QString server = MapTiles::server() ? MapTiles::server()->toString() : QString();
    MapTiles::setServer(QString());
    FilterCubit filters(std::make_shared<OfficesFilterRepository>());
    OfficesMapCubit list(&filters, std::make_shared<Offices>(places));
    MapActionCubit actions(&list, clinicMarkerIcons(), 1.0);
    bench::runUntilDone(list.fetchList());
    bench::processEventsUntil([&] { return actions.markerModel()->markers().size() == places; });

    // City zoom, where the places show as a few dozen bubbles and markers.
    MapCamera camera;
    camera.jumpTo({{55.75, 37.62}, 12.0});
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    UiKit::install(engine);
    engine.setInitialProperties({{QStringLiteral("camera"), QVariant::fromValue(&camera)},
                                 {QStringLiteral("markers"), QVariant::fromValue(actions.markerModel())}});
    engine.loadData(R"(
import QtQuick
import Marlevo
Window {
    id: window
    required property MapCamera camera
    required property MarkerModel markers
    width: 375
    height: 700
    visible: true
    AppMapWrapper { anchors.fill: parent; camera: window.camera; markerModel: window.markers }
    // Stand-ins for the tiles (no tile server here): 256-pixel squares that move with the camera,
    // so that every frame draws the whole view, as with real tiles. They lie over the map (its
    // ground is opaque and would hide them), see-through so that the markers are still drawn.
    Item {
        x: window.camera.layerX % 256 - 256
        y: window.camera.layerY % 256 - 256
        opacity: 0.4
        Repeater {
            model: 16
            Rectangle {
                required property int index
                x: (index % 4) * 256
                y: Math.floor(index / 4) * 256
                width: 256
                height: 256
                color: index % 2 ? "#E8E4DA" : "#DDE6D5"
                border.color: "#C8C2B4"
                Text { anchors.centerIn: parent; text: "ул. Тверская " + parent.index }
            }
        }
    }
}
)");
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        state.SkipWithError("the map window did not load");
        MapTiles::setServer(server);
        return;
    }
    // The map takes its size once the window is shown.
    bench::processEventsUntil([&] { return camera.viewportWidth() > 0; });
    camera.setReady(true);
    window->grabWindow();
    int step = 0;
    int rows = 0;
    for (auto _ : state) {
        // Back and forth over a few hundred pixels, as a finger drags.
        const double dx = (step++ / 40) % 2 ? -6.0 : 6.0;
        camera.panBy(dx, 2.0 * (dx > 0 ? 1 : -1));
        const QImage frame = window->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        rows += actions.markerModel()->count();
    }
    state.counters["rows in view"] = double(rows) / double(state.iterations());
    MapTiles::setServer(server);
}

// The map alone in a window, over the given camera (and markers, when given).
QQuickWindow* mapWindow(QQmlApplicationEngine& engine, MapCamera& camera) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    UiKit::install(engine);
    engine.setInitialProperties({{QStringLiteral("camera"), QVariant::fromValue(&camera)}});
    engine.loadData(R"(
import QtQuick
import Marlevo
Window {
    id: window
    required property MapCamera camera
    width: 375
    height: 700
    visible: true
    AppMapWrapper { anchors.fill: parent; camera: window.camera }
}
)");
    return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
}

void zoomStepTiles(benchmark::State& state) {
    TlsTestServer server;
    if (!server.isReady()) throw std::runtime_error(server.failure().toStdString());
    server.setFallback({200, "image/png", map_samples::tilePng(), {}});
    QTemporaryDir dir;
    ImageCacheOptions options = MapTiles::cacheOptions(dir.path());
    options.extraCaCertificates = {server.certificate()};
    ImageCache cache(options);
    TileLoader loader(cache, MapTiles::kParallelDownloads);
    const QString previousServer = MapTiles::server() ? MapTiles::server()->toString() : QString();
    MapTiles::setServer(server.url(QStringLiteral("/")).toString());
    MapTiles::setLoader(&loader);
    struct Restore {
        QString server;
        ~Restore() {
            MapTiles::setLoader(nullptr);
            MapTiles::setServer(server);
        }
    } restore{previousServer};

    MapCamera camera;
    camera.jumpTo({{55.75, 37.62}, 12.5});
    QQmlApplicationEngine engine;
    QQuickWindow* window = mapWindow(engine, camera);
    if (!window) throw std::runtime_error("the map window did not load");
    auto* wrapper = window->findChild<QQuickItem*>(QStringLiteral("appMapWrapper"));
    auto* tiles = wrapper ? wrapper->findChild<TileGridModel*>(QStringLiteral("mapTiles")) : nullptr;
    if (!tiles) throw std::runtime_error("the map has no tile layer");
    bench::processEventsUntil([&] { return camera.viewportWidth() > 0; });
    camera.setReady(true);
    bench::processEventsUntil([&] { return tiles->complete(); });

    double kept = 0;
    int place = 0;
    for (auto _ : state) {
        // A part of the map not seen before (its tiles are fetched), first at its own level.
        ++place;
        camera.jumpTo({{55.75 + 0.05 * (place % 7), 37.62 + 0.08 * place}, 12.5});
        bench::processEventsUntil([&] { return tiles->complete(); });
        window->grabWindow();
        QElapsedTimer timer;
        timer.start();
        camera.zoomAt(13.5, 187, 350);
        for (const auto& t : tiles->tiles()) kept += t.underlay;
        bench::processEventsUntil([&] { return tiles->complete(); });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["old-level pictures under the new level"] = kept / double(state.iterations());
    state.counters["tiles fetched"] = double(server.requestedPaths().size());
}

[[maybe_unused]] const bool zoomStepRegistered = bench::addMeasure({
    .title = "recompute markers of 2,000 places after a zoom step, ms",
    .app = zoomStep,
    .target = 4.0,
});

[[maybe_unused]] const bool zoomTilesRegistered = bench::addMeasure({
    .title = "zoom step across a level until every tile in view shows, loopback tile server, ms",
    .app = zoomStepTiles,
    .target = 100.0,
    .manualTime = true,
});

[[maybe_unused]] const bool panRegistered = bench::addMeasure({
    .title = "frame while panning the map, 2,000 markers (floor: none), ms",
    .app = [](benchmark::State& state) { panFrame(state, kPlaces); },
    .floor = [](benchmark::State& state) { panFrame(state, 0); },
    .target = 1.5,
});
} // namespace
