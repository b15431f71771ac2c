// Our map component without QML: Web-Mercator tiles of a view, the camera's moves on virtual
// time, the markers of the map tab (pick, co-located places, icons) and their bubbles, and the
// tile cache and loader against an HTTPS loopback tile server.

#include "foundation/localization/localization.h"
#include "features/clinics/domain/clinic_marker_icons.h"
#include "features/map/domain/map_action_cubit.h"
#include "features/map/presentation/app_map_controller.h"
#include "features/offices/data/offices_filter_repository.h"
#include "features/offices/domain/office_marker_icons.h"
#include "features/offices/domain/offices_map_cubit.h"
#include "libs/app_map/map_projection.h"
#include "libs/app_map/map_tiles.h"
#include "libs/app_map/marker_model.h"
#include "libs/app_map/tile_grid_model.h"
#include "tests/maps/map_samples.h"
#include "tests/support/answer_later.h"
#include "tests/support/tls_test_server.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>

using namespace std::chrono_literals;
using namespace map_samples;

namespace {
class ListOffices : public OfficesRepository {
public:
    // Set by each test before fetchList. Every fetch returns the list as it stands at that moment.
    QList<MapEntity> places;
    QCoro::Task<QList<MapEntity>> fetchOfficeListEntity() override {
        co_await test_support::answerLater();
        co_return QList<MapEntity>(places); // a copy: this compiler moves from a member named in co_return
    }
};

// 2,000 places around Moscow, spread like a city's offices.
QList<MapEntity> manyPlaces(int n) {
    // The generator is seeded, so each run gets the same places. generateDouble is in [0, 1), so
    // latitudes fall in [55.55, 55.95) and longitudes in [37.35, 37.90).
    QList<MapEntity> out;
    QRandomGenerator rng(42);
    for (int i = 0; i < n; ++i)
        out << office(i, QStringLiteral("office %1").arg(i), 55.55 + rng.generateDouble() * 0.4, 37.35 + rng.generateDouble() * 0.55);
    return out;
}

// Five passes of the event loop let queued signals and posted work go a few hops. Tests use it
// where there is no condition to wait on, for example to show that a second pick changed nothing
// further.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}
} // namespace

// Covers the map component without QML. MapCamera and TileGridModel run on a VirtualClock, so
// delays and pauses are stepped with clock.advance rather than waited out. Network tests use a
// TlsTestServer on loopback.
class TestMapView : public QObject {
    Q_OBJECT

private slots:
    // ---- projection and tiles
    void tileOfAPosition_data() {
        // Columns: a position, a zoom, and the tile column and row expected to hold that position.
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<int>("z");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Worked for x: floor((37.6156 + 180) / 360 × 2^10) = floor(618.99) = 618.
        QTest::newRow("Moscow z10") << 55.7522 << 37.6156 << 10 << 618 << 320;
        QTest::newRow("Moscow z0") << 55.7522 << 37.6156 << 0 << 0 << 0;
        // The origin lies exactly on the corner of the four tiles at z1 (0.5 × 2 = 1). It is
        // expected in the lower right one, 1/1.
        QTest::newRow("origin z1") << 0.0 << 0.0 << 1 << 1 << 1;
        // 190 is taken as -170, so (10 / 360) × 8 = 0.22 gives column 0. For the next row, -190 is
        // taken as 170, and 7.78 gives column 7.
        QTest::newRow("east of the antimeridian wraps") << 10.0 << 190.0 << 3 << 0 << 3;
        QTest::newRow("west of the antimeridian wraps") << 10.0 << -190.0 << 3 << 7 << 3;
        // Latitudes near the poles are expected to clamp to row 0 or row 2^4 - 1 = 15. Longitude 0
        // is half of 16 columns, which gives column 8.
        QTest::newRow("north pole clamps to the top row") << 89.9 << 0.0 << 4 << 8 << 0;
        QTest::newRow("south pole clamps to the bottom row") << -89.9 << 0.0 << 4 << 8 << 15;
    }
    void tileOfAPosition() {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(int, z);
        QFETCH(int, x);
        QFETCH(int, y);
        // Only x and y are compared; the tile's zoom is not checked here.
        const auto t = MapProjection::tileAt({lat, lng}, z);
        QCOMPARE(t.x, x);
        QCOMPARE(t.y, y);
    }

    void projectionRoundTrip() {
        const LatLngWrapper p{55.7522, 37.6156};
        // A fractional zoom of 13.5 must go to world pixels and back within 1e-9 degrees.
        const LatLngWrapper back = MapProjection::fromWorld(MapProjection::toWorld(p, 13.5), 13.5);
        QVERIFY(std::fabs(back.latitude - p.latitude) < 1e-9);
        QVERIFY(std::fabs(back.longitude - p.longitude) < 1e-9);
    }

