// The map screens as the customer uses them, offscreen, in the real app shell: More tab ->
// offices -> tiles from an HTTPS loopback tile server around 618/320 -> a marker per located
// office -> chip -> list -> search -> pick -> the map tab with the card and the camera on the
// place; the location button; a failed load with its retry; the clinics' request, and the clinics
// by a screen reader. Any QML warning fails; each screen leaves a picture in the build folder.

#include "tests/accounts/account_app_fixture.h"

#include "foundation/data/network/dms_dio_container.h"
#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "features/clinics/data/clinics_repository_network.h"
#include "features/clinics/data/local_filter_repository.h"
#include "features/map/presentation/map_screen_controller.h"
#include "features/offices/data/map_repository_network.h"
#include "features/offices/data/offices_filter_repository.h"
#include "libs/app_location/service_location.h"
#include "libs/uikit/app_theme.h"
#include "libs/app_map/map_tiles.h"
#include "libs/app_map/tile_grid_model.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/maps/loopback_tiles.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/stand_in_screen.h"
#include "features/dms/dms_routes.h"
#include "features/map/map_routes.h"

#include <QtTest>

using namespace account_screens;
using map_samples::FixedLocation;

using map_samples::kOffices;

namespace {
// The cabinet's clinics: three categories, of which two are among those the page shows.
const QByteArray kClinics = R"({"hospitals": [
    {"Longitude": "37.60", "Latitude": "55.76", "MedRiskName": "Стоматология", "HospName": "Улыбка", "Addr": "Арбат, 1", "Phone": "+7 1"},
    {"Longitude": "37.70", "Latitude": "55.70", "MedRiskName": "Поликлиника", "HospName": "Здоровье", "Addr": "Мира, 2"},
    {"Longitude": "37.50", "Latitude": "55.80", "MedRiskName": "Лаборатория", "HospName": "Анализы"}
]})";
} // namespace

class TestMapScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountApp> m_app;
    std::unique_ptr<TlsTestServer> m_tiles;
    std::unique_ptr<map_samples::TileLoading> m_tileLoading;
    std::shared_ptr<FixedLocation> m_location;
    std::unique_ptr<AppConfig> m_dmsConfig;
    std::unique_ptr<DmsDioContainer> m_dms;
    AccountApp& app() const { return *m_app; }

    void shot(const QString& name) {
        QCoreApplication::processEvents();
        const QImage image = app().quick()->grabWindow();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(QStringLiteral(MARLEVO_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
    }
    MapScreenController* controller() const {
        QQuickItem* screen = app().topScreen();
        return screen ? screen->property("controller").value<MapScreenController*>() : nullptr;
    }
    int visibleCount(const QString& name) const {
        int n = 0;
        for (QQuickItem* i : screen_test::findItems(app().quick()->contentItem(), name)) n += i->isVisible();
        return n;
    }
    // Replaces the search field's text as a keyboard would (select all, erase, type).
    bool typeSearch(const QString& text) {
        QQuickItem* field = visibleItem(app().quick(), QStringLiteral("mapSearchField"));
        if (!field) return false;
        field->forceActiveFocus();
        QTest::keyClick(app().quick(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(app().quick(), Qt::Key_Backspace);
        typeText(app().quick(), text);
        return true;
    }
    // The platform's back key as the top screen receives it.
    void pressBack() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
        QCoreApplication::sendEvent(app().topScreen(), &press);
    }
    void openOffices() {
        QVERIFY(app().show());
        QTRY_VERIFY(app().tabs());
        QTRY_VERIFY(app().item(QStringLiteral("barItem4")));
        app().tap(QStringLiteral("barItem4"));
        QTRY_VERIFY(app().item(QStringLiteral("officesTile")));
        app().tap(QStringLiteral("officesTile"));
        QTRY_COMPARE(app().router->topPage()->routeName(), OfficesRoute::name);
        QTRY_VERIFY(controller());
    }

private slots:
    void initTestCase() {
        screen_test::setUp(QString());
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        Localization::instance().init(QLocale(QStringLiteral("ru_RU")));
        Localization::instance().setLocale(QStringLiteral("ru"));
        m_tiles = map_samples::tileServer();
        QVERIFY2(m_tiles->isReady(), qPrintable(m_tiles->failure()));
    }
    void init() {
        screen_test::warnings().clear();
        AppPlatformProfile::setCurrent(PlatformKind::other);
        m_tileLoading = std::make_unique<map_samples::TileLoading>(*m_tiles);
        m_tiles->clearRequests();

        m_app = std::make_unique<AccountApp>();
        app().backend.on("GET", QStringLiteral("/api/v1/offices"), TestBackend::json(kOffices));
        HttpClient* http = &app().client->dio->client();
        AppSettings s = AppSettings::fromBuild();
        s.dmsApiRoot = app().backend.url().toString();
        m_dmsConfig = AppConfig::prod(s);
        m_dms = std::make_unique<DmsDioContainer>(*m_dmsConfig, LoopbackClient::defaultPackage());
        m_location = std::make_shared<FixedLocation>();
        auto& l = locator();
        DmsDioContainer* dms = m_dms.get();
        l.registerFactory<OfficesRepository>([http]() -> std::shared_ptr<OfficesRepository> {
            return std::make_shared<MapRepositoryNetwork>(std::make_shared<OfficeApi>(*http));
        });
        l.registerFactory<ClinicsRepository>([dms]() -> std::shared_ptr<ClinicsRepository> {
            return std::make_shared<ClinicsRepositoryNetwork>(std::make_shared<ClinicsApi>(*dms));
        });
        l.registerFactory<FilterRepository>([]() -> std::shared_ptr<FilterRepository> { return std::make_shared<LocalFilterRepository>(); });
        l.registerFactory<OfficesFilterRepository>([] { return std::make_shared<OfficesFilterRepository>(); });
        auto location = m_location;
        l.registerFactory<ServiceLocation>([location]() -> std::shared_ptr<ServiceLocation> { return location; });
    }
    void cleanup() {
        clearOverlays();
        m_app.reset();
        m_tileLoading.reset();
        m_dms.reset();
        AppPlatformProfile::reset();
        QVERIFY2(screen_test::warnings().isEmpty(), qPrintable(screen_test::warnings().join('\n')));
    }

    void officesFromTheMoreTabToAPickedPlace() {
        openOffices();
        // Tiles around the start tile, from the HTTPS tile server, then a marker per located office.
        QTRY_VERIFY(m_tiles->requestedPaths().contains(QStringLiteral("/10/618/320.png")));
        QTRY_COMPARE(visibleCount(QStringLiteral("mapMarker")), 3);
        QCOMPARE(m_tiles->requestHeaders("User-Agent").value(0), MapTiles::userAgent());
        QVERIFY(app().item(QStringLiteral("mapAttribution")));
        QTRY_VERIFY(app().item(QStringLiteral("chip_2")));
        shot(QStringLiteral("offices_map"));

        // A chip narrows the map: claims settlement keeps two offices.
        app().tap(QStringLiteral("chip_2"));
        QTRY_COMPARE(visibleCount(QStringLiteral("mapMarker")), 2);

        // The list shows the same offices; a tap brings the map forward with the place's card.
        app().tap(QStringLiteral("listTabButton"));
        QTRY_VERIFY(app().item(QStringLiteral("mapList")));
        QTRY_COMPARE(controller()->filteredPlaces()->count(), 2);
        shot(QStringLiteral("offices_list"));
        QQuickItem* list = screen_test::settled(app().quick(), [&] { return app().item(QStringLiteral("mapList")); });
        QVERIFY(list);
        QTRY_VERIFY(list->property("count").toInt() == 2);
        screen_test::tap(app().quick(), QPoint(187, int(list->mapToScene(QPointF(0, 40)).y())));
        QTRY_VERIFY(app().item(QStringLiteral("placeCard")));
        QTRY_VERIFY(app().item(QStringLiteral("mapTab"))->isVisible());
        MapCamera* camera = controller()->map()->camera();
        QTRY_VERIFY(std::fabs(camera->latitude() - 55.81) < 1e-6 && !camera->isAnimating());
        QCOMPARE(camera->longitude(), 37.50);
        QTRY_COMPARE(visibleCount(QStringLiteral("mapPickedMarker")), 1);
        shot(QStringLiteral("offices_card"));

        // A tab tap closes the card and clears the pick.
        app().tap(QStringLiteral("listTabButton"));
        QTRY_VERIFY(!controller()->mapActionCubit()->hasCurrentEntity());
        QVERIFY(!app().item(QStringLiteral("placeCard")));
    }

    // A drag that starts on a marker moves the map and opens nothing; a tap on it opens its card.
    void dragFromAMarkerPansTheMap() {
        openOffices();
        QTRY_COMPARE(visibleCount(QStringLiteral("mapMarker")), 3);
        MapCamera* camera = controller()->map()->camera();
        QTRY_VERIFY(!camera->isAnimating());
        auto marker = [&] {
            for (QQuickItem* i : screen_test::findItems(app().quick()->contentItem(), QStringLiteral("mapMarker")))
                if (i->isVisible()) return i;
            return static_cast<QQuickItem*>(nullptr);
        };
        QQuickItem* start = screen_test::settled(app().quick(), marker);
        QVERIFY(start);
        const double longitude = camera->longitude();
        QPoint at = screen_test::centreOf(start);
        QTest::mousePress(app().quick(), Qt::LeftButton, {}, at);
        for (int i = 0; i < 6; ++i) {
            QTest::qWait(20);
            at += QPoint(-5, 0);
            QTest::mouseMove(app().quick(), at);
        }
        // The finger rests before it lifts (real time: the flick is measured on the clock): no
        // flick carries the marker out of view.
        QTest::qWait(200);
        QTest::mouseRelease(app().quick(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!camera->isAnimating());
        QVERIFY2(camera->longitude() > longitude, qPrintable(QString::number(camera->longitude() - longitude)));
        QTest::qWait(100);
        QVERIFY(!controller()->mapActionCubit()->hasCurrentEntity());
        QVERIFY(!app().item(QStringLiteral("placeCard")));
        // The marker followed the finger; a tap on it still opens the place.
        QQuickItem* tapped = screen_test::settled(app().quick(), [&] {
            QQuickItem* nearest = nullptr;
            for (QQuickItem* i : screen_test::findItems(app().quick()->contentItem(), QStringLiteral("mapMarker")))
                if (i->isVisible() && (!nearest || (screen_test::centreOf(i) - at).manhattanLength()
                                                       < (screen_test::centreOf(nearest) - at).manhattanLength()))
                    nearest = i;
            return nearest;
        });
        QVERIFY(tapped);
        QVERIFY((screen_test::centreOf(tapped) - at).manhattanLength() < 6);
        screen_test::tap(app().quick(), tapped);
        QTRY_VERIFY(controller()->mapActionCubit()->hasCurrentEntity());
        QTRY_VERIFY(app().item(QStringLiteral("placeCard")));
    }

    // Across a zoom level the map never shows its bare ground: the old level's pictures stay under
    // the new tiles until those have theirs.
    void zoomStepKeepsTheMapCovered() {
        openOffices();
        QQuickItem* map = nullptr;
        QTRY_VERIFY((map = app().item(QStringLiteral("appMapWrapper"))));
        auto* tiles = map->findChild<TileGridModel*>(QStringLiteral("mapTiles"));
        QVERIFY(tiles);
        QTRY_VERIFY(tiles->complete());
        MapCamera* camera = controller()->map()->camera();
        QTRY_VERIFY(!camera->isAnimating());
        const QRect area = map->mapRectToScene(QRectF(0, 0, map->width(), map->height())).toRect();
        camera->zoomAt(camera->zoom() + 0.6, map->width() / 2, map->height() / 2);
        QVERIFY(!tiles->complete());
        const QImage frame = app().quick()->grabWindow();
        const QColor ground = AppTheme::instance().property("mapBackground").value<QColor>();
        int bare = 0;
        for (int y = area.top() + 4; y < area.bottom() - 4; y += 6)
            for (int x = area.left() + 4; x < area.right() - 4; x += 6)
                bare += frame.pixelColor(x, y) == ground;
        QCOMPARE(bare, 0);
        QTRY_VERIFY(tiles->complete());
        for (const auto& t : tiles->tiles()) QVERIFY(!t.underlay);
    }

    void searchAndPick() {
        openOffices();
        QTRY_VERIFY(app().item(QStringLiteral("chip_1")));
        app().tap(QStringLiteral("chip_1"));
        app().tap(QStringLiteral("searchAction"));
        QTRY_VERIFY(app().item(QStringLiteral("mapSearchScreen")));
        // The chips went back to "Все"; every office is listed.
        auto* search = app().topScreen()->property("controller").value<MapSearchController*>();
        QVERIFY(search);
        QTRY_COMPARE(search->searchedPlaces()->count(), 4);
        QVERIFY(typeSearch(QStringLiteral("ПРОФСОЮЗ")));
        QTRY_COMPARE(search->searchedPlaces()->count(), 1);
        shot(QStringLiteral("search_results"));
        QVERIFY(typeSearch(QStringLiteral("нет такого")));
        QTRY_VERIFY(app().item(QStringLiteral("notFound")));
        shot(QStringLiteral("search_none"));
        QVERIFY(typeSearch(QStringLiteral("ленинград")));
        QTRY_COMPARE(search->searchedPlaces()->count(), 1);
        QQuickItem* results = app().item(QStringLiteral("searchResults"));
        QVERIFY(results);
        // The row comes with the list's next layout; it is tapped once the pushed page and the list
        // stand still.
        QQuickItem* row = screen_test::settled(app().quick(), [&] {
            return screen_test::findAccessibleItem(
                results, translate(QStringLiteral("a11y.show_on_map")) + QStringLiteral(" Ленинградский проспект, 80. "));
        });
        QVERIFY(row);
        screen_test::tap(app().quick(), row);
        QTRY_COMPARE(app().router->topPage()->routeName(), OfficesRoute::name);
        QTRY_VERIFY(controller() && controller()->mapActionCubit()->hasCurrentEntity());
        QCOMPARE(controller()->currentCard().title, QStringLiteral("Ленинградский проспект, 80. "));
        QTRY_VERIFY(app().item(QStringLiteral("placeCard")));
        QTRY_VERIFY(std::fabs(controller()->map()->camera()->latitude() - 55.81) < 1e-6);
    }

    void locationButton() {
        openOffices();
        QTRY_VERIFY(app().item(QStringLiteral("locationButton")));
        MapCamera* camera = controller()->map()->camera();
        // No position: the map stays and says so.
        app().tap(QStringLiteral("locationButton"));
        QTRY_VERIFY(bannerTitled(translate(QStringLiteral("exc_failed_to_get_coordinates"))));
        QCOMPARE(camera->latitude(), 55.7522);
        m_location->position = AppLatLng{55.70, 37.55};
        app().tap(QStringLiteral("locationButton"));
        QTRY_VERIFY(std::fabs(camera->latitude() - 55.70) < 1e-6 && !camera->isAnimating());
        QCOMPARE(camera->longitude(), 37.55);
    }

    void failedLoadOffersARetry() {
        app().backend.on("GET", QStringLiteral("/api/v1/offices"), TestBackend::json(QByteArray(R"({"error": true})")));
        openOffices();
        QTRY_VERIFY(app().item(QStringLiteral("mapRetryButton")));
        QVERIFY(!app().item(QStringLiteral("mapProgress")));
        QTRY_COMPARE(bannerCount(), 1);
        QVERIFY(bannerTitled(translate(QStringLiteral("exc_get_list_offices_error"))));
        app().backend.on("GET", QStringLiteral("/api/v1/offices"), TestBackend::json(kOffices));
        app().tap(QStringLiteral("mapRetryButton"));
        QTRY_VERIFY(app().item(QStringLiteral("mapTabBar")));
        QTRY_COMPARE(visibleCount(QStringLiteral("mapMarker")), 3);
        QCOMPARE(bannerCount(), 1);
    }

    void appointmentButtonOnPhonesOnly() {
        AppPlatformProfile::setCurrent(PlatformKind::android);
        MapEntity clinic;
        clinic.name = QStringLiteral("Улыбка");
        clinic.url = QStringLiteral("https://a.example/one, https://a.example/two");
        clinic.typeItem = QStringLiteral("clinics");
        QCOMPARE(appointmentUrl(clinic), QStringLiteral("https://a.example/one"));
        AppPlatformProfile::setCurrent(PlatformKind::other);
        QCOMPARE(appointmentUrl(clinic), QString());
    }

    // The system back: the offices leave every page above the root, the clinics go back to the
    // cabinet screen below them.
    void systemBack() {
        app().backend.on("POST", QStringLiteral("/api/profile/get-hospital-list"), TestBackend::json(QByteArray(R"({"hospitals": []})")));
        // Only the page below the clinics matters here: the cabinet's own page needs its holders.
        app().screens.registerScreen(LKDmsRoute::name, test_support::standInScreen());
        QVERIFY(app().show());
        QTRY_VERIFY(app().tabs());
        (void)app().router->push(LKDmsRoute());
        QTRY_COMPARE(app().router->depth(), 2);
        (void)app().router->push(OfficesRoute());
        QTRY_VERIFY(controller());
        QTRY_VERIFY(!controller()->mapCubit()->loading());
        (void)app().router->push(ClinicsRoute());
        QTRY_COMPARE(app().router->topPage()->routeName(), ClinicsRoute::name);
        QTRY_VERIFY(controller());
        // The clinics have arrived before the page goes: nothing is in flight when the test ends.
        QTRY_VERIFY(!controller()->mapCubit()->loading());
        pressBack();
        QTRY_COMPARE(app().router->topPage()->routeName(), LKDmsRoute::name);
        QCOMPARE(app().router->depth(), 2);

        (void)app().router->push(OfficesRoute());
        QTRY_COMPARE(app().router->topPage()->routeName(), OfficesRoute::name);
        QTRY_VERIFY(controller());
        QTRY_VERIFY(!controller()->mapCubit()->loading());
        pressBack();
        QTRY_COMPARE(app().router->depth(), 1);
    }

    void clinicsScreenSendsTheCabinetRequest() {
        app().backend.on("POST", QStringLiteral("/api/profile/get-hospital-list"), TestBackend::json(kClinics));
        QVERIFY(app().show());
        QTRY_VERIFY(app().tabs());
        (void)app().router->push(ClinicsRoute());
        QTRY_VERIFY(controller());
        QTRY_VERIFY(!app().backend.requestsTo(QStringLiteral("/api/profile/get-hospital-list")).isEmpty());
        const auto request = app().backend.requestsTo(QStringLiteral("/api/profile/get-hospital-list")).first();
        QCOMPARE(request.body, QByteArray(R"({"AgrIsn":"","GroupIsn":""})"));
        // Only the five categories ever show.
        QTRY_COMPARE(controller()->filteredPlaces()->count(), 2);
        QTRY_COMPARE(visibleCount(QStringLiteral("mapMarker")), 2);
        shot(QStringLiteral("clinics_map"));
        app().tap(QStringLiteral("clinicsBack"));
        QTRY_COMPARE(app().router->depth(), 1);
    }

    // Once the page is open, a screen reader does the rest through names and actions alone: a
    // category's chip, a clinic's marker by its name and address, the list, a clinic's card on
    // the map, its handle, the page's own back.
    void clinicsByScreenReader() {
        app().backend.on("POST", QStringLiteral("/api/profile/get-hospital-list"), TestBackend::json(kClinics));
        QVERIFY(app().show());
        QTRY_VERIFY(app().tabs());
        (void)app().router->push(ClinicsRoute());
        QQuickWindow* window = app().quick();
        const auto tr = [](const char* key) { return translate(QString::fromLatin1(key)); };
        QVERIFY(assistive::press(window, tr("dentistry")));
        // The clinic's marker is named by its name and address, and shows its card.
        QVERIFY(assistive::press(window, QStringLiteral("Улыбка. Арбат, 1")));
        QVERIFY(assistive::reads(window, QStringLiteral("Арбат, 1")));
        QVERIFY(!assistive::find(window, tr("map_marker")));
        QVERIFY(assistive::press(window, tr("a11y.close")));
        QTRY_VERIFY(!assistive::find(window, QStringLiteral("Арбат, 1")));
        QVERIFY(assistive::press(window, tr("list")));
        QVERIFY(assistive::reads(window, QStringLiteral("Улыбка. ")));
        QVERIFY(!assistive::find(window, QStringLiteral("Здоровье. ")));
        QVERIFY(assistive::press(window, tr("a11y.show_on_map") + QStringLiteral(" Улыбка. ")));
        QVERIFY(assistive::reads(window, QStringLiteral("Арбат, 1")));
        QVERIFY(assistive::press(window, tr("a11y.close")));
        QTRY_VERIFY(!assistive::find(window, QStringLiteral("Арбат, 1")));
        QVERIFY(assistive::press(window, tr("a11y.back")));
        QTRY_COMPARE(app().router->depth(), 1);
    }
};

QTEST_MAIN(TestMapScreens)
#include "tst_map_screens.moc"