    // Columns: the view's centre, the zoom, the viewport width and height in pixels, the exact
    // tile count (0 leaves the count unchecked), and one tile id the result must contain.
    void visibleTilesCoverTheView_data() {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<int>("z");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("mustHave");
        // The phone's map tab at the start: tiles around 618/320.
        QTest::newRow("start view") << 55.7522 << 37.6156 << 10 << 375.0 << 600.0 << 0 << "10/618/320";
        // A view exactly one tile big, centred on a tile's centre: that tile alone.
        QTest::newRow("one tile") << MapProjection::fromWorld({618.5 * 256, 320.5 * 256}, 10).latitude
                                  << MapProjection::fromWorld({618.5 * 256, 320.5 * 256}, 10).longitude << 10 << 256.0 << 256.0 << 1 << "10/618/320";
        // One pixel wider reaches the neighbours on both sides.
        QTest::newRow("edge plus a pixel") << MapProjection::fromWorld({618.5 * 256, 320.5 * 256}, 10).latitude
                                           << MapProjection::fromWorld({618.5 * 256, 320.5 * 256}, 10).longitude << 10 << 258.0 << 256.0 << 3 << "10/617/320";
        // A 512-px view at z3 centred at 179.99 reaches past the antimeridian. The tile on the far
        // side must come back as column 0, not as a column beyond 2^3 - 1.
        QTest::newRow("across the antimeridian") << 0.0 << 179.99 << 3 << 512.0 << 256.0 << 0 << "3/0/3";
        // At zoom 0 the world is one tile. A 2000-px view must still list it once, not repeated
        // side by side.
        QTest::newRow("whole world at zoom 0 once") << 0.0 << 0.0 << 0 << 2000.0 << 2000.0 << 1 << "0/0/0";
        // A 1024-px-tall view near the pole at z2 reaches above the top row. The range checks in
        // the loop below prove no row outside 0..3 appears.
        QTest::newRow("near the pole no rows beyond") << 85.0 << 0.0 << 2 << 256.0 << 1024.0 << 0 << "2/2/0";
    }
    void visibleTilesCoverTheView() {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(int, z);
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(int, count);
        QFETCH(QString, mustHave);
        // The centre is passed in world pixels at zoom z, as MapProjection::toWorld gives it.
        const auto tiles = TileGridModel::visibleTiles(z, MapProjection::toWorld({lat, lng}, z), w, h, 1.0, {});
        QStringList ids;
        for (const auto& t : tiles) {
            // Both coordinates must lie within 0..2^z - 1, whatever wrapping or clamping happened.
            QVERIFY(t.id.x >= 0 && t.id.x < (1 << z));
            QVERIFY(t.id.y >= 0 && t.id.y < (1 << z));
            ids << QStringLiteral("%1/%2/%3").arg(t.id.z).arg(t.id.x).arg(t.id.y);
        }
        QVERIFY2(ids.contains(mustHave), qPrintable(ids.join(' ')));
        if (count > 0) QCOMPARE(int(tiles.size()), count);
        // If the set is the same size as the list, no tile was listed twice, for instance once
        // from each side of the antimeridian.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    }

    // The model takes its tiles from the camera it is given. It updates in place on small pans and
    // replaces the level when the tile zoom changes.
    void tileModelFollowsTheCamera() {
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 600);
        TileGridModel model;
        model.setCamera(&camera);
        // At 375 × 600 and z10 the view spans 375 / 256 = 1.46 columns and 600 / 256 = 2.34 rows.
        // That is at least 2 × 3 tiles.
        QVERIFY(model.count() >= 6);
        QCOMPARE(camera.tileZoom(), 10);
        bool hasStart = false;
        for (const auto& t : model.tiles()) hasStart |= t.id.x == 618 && t.id.y == 320;
        QVERIFY(hasStart);
        QCOMPARE(model.index(0).data(TileGridModel::SourceRole).toString().left(17), QStringLiteral("image://maptile/1"));
        // A small pan keeps the rows (and their images).
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        camera.panBy(3, 2);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(removed.count(), 0);
        // Crossing into zoom 11 must leave only level-11 tiles in the model.
        camera.zoomAt(11, 187, 300);
        QCOMPARE(camera.tileZoom(), 11);
        for (const auto& t : model.tiles()) QCOMPARE(t.id.z, 11);
    }

    // ---- camera
    void cameraStartsOverMoscowAndClampsZoom() {
        // A fresh camera starts at these coordinates and zoom 10. zoomAt clamps the zoom to 0..19:
        // asking 25 gives 19, and -3 gives 0.
        VirtualClock clock;
        MapCamera camera(clock);
        QCOMPARE(camera.latitude(), 55.7522);
        QCOMPARE(camera.longitude(), 37.6156);
        QCOMPARE(camera.zoom(), 10.0);
        camera.setViewportSize(300, 300);
        camera.zoomAt(25, 150, 150);
        QCOMPARE(camera.zoom(), 19.0);
        camera.zoomAt(-3, 150, 150);
        QCOMPARE(camera.zoom(), 0.0);
    }

    // zoomAt must keep the geographic point under the focal pixel (100, 450) fixed, within 1e-7
    // degrees.
    void zoomKeepsTheFocalPoint() {
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(400, 600);
        const QPointF before = camera.screenToLatLng(100, 450);
        camera.zoomAt(12.3, 100, 450);
        const QPointF after = camera.screenToLatLng(100, 450);
        QVERIFY(std::fabs(before.x() - after.x()) < 1e-7);
        QVERIFY(std::fabs(before.y() - after.y()) < 1e-7);
        // And panning moves the map with the finger.
        const QPointF p = camera.latLngToScreen(55.76, 37.62);
        // The map follows the finger: panBy(30, -20) moves a point 30 px right and 20 px up on
        // screen.
        camera.panBy(30, -20);
        const QPointF q = camera.latLngToScreen(55.76, 37.62);
        QVERIFY(std::fabs(q.x() - p.x() - 30) < 1e-6 && std::fabs(q.y() - p.y() + 20) < 1e-6);
    }

    // A move asked before setReady is queued. It applies 100 ms after the map becomes ready, not
    // 100 ms after it was asked: at 99 ms the camera is still at the start, and at 100 ms it is on
    // the target.
    void movesWaitForTheMapAnd100Ms() {
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 600);
        camera.moveCamera({{59.93, 30.31}, 12}, false);
        clock.advance(1s);
        QCOMPARE(camera.latitude(), 55.7522); // not ready yet: queued
        camera.setReady(true);
        clock.advance(99ms);
        QCOMPARE(camera.latitude(), 55.7522);
        clock.advance(1ms);
        QCOMPARE(camera.latitude(), 59.93);
        QCOMPARE(camera.longitude(), 30.31);
        QCOMPARE(camera.zoom(), 12.0);
    }

    // Two queued moves: only the later one applies. A pan then cancels a waiting move, so 200 ms
    // later the latitude is still the one the pan left.
    void newerMoveOrAGestureSupersedesAWaitingOne() {
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 600);
        camera.setReady(true);
        camera.moveCamera({{10, 10}, 5}, false);
        camera.moveCamera({{20, 20}, 6}, false);
        clock.advance(100ms);
        QCOMPARE(camera.latitude(), 20.0);
        camera.moveCamera({{30, 30}, 7}, false);
        camera.panBy(5, 5);
        const double lat = camera.latitude();
        clock.advance(200ms);
        QCOMPARE(camera.latitude(), lat);
    }

    // An animated move is still running 100 ms after the map is ready. It must end exactly on the
    // target's latitude and zoom.
    void animatedMoveEndsOnTheTarget() {
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 600);
        camera.setReady(true);
        camera.moveCamera({{55.8, 37.5}, 15}, true);
        clock.advance(100ms);
        QVERIFY(camera.isAnimating());
        QTRY_VERIFY(!camera.isAnimating());
        QCOMPARE(camera.latitude(), 55.8);
        QCOMPARE(camera.zoom(), 15.0);
    }

    // A pan moves the layers only: what is placed by the zoom (the markers) hears nothing of it.
    void panSendsNoZoomSignal() {
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 600);
        // layerScaleChanged is what the markers follow. cameraChanged is emitted on every move.
        QSignalSpy zoomed(&camera, &MapCamera::layerScaleChanged);
        QSignalSpy moved(&camera, &MapCamera::cameraChanged);
        for (int i = 0; i < 20; ++i) camera.panBy(6, 2);
        // Twenty pans give twenty cameraChanged signals and no scale signal. The half-level zoom
        // that follows gives exactly one.
        QCOMPARE(moved.count(), 20);
        QCOMPARE(zoomed.count(), 0);
        camera.zoomAt(10.5, 187, 300);
        QCOMPARE(zoomed.count(), 1);
    }

    // Pans 10 ms apart, then a rest before the finger lifts: a quick drag goes on, a drag that
    // came to rest or crawled stops where the finger left it.
    void flickGoesOnAfterAQuickDrag_data() {
        // stepPx is the pan per 10 ms step, restMs the pause before the finger lifts, and flicks
        // whether the release should start a flick.
        QTest::addColumn<int>("stepPx");
        QTest::addColumn<int>("restMs");
        QTest::addColumn<bool>("flicks");
        QTest::newRow("quick") << 12 << 0 << true;
        QTest::newRow("quick, lifted after a rest") << 12 << 200 << false;
        QTest::newRow("crawling") << 1 << 0 << false;
    }
    void flickGoesOnAfterAQuickDrag() {
        QFETCH(int, stepPx);
        QFETCH(int, restMs);
        QFETCH(bool, flicks);
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 600);
        // holdPan marks the finger as down. releasePan below reports whether a flick started.
        camera.holdPan();
        const QPointF start = camera.latLngToScreen(55.7522, 37.6156);
        for (int i = 0; i < 8; ++i) {
            clock.advance(10ms);
            camera.panBy(-stepPx, 0);
        }
        clock.advance(std::chrono::milliseconds(restMs));
        // The pans go left, so dragged is negative. For "quick" it is 8 × -12 = -96 px.
        const double dragged = camera.latLngToScreen(55.7522, 37.6156).x() - start.x();
        QCOMPARE(camera.releasePan(), flicks);
        QCOMPARE(camera.isAnimating(), flicks);
        QTRY_VERIFY(!camera.isAnimating());
        const double travelled = camera.latLngToScreen(55.7522, 37.6156).x() - start.x();
        // A flick carries on in the drag's direction, at least 20 px beyond where the finger
        // lifted. Without a flick the map stays exactly where the finger left it.
        if (flicks) QVERIFY2(travelled < dragged - 20, qPrintable(QString::number(travelled)));
        else QCOMPARE(travelled, dragged);
    }

    // Eight 20-px pans 10 ms apart release into a flick. A new holdPan must stop it at once, and
    // 50 ms of real waiting proves nothing moves after that.
    void aTouchStopsAFlick() {
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 600);
        for (int i = 0; i < 8; ++i) {
            clock.advance(10ms);
            camera.panBy(20, 0);
        }
        QVERIFY(camera.releasePan());
        camera.holdPan();
        QVERIFY(!camera.isAnimating());
        const double longitude = camera.longitude();
        QTest::qWait(50);
        QCOMPARE(camera.longitude(), longitude);
    }

    // Crossing a zoom level keeps the pictures shown of the old level under the new tiles, placed
    // and scaled so that they cover the whole view, until every new tile shows its own.
    void zoomKeepsTheOldLevelUnderTheNewOne_data() {
        QTest::addColumn<double>("zoom");
        // 11.2 gives tile zoom 11 and 9.4 gives tile zoom 9, one level each side of the starting
        // 10.
        QTest::newRow("in") << 11.2;
        QTest::newRow("out") << 9.4;
    }
    void zoomKeepsTheOldLevelUnderTheNewOne() {
        QFETCH(double, zoom);
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 600);
        TileGridModel model;
        model.setCamera(&camera);
        // Every tile is marked shown first. Only pictures already on screen can stay under the new
        // level.
        for (int i = 0; i < model.count(); ++i) model.tileShown(i);
        QCoreApplication::processEvents();
        QVERIFY(model.complete());
        camera.zoomAt(zoom, 187, 300);
        QVERIFY(!model.complete());
        int underlay = 0;
        QList<QRectF> covered;
        for (const auto& t : model.tiles()) {
            if (!t.underlay) continue;
            ++underlay;
            QCOMPARE(t.id.z, 10);
            // Old tiles are drawn at the new level's scale: 256 × 2^(11 - 10) = 512 px zooming in,
            // and 256 × 2^(9 - 10) = 128 px zooming out.
            QCOMPARE(t.size, 256.0 * std::exp2(camera.tileZoom() - 10));
            covered << QRectF(t.layerPos, QSizeF(t.size, t.size));
        }
        QVERIFY(underlay > 0);
        // Zoomed in, every point of the view lies on a picture of the old level; zoomed out, every
        // point the old view showed.
        const QPointF centre = camera.centreWorld() - camera.origin();
        const double scale = camera.layerScale();
        // Zoomed out, the old level showed only part of the new view. part = 2^(9.4 - 10) ≈ 0.66
        // shrinks the sampled grid to that part.
        const double part = zoom > 10 ? 1.0 : std::exp2(zoom - 10);
        for (double x = -187 * part; x <= 187 * part; x += 17 * part)
            for (double y = -300 * part; y <= 300 * part; y += 20 * part) {
                const QPointF p = centre + QPointF(x, y) / scale;
                QVERIFY2(std::any_of(covered.begin(), covered.end(), [&](const QRectF& r) { return r.contains(p); }),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        // The new level's pictures come: the old level goes.
        for (int i = 0; i < model.count(); ++i)
            if (!model.tiles()[size_t(i)].underlay) model.tileShown(i);
        QTRY_VERIFY(model.complete());
        for (const auto& t : model.tiles()) QVERIFY(!t.underlay);
    }

    // A tile whose picture failed is asked again (another source) when the view moves or the
    // network comes back, but only after its pause, which doubles with each failure.
    void failedTileIsAskedAgainAfterAGrowingPause() {
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 600);
        TileGridModel model;
        // With the virtual clock the model measures its retry pauses on clock.advance rather than
        // on real time.
        model.setClock(clock);
        model.setCamera(&camera);
        // The image URL of the first tile. A changed URL is what makes the view ask for its
        // picture again.
        const auto source = [&] { return model.index(0).data(TileGridModel::SourceRole).toString(); };
        const QString first = source();
        QVERIFY(TileImageProvider::parseId(first.mid(16)));
        // After a first failure the pause is 1 s. At 900 ms a pan leaves the URL as it was; at
        // 1000 ms the next pan adds "/1", a new source.
        model.tileFailed(0);
        clock.advance(900ms);
        camera.panBy(1, 0);
        QCOMPARE(source(), first);
        clock.advance(100ms);
        camera.panBy(1, 0);
        QCOMPARE(source(), first + QStringLiteral("/1"));
        QVERIFY(TileImageProvider::parseId(source().mid(16)));
        camera.panBy(1, 0); // asked once per pause
        QCOMPARE(source(), first + QStringLiteral("/1"));
        // The second failure doubles the pause to 2 s. retryFailed at 1 s changes nothing, and at
        // 2 s it gives "/2".
        model.tileFailed(0);
        clock.advance(1s);
        model.retryFailed();
        QCOMPARE(source(), first + QStringLiteral("/1"));
        clock.advance(1s);
        model.retryFailed(); // the network came back after the second, two-second pause
        QCOMPARE(source(), first + QStringLiteral("/2"));
        // A picture that came through ends the failures.
        model.tileShown(0);
        clock.advance(10s);
        camera.panBy(1, 0);
        QCOMPARE(source(), first + QStringLiteral("/2"));
    }

    // ---- markers of the map tab
    void markersOfThePlaces() {
        // Places a to e cover a shared spot, no category, an unknown category and no latitude.
        // With e dropped, markers 0 to 3 are a, b, c and d.
        FilterCubit filters(std::make_shared<OfficesFilterRepository>());
        auto repo = std::make_shared<ListOffices>();
        MapEntity a = clinic(QStringLiteral("a"), QStringLiteral("Стоматология"), 55.7, 37.6);
        MapEntity b = clinic(QStringLiteral("b"), QStringLiteral("Поликлиника"), 55.7, 37.6); // same spot as a
        MapEntity c = clinic(QStringLiteral("c"), std::nullopt, 55.8, 37.7);                   // no category: clinic icon
        MapEntity d = clinic(QStringLiteral("d"), QStringLiteral("Лаборатория"), 55.9, 37.8);  // unknown: default marker
        MapEntity e = clinic(QStringLiteral("e"), QStringLiteral("Стационар"), std::nullopt, 37.8);
        repo->places = {a, b, c, d, e};
        OfficesMapCubit places(&filters, repo);
        MapActionCubit actions(&places, clinicMarkerIcons(), 2.0);
        // The filtered list has all five places, e included, even though e gets no marker.
        waitForTask(places.fetchList());
        QTRY_COMPARE(actions.state().filteredList.size(), 5);
        const auto& markers = actions.state().markersSet;
        QCOMPARE(markers.size(), 4); // e has no latitude
        QCOMPARE(markers[0].icon.asset(), QStringLiteral("res/assets/png/marker_dentistry.png"));
        QCOMPARE(markers[2].icon.asset(), QStringLiteral("res/assets/png/marker_clinic.png"));
        QVERIFY(markers[3].icon.isDefault());
        // Each is named by its place for assistive technology.
        QCOMPARE(markers[2].label, QStringLiteral("c"));
        // Picking a: its picked icon, and b under it is hidden.
        markers[0].onTap();
        QCOMPARE(actions.state().currentEntity, std::optional<MapEntity>(a));
        const auto& picked = actions.state().markersSet;
        QCOMPARE(picked.size(), 3);
        QCOMPARE(picked[0].icon.asset(), QStringLiteral("res/assets/png/marker_picked_dentistry.png"));
        QVERIFY(picked[0].picked);
        QVERIFY(std::none_of(picked.begin(), picked.end(), [&](const MarkerWrapper& m) { return m.key == b.generatedId(); }));
        // A new list state clears the pick and shows b again.
        places.updateRequestText(QStringLiteral("a"));
        QTRY_VERIFY(!actions.hasCurrentEntity());
    }

    // The icons come from the places' feature: offices carry no category and all show the clinic
    // marker, normal and picked.
    void officesShowTheClinicMarker() {
        // The same flow with the offices' icon set. A place without a category gets the clinic
        // icon, and its picked variant after a tap.
        FilterCubit filters(std::make_shared<OfficesFilterRepository>());
        auto repo = std::make_shared<ListOffices>();
        repo->places = {clinic(QStringLiteral("office"), std::nullopt, 55.7, 37.6)};
        OfficesMapCubit places(&filters, repo);
        MapActionCubit actions(&places, officeMarkerIcons(), 1.0);
        waitForTask(places.fetchList());
        QTRY_COMPARE(actions.state().markersSet.size(), 1);
        QCOMPARE(actions.state().markersSet[0].icon.asset(), QStringLiteral("res/assets/png/marker_clinic.png"));
        actions.state().markersSet[0].onTap();
        QCOMPARE(actions.state().markersSet[0].icon.asset(), QStringLiteral("res/assets/png/marker_picked_clinic.png"));
    }

    // Twenty places of one category, each at its own spot.
    void newestPickWinsAndIconsLoadOnce() {
        FilterCubit filters(std::make_shared<OfficesFilterRepository>());
        auto repo = std::make_shared<ListOffices>();
        for (int i = 0; i < 20; ++i) repo->places << clinic(QString::number(i), QStringLiteral("Стоматология"), 55 + i * 0.01, 37);
        OfficesMapCubit places(&filters, repo);
        MapActionCubit actions(&places, clinicMarkerIcons(), 1.0);
        waitForTask(places.fetchList());
        QTRY_COMPARE(actions.state().markersSet.size(), 20);
        // Two picks in a row: after settle only the later one is current, and exactly one marker
        // is picked.
        actions.setCurrentEntity(repo->places[3]);
        actions.setCurrentEntity(repo->places[7]);
        settle();
        QCOMPARE(actions.state().currentEntity, std::optional<MapEntity>(repo->places[7]));
        int pickedCount = 0;
        for (const auto& m : actions.state().markersSet) pickedCount += m.picked;
        QCOMPARE(pickedCount, 1);
        // Marker 7 is place 7 because markers keep the list's order when every spot is distinct.
        QVERIFY(actions.state().markersSet[7].picked);
        // Same icon objects across rebuilds: one read per picture.
        QCOMPARE(actions.state().markersSet[0].icon.image().cacheKey(), actions.state().markersSet[1].icon.image().cacheKey());
    }

    void bubblesSplitAsZoomGrows() {
        // Three places a few hundred metres apart, one far away.
        const std::vector<QPointF> unit{MapProjection::toUnit({55.750, 37.600}), MapProjection::toUnit({55.752, 37.603}),
                                        MapProjection::toUnit({55.755, 37.598}), MapProjection::toUnit({59.93, 30.31})};
        // No member is marked solo, so any of them may merge.
        const std::vector<bool> solo(4, false);
        auto sizes = [&](int z) {
            QList<int> s;
            for (const auto& c : MarkerClusterer::cluster(unit, solo, z)) s << int(c.members.size());
            return s;
        };
        // The three close places stay one bubble up to zoom 12, split 2 + 1 at 13, and are all
        // single from 14 up to kMaxClusterZoom. The far place is alone at every zoom.
        QCOMPARE(sizes(10), (QList<int>{3, 1}));
        QCOMPARE(sizes(12), (QList<int>{3, 1}));
        QCOMPARE(sizes(13), (QList<int>{2, 1, 1}));
        QCOMPARE(sizes(14), (QList<int>{1, 1, 1, 1}));
        QCOMPARE(sizes(MarkerClusterer::kMaxClusterZoom), (QList<int>{1, 1, 1, 1}));
        // The pick never merges, even where it overlaps.
        const auto withPick = MarkerClusterer::cluster(unit, {false, true, false, false}, 10);
        QCOMPARE(withPick.size(), size_t(3));
        QVERIFY(withPick[1].solo);
        QCOMPARE(withPick[1].members, (std::vector<int>{1}));
        QCOMPARE(withPick[0].members, (std::vector<int>{0, 2}));
    }

    // Three points within a few hundred metres of the camera's centre, keyed "0", "1" and "2".
    void bubbleTapZoomsInOnItsMembers() {
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 600);
        camera.setReady(true);
        MarkerModel model;
        model.setCamera(&camera);
        QList<MarkerWrapper> markers;
        for (const auto& p : {LatLngWrapper{55.750, 37.600}, LatLngWrapper{55.752, 37.603}, LatLngWrapper{55.7522, 37.6156}})
            markers << MarkerWrapper{p, {}, QString::number(markers.size()), false, {}};
        model.setMarkers(markers);
        // At zoom 10 they are one row whose CountRole is 3.
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.index(0).data(MarkerModel::CountRole).toInt(), 3);
        // Tapping the bubble animates the camera past zoom 13, where the three points are single
        // rows.
        model.tap(0);
        QTRY_VERIFY(!camera.isAnimating());
        QVERIFY(camera.zoom() > 13);
        QCOMPARE(model.count(), 3);
    }

    // Two thousand places at zoom 10 must collapse to fewer than 150 rows.
    void twoThousandPlacesStayWithinAFrame() {
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 700);
        MarkerModel model;
        model.setCamera(&camera);
        QList<MarkerWrapper> markers;
        for (const auto& p : manyPlaces(2000)) markers << MarkerWrapper{{*p.latitude, *p.longitude}, {}, p.generatedId(), false, {}};
        model.setMarkers(markers);
        // Bounded delegates: at city zoom the 2,000 places are a handful of bubbles.
        QVERIFY2(model.count() < 150, qPrintable(QString::number(model.count())));
        QElapsedTimer timer;
        qint64 worst = 0;
        for (double z : {11.0, 12.0, 13.0, 14.0, 15.0, 16.0}) {
            // Each zoom from 11 to 16 is set directly, and one recompute is timed; the slowest is
            // kept.
            camera.jumpTo({{55.75, 37.62}, z});
            timer.restart();
            model.recompute();
            worst = std::max(worst, timer.nsecsElapsed());
            // Only what is in view gets a delegate; bubble seeds are 40 px apart, so a view holds
            // a few hundred at most whatever the number of places.
            QVERIFY2(model.count() <= 400, qPrintable(QString::number(model.count())));
            for (const auto& item : model.items()) {
                // A layer position becomes a screen position as layerPos × layerScale + (layerX,
                // layerY). Every row must fall within the viewport's width plus kMargin on each
                // side, with 1 px slack.
                const QPointF screen = item.layerPos * camera.layerScale() + QPointF(camera.layerX(), camera.layerY());
                QVERIFY(screen.x() > -MarkerModel::kMargin - 1 && screen.x() < 375 + MarkerModel::kMargin + 1);
            }
        }
        // A frame is 16 ms; this is a debug build on a shared machine, so allow the frame.
#ifdef __SANITIZE_ADDRESS__
        // The sanitized build runs the work for memory errors; its time says nothing of a frame.
        qInfo("worst %.1f ms (not checked under AddressSanitizer)", worst / 1e6);
#else
        // A frame is 16 ms, which is 16,000,000 ns from nsecsElapsed.
        QVERIFY2(worst < 16'000'000, qPrintable(QString::number(worst / 1e6) + " ms"));
#endif
        // A pan re-uses the rows in view.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Fifty 4-px pans must update rows in place and never reset the model.
        for (int i = 0; i < 50; ++i) camera.panBy(4, 0);
        QCOMPARE(reset.count(), 0);
    }

    // A pan hands the rows of markers that left to those that came (their delegates are kept and
    // only their roles change); rows are inserted or removed only for the difference. The rows
    // stay exactly those a fresh model shows.
    void panRecyclesRowsOfMarkersThatLeft_data() {
        // Columns: the zoom, which decides between bubbles and single markers, and the pan per
        // step in pixels.
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::newRow("bubbles, east") << 12.0 << 7.0 << 0.0;
        QTest::newRow("bubbles, south-west") << 12.0 << -5.0 << 6.0;
        QTest::newRow("single markers, north") << 14.0 << 1.0 << -9.0;
    }
    void panRecyclesRowsOfMarkersThatLeft() {
        QFETCH(double, zoom);
        QFETCH(double, dx);
        QFETCH(double, dy);
        VirtualClock clock;
        MapCamera camera(clock);
        camera.setViewportSize(375, 700);
        camera.jumpTo({{55.75, 37.62}, zoom});
        QList<MarkerWrapper> markers;
        for (const auto& p : manyPlaces(2000)) markers << MarkerWrapper{{*p.latitude, *p.longitude}, {}, p.generatedId(), false, {}};
        MarkerModel model;
        model.setCamera(&camera);
        model.setMarkers(markers);
        QVERIFY(model.count() > 3);
        int inserted = 0, removed = 0;
        // Each signal covers rows first..last, which is last - first + 1 rows.
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });
        // Maps each marker key to its row, so the test can see which markers came into view and
        // which left.
        const auto rowsByKey = [](const MarkerModel& m) {
            std::map<QString, int> rows;
            for (int i = 0; i < m.count(); ++i) rows.emplace(m.items()[size_t(i)].key, i);
            return rows;
        };
        int expectedInserted = 0, expectedRemoved = 0, came = 0;
        for (int step = 0; step < 60; ++step) {
            const auto before = rowsByKey(model);
            camera.panBy(dx, dy);
            // Rows follow the view every few steps; here at once, to compare them every step.
            model.updateVisible();
            const auto after = rowsByKey(model);
            int added = 0, left = 0;
            // Rows that left are handed to markers that came. Only the surplus is inserted or
            // removed: if 5 came and 3 left, 2 rows are inserted and none removed.
            for (const auto& [key, row] : after) added += before.count(key) ? 0 : 1;
            for (const auto& [key, row] : before) left += after.count(key) ? 0 : 1;
            came += added;
            expectedInserted += std::max(0, added - left);
            expectedRemoved += std::max(0, left - added);
            // A model built from scratch at the same camera. Sorted by key, its items must equal
            // the recycled model's at every step.
            MarkerModel fresh;
            fresh.setCamera(&camera);
            fresh.setMarkers(markers);
            auto mine = model.items();
            auto theirs = fresh.items();
            const auto byKey = [](const MarkerModel::Item& a, const MarkerModel::Item& b) { return a.key < b.key; };
            std::sort(mine.begin(), mine.end(), byKey);
            std::sort(theirs.begin(), theirs.end(), byKey);
            QVERIFY2(mine == theirs, qPrintable(QStringLiteral("step %1").arg(step)));
        }
        // Over 60 steps more than five markers must have come into view, so the recycling was
        // actually exercised.
        QVERIFY2(came > 5, qPrintable(QString::number(came)));
        QCOMPARE(inserted, expectedInserted);
        QCOMPARE(removed, expectedRemoved);
    }

    void locationButtonMovesOnlyToARealPosition() {
        VirtualClock clock;
        FilterCubit filters(std::make_shared<OfficesFilterRepository>());
        OfficesMapCubit places(&filters, std::make_shared<ListOffices>());
        MapActionCubit actions(&places, clinicMarkerIcons(), 1.0);
        auto location = std::make_shared<FixedLocation>();
        // The location holds no position at first. Errors reach the UI through the errorMessage
        // signal.
        AppMapController map(&actions, location, clock);
        QSignalSpy errors(&map, &AppMapController::errorMessage);
        map.camera()->setViewportSize(375, 600);
        // start must be followed by the location becoming ready and then onMapReady before the
        // camera takes any move.
        map.start();
        QTRY_VERIFY(map.locationReady());
        map.onMapReady();
        // No position at start: nothing moves and nothing is said.
        QCOMPARE(errors.count(), 0);
        // The button with no position gives exactly one error, carrying the translated text.
        map.onPressedFab();
        settle();
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors[0][0].toString(), translate(QStringLiteral("exc_failed_to_get_coordinates")));
        // The origin, a NaN latitude and latitude 95 are all rejected. 200 ms, past the 100 ms
        // move delay, leaves the camera at its start.
        for (const AppLatLng bad : {AppLatLng{0, 0}, AppLatLng{std::numeric_limits<double>::quiet_NaN(), 37}, AppLatLng{95, 37}}) {
            location->position = bad;
            waitForTask(map.locateUser(true));
            clock.advance(200ms);
            QCOMPARE(map.camera()->latitude(), 55.7522);
        }
        // A real position moves the camera there, and the zoom is at least kFocusZoom.
        location->position = AppLatLng{59.93, 30.31};
        waitForTask(map.locateUser(true));
        clock.advance(100ms);
        QTRY_VERIFY(!map.camera()->isAnimating());
        QCOMPARE(map.camera()->latitude(), 59.93);
        QVERIFY(map.camera()->zoom() >= AppMapController::kFocusZoom);
    }

    // ---- tiles over HTTPS
    void tileCacheNamesItselfRefusesHttpAndKeepsADiskCopy() {
        // The server is owned through a pointer so it can be destroyed below, leaving the cache
        // offline.
        auto owned = std::make_unique<TlsTestServer>();
        TlsTestServer& server = *owned;
        QVERIFY2(server.isReady(), qPrintable(server.failure()));
        // Every path answers 200 with a plain PNG tile.
        server.setFallback({200, "image/png", tilePng(QColor(0xDD, 0xEE, 0xDD)), {}});
        QTemporaryDir dir;
        ImageCacheOptions options = MapTiles::cacheOptions(dir.path());
        // The loopback server's own certificate is added as an extra CA, so the TLS handshake
        // verifies against it.
        options.extraCaCertificates = {server.certificate()};
        // The cache keeps its files in a map_tiles folder under the given path and accepts only
        // HTTPS.
        QCOMPARE(options.directory, dir.path() + QStringLiteral("/map_tiles"));
        QVERIFY(options.httpsOnly);
        const QUrl tile = server.url(QStringLiteral("/10/618/320.png"));
        {
            // The scope ends this cache before a second one opens the same folder.
            ImageCache cache(options);
            const QString file = waitForTask(cache.fetch(tile));
            QVERIFY(QFile::exists(file));
            QCOMPARE(server.requestHeaders("User-Agent").value(0), MapTiles::userAgent());
            QVERIFY(MapTiles::userAgent().startsWith("Marlevo/"));
            // Plain http is refused before anything is sent.
            QUrl http = tile;
            http.setScheme(QStringLiteral("http"));
            // The http fetch throws ImageCacheError, and the server still counts only the one
            // HTTPS request.
            QVERIFY_THROWS_EXCEPTION(ImageCacheError, waitForTask(cache.fetch(http)));
            QCOMPARE(server.requestedPaths().size(), 1);
        }
        // With the server gone, only a copy on disk can answer the next fetch.
        owned.reset();
        // Offline: a new cache on the same folder serves the copy on disk.
        ImageCache offline(options);
        const QString file = waitForTask(offline.fetch(tile));
        QVERIFY(QFile::exists(file));
    }

    void tileServerMustBeHttps() {
        // The tile server is shared state; it is saved here and restored at the end.
        const QString before = MapTiles::server() ? MapTiles::server()->toString() : QString();
        QVERIFY(MapTiles::configuredServer().startsWith(QStringLiteral("https://")));
        MapTiles::setServer(QStringLiteral("http://tiles.example"));
        // An http server yields no tile URL at all.
        QVERIFY(!MapTiles::tileUrl({10, 618, 320}));
        MapTiles::setServer(QStringLiteral("https://tiles.example/"));
        // The trailing slash is not doubled in the URL.
        QCOMPARE(MapTiles::tileUrl({10, 618, 320})->toString(), QStringLiteral("https://tiles.example/10/618/320.png"));
        // Column 1024 is outside 0..1023 at zoom 10, and zoom 20 is above the camera's clamp of
        // 19; neither gives a URL.
        QVERIFY(!MapTiles::tileUrl({10, 1024, 320}));
        QVERIFY(!MapTiles::tileUrl({20, 0, 0}));
        MapTiles::setServer(before);
    }

    void tilesOutOfViewAreDropped() {
        TlsTestServer server;
        QVERIFY2(server.isReady(), qPrintable(server.failure()));
        server.setFallback({200, "image/png", tilePng(QColor(0xDD, 0xEE, 0xDD)), {}});
        QTemporaryDir dir;
        ImageCacheOptions options = MapTiles::cacheOptions(dir.path());
        options.extraCaCertificates = {server.certificate()};
        ImageCache cache(options);
        // With this loader, six loads leave one running and five queued, as the next two checks
        // show.
        TileLoader loader(cache, 1);
        int delivered = 0;
        QList<TileLoader::Handle> handles;
        for (int x = 0; x < 6; ++x)
            handles << loader.load(server.url(QStringLiteral("/3/%1/2.png").arg(x)), {256, 256},
                                   [&delivered](QImage image, QString error) { delivered += !image.isNull() && error.isEmpty(); });
        QCOMPARE(loader.running(), 1);
        QCOMPARE(loader.queued(), 5);
        // The view moved on: four of the waiting tiles are no longer wanted.
        for (int i = 1; i < 5; ++i) loader.cancel(handles[i]);
        QTRY_COMPARE(delivered, 2);
        QTRY_COMPARE(loader.running(), 0);
        QCOMPARE(server.requestedPaths(), (QStringList{"/3/0/2.png", "/3/5/2.png"}));
    }
};

QTEST_MAIN(TestMapView)
#include "tst_map_view.moc"
