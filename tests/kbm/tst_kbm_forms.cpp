// The bonus-malus flow's pages without drawing them, on the app's route table against the loopback
// server: the history's cards and states, the details' rows, the driver step (scan, switch,
// required fields), the coefficient step (the date before the fields, its range on virtual time,
// two decimals), the contact step (only an accepted send opens the success page), the success
// page's way back to a reloaded history, and "out".

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/app_auto_router.h"
#include "features/kbm/kbm_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/routing/stack_router.h"
#include "foundation/di/service_locator.h"
#include "features/kbm/data/kbm_request_network_repository.h"
#include "features/kbm/domain/kbm_request_cubit.h"
#include "features/kbm/presentation/kbm_history_models.h"
#include "features/kbm/presentation/kbm_request_forms.h"
#include "features/kbm/presentation/kbm_screens.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/fake_scan_document_repository.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Two history rows. The first fills all ten columns. The second has null in the second, fifth and
// ninth columns and no tenth, and its status carries a trailing blank. historyCards expects these
// to come out as cleared flags, empty strings and OtherStatus.
const char* const kHistory =
    "{\"row_data\":["
    "[\"R-1\",\"RSA-7\",\"Проверено\",\"01.02.2025\",\"03.02.2025\",\"01.01.2025\",\"1.00\",\"0.46\",\"0.50\",\"Петров И.\"],"
    "[\"R-2\",null,\"Проверено \",\"04.02.2025\",null,\"01.01.2025\",\"1.17\",\"1.00\",null]]}";
// The details answer is a tree under Answer.Form. Objects with children become chapter rows, and
// leaves with a Value become value rows. detailsOfACard expects the keys z, n, a, o, r in the
// order they are written here, not sorted.
const char* const kDetails =
    "{\"Answer\":{\"Form\":{\"z\":{\"Caption\":\"Водитель\",\"n\":{\"Caption\":\"ФИО\",\"Value\":\"Петров\"}},"
    "\"a\":{\"Caption\":\"КБМ\",\"o\":{\"Caption\":\"Текущий\",\"Value\":\"1.00\"},\"r\":{\"Caption\":\"Верный\",\"Value\":\"0.46\"}}}}}";

// Gives the route names in the order pages() returns them. The assertions read this as bottom page
// first, so the history page leads.
QStringList names(const StackRouter& router) {
    QStringList out;
    for (RoutePage* p : router.pages()) out << p->routeName();
    return out;
}

// Collects the titles of the top snack bars now held by the overlay. Items of any other type are
// skipped, so an empty list means no top banner was raised.
QStringList bannerTitles() {
    QStringList out;
    for (QObject* o : OverlayService::instance().snackBars()->items())
        if (auto* e = qobject_cast<TopSnackBarEntry*>(o)) out << e->title();
    return out;
}

// Looks up a QObject registered in the page's properties under `name` and casts it to T.
template <class T>
T* pageObject(RoutePage* page, const char* name) {
    // A null page, a missing property or an object of another type all give nullptr. The callers'
    // QVERIFY then fails instead of crashing.
    return page ? qobject_cast<T*>(page->properties().value(QString::fromLatin1(name)).value<QObject*>()) : nullptr;
}

// Returns the request carried by the top route's arguments, for either the coefficient route or
// the contact route. Any other route gives a default entity, so checks on it fail rather than read
// stale data.
KBMRequestEntity argOf(RoutePage* page) {
    if (auto* a = page->route().args<KBMRequestFormKBMInfoRouteArgs>()) return *a->kbm.get();
    if (auto* a = page->route().args<KBMRequestFormContactInfoRouteArgs>()) return *a->kbm.get();
    return {};
}
} // namespace

// Drives the bonus-malus pages through their models and routes only, with no window. Each test
// gets a fresh backend, locator and router from init(), and cleanup() tears them down in a fixed
// order.
class TestKbmForms : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBackend> m_server;
    // Logger for the loopback client. Its echo to stderr is turned off in init().
    std::unique_ptr<TalkerService> m_talker;
    // Routes the repositories' HTTP calls to m_server in-process. It is built from both m_server
    // and m_talker, so it must be reset before them.
    std::unique_ptr<LoopbackClient> m_link;
    // One fake scan repository per test. The locator hands out this same instance, so a test can
    // reach what the scan page uses.
    std::shared_ptr<FakeScanDocumentRepository> m_scans;
    // Virtual time for the KBM screens. The coefficient step measures its date range from today()
    // on this clock, which init() resets to a fixed moment.
    VirtualClock m_clock;
    // Separate virtual time for overlays. cleanup() advances it so banners finish sliding out.
    VirtualClock m_overlayClock;
    // Route table filled by registerAppScreens. It must outlive m_router, which is built on it and
    // released first.
    std::unique_ptr<ScreenRegistry> m_screens;
    std::unique_ptr<AppAutoRouter> m_router;

    // The flow opened on its history, its load answered.
    StackRouter* openFlow() {
        (void)m_router->push(KBMFlowWrapperRoute());
        // The wrapper page hosts the flow's own stack. If that page has no nested StackRouter, the
        // helper gives up with nullptr.
        auto* flow = qobject_cast<StackRouter*>(m_router->topPage()->nestedRouter());
        if (!flow) return nullptr;
        // The history page is the flow's first page, and its model starts loading when the flow
        // opens.
        auto* history = pageObject<PreviousKBMRequestsListModel>(flow->topPage(), "model");
        // Waits up to five seconds for that first load to finish. A model that is absent or still
        // loading makes the helper return nullptr, which the tests' QVERIFY turns into a failure.
        if (!history || !QTest::qWaitFor([&] { return !history->loading(); }, 5000)) return nullptr;
        return flow;
    }
    // Push results are ignored. The pushed route's page is expected on top, and a wrong route
    // shows up in the page-object lookup that follows.
    RoutePage* pushed(StackRouter* flow, PageRouteInfo route) {
        (void)flow->push(std::move(route));
        return flow->topPage();
    }
    // Opens the driver step through its scan-provider route and returns the form the page
    // registered as "form".
    KBMRequestFormDriver* driverOn(StackRouter* flow) {
        return pageObject<KBMRequestFormDriver>(pushed(flow, KBMScanBlocProviderRoute()), "form");
    }
    // Opens the coefficient step with a copy of `kbm` held as a shared const entity. The default
    // is an empty request.
    KBMRequestFormKBMInfo* kbmInfoOn(StackRouter* flow, KBMRequestEntity kbm = KBMRequestEntity::initial()) {
        return pageObject<KBMRequestFormKBMInfo>(
            pushed(flow, KBMRequestFormKBMInfoRoute({.kbm = std::make_shared<const KBMRequestEntity>(kbm)})), "form");
    }
    // Opens the contact step on the given request, the same way kbmInfoOn opens the coefficient
    // step.
    KBMRequestFormContactInfo* contactOn(StackRouter* flow, KBMRequestEntity kbm) {
        return pageObject<KBMRequestFormContactInfo>(
            pushed(flow, KBMRequestFormContactInfoRoute({.kbm = std::make_shared<const KBMRequestEntity>(kbm)})), "form");
    }
    // A request whose coefficient step passes.
    KBMRequestEntity filledKbm() {
        // Starts from the empty request and sets both coefficients plus a date.
        KBMRequestEntity kbm = KBMRequestEntity::initial();
        kbm.kbmOld = QStringLiteral("1.00");
        kbm.kbmNew = QStringLiteral("0.46");
        // Uses today on the virtual clock in the dd.MM.yyyy form the step parses. Zero days away
        // is inside the accepted range, so this date always passes.
        kbm.kbmDate = m_clock.today().toString(QStringLiteral("dd.MM.yyyy"));
        return kbm;
    }

private slots:
    // Runs once for the whole case. It loads the translation tables and switches to Russian, so
    // translate() and the status strings compared below match.
    void initTestCase() {
        auto& loc = Localization::instance();
        loc.loadTables();
        loc.setLocale(QStringLiteral("ru"));
        // Installs the two virtual clocks into the singletons. cleanupTestCase removes them so the
        // singletons never keep pointers to members of a destroyed test object.
        OverlayService::instance().setClock(&m_overlayClock);
        KBMScreens::setClock(&m_clock);
    }
    void cleanupTestCase() {
        OverlayService::instance().setClock(nullptr);
        KBMScreens::setClock(nullptr);
    }
    // Builds a fresh backend, client, locator and router for every test.
    void init() {
        m_server = std::make_unique<TestBackend>();
        m_talker = std::make_unique<TalkerService>();
        m_talker->setEchoToStderr(false);
        m_link = std::make_unique<LoopbackClient>(*m_server, *m_talker);
        // The history list answers kHistory by default. Tests that need another answer re-register
        // the same path.
        m_server->on("POST", QStringLiteral("/api/v1/kbm/list"), TestBackend::json(QByteArray(kHistory)));
        // Any path without its own handler answers kDetails. This is how the per-request details
        // path is served whatever the escaped number turns out to be.
        m_server->setFallback(TestBackend::json(QByteArray(kDetails)));
        // The repository factory captures the raw dio pointer, so the repositories it makes must
        // be gone before m_link is reset. cleanup() resets the locator first for this reason.
        DioContainer* dio = m_link->dio.get();
        locator().reset();
        locator().registerFactory<KBMRequestRepository>(
            [dio]() -> std::shared_ptr<KBMRequestRepository> { return std::make_shared<KBMRequestNetworkRepository>(*dio); });
        // The factory always returns the same fake, so every scan page in a test shares m_scans.
        m_scans = std::make_shared<FakeScanDocumentRepository>();
        auto scans = m_scans;
        locator().registerFactory<ScanDocumentRepository>([scans]() -> std::shared_ptr<ScanDocumentRepository> { return scans; });
        // Re-sets the virtual now for each test. A test that moves the clock cannot shift another
        // test's date range.
        m_clock.setNow(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
        m_screens = std::make_unique<ScreenRegistry>();
        registerAppScreens(*m_screens);
        m_router = std::make_unique<AppAutoRouter>(m_screens.get());
        // The router is started only after every screen is registered.
        m_router->start();
    }
    void cleanup() {
        // First removes every overlay, then lets the virtual clock run the banners' exit
        // animations, then waits until the snack-bar model is empty.
        OverlayService::instance().dismissAll();
        m_overlayClock.advance(30s); // the banners slide out
        QTRY_COMPARE(OverlayService::instance().snackBars()->rowCount(), 0);
        // Releases the router before processing events. The pending completions of its pages'
        // results then run while the screens and locator still exist.
        m_router.reset();
        // The router completes its pages' results on the next turn, which ends the runs waiting for them.
        QCoreApplication::processEvents();
        m_screens.reset();
        locator().reset();
        // Flushes deferred deletions before the client and server go. Nothing deleted late can
        // then reach m_link or m_server after they are released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_link.reset();
        m_server.reset();
    }

    // ---- history and details ---------------------------------------------------------------------

    void statusLabels_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("kind");
        QTest::newRow("checked") << "Проверено" << int(PreviousKBMRequestsListModel::CheckedStatus);
        QTest::newRow("sent to RSA") << "Отправлен запрос в РСА" << int(PreviousKBMRequestsListModel::SentToRsaStatus);
        QTest::newRow("closed") << "Закрыто" << int(PreviousKBMRequestsListModel::ClosedStatus);
        QTest::newRow("trailing blank") << "Проверено " << int(PreviousKBMRequestsListModel::OtherStatus);
        QTest::newRow("one letter off") << "Закрыта" << int(PreviousKBMRequestsListModel::OtherStatus);
        QTest::newRow("lower case") << "проверено" << int(PreviousKBMRequestsListModel::OtherStatus);
    }
    // Calls the static mapper directly, with no page involved.
    void statusLabels() {
        QFETCH(QString, status);
        QFETCH(int, kind);
        QCOMPARE(int(PreviousKBMRequestsListModel::statusKindOf(status)), kind);
    }

    // The history loads once when the flow opens; its cards carry what each row has, absent
    // numbers and dates as flags, never as "null".
    void historyCards() {
        // Opening the flow is what triggers the history load, so exactly one list request is
        // expected at this point.
        StackRouter* flow = openFlow();
        QVERIFY(flow);
        QCOMPARE(m_server->requestsTo(QStringLiteral("/api/v1/kbm/list")).size(), 1);
        auto* history = pageObject<PreviousKBMRequestsListModel>(flow->topPage(), "model");
        QVERIFY(!history->failed());
        QVERIFY(!history->empty());
        QCOMPARE(history->cards().count(), 2);
        const KBMRequestCardRow first = history->cards().at(0);
        QCOMPARE(first.requestNumber, QStringLiteral("R-1"));
        QVERIFY(first.hasRsaRequestNumber && first.hasClosingDate);
        QCOMPARE(first.closingDate, QStringLiteral("03.02.2025"));
        QCOMPARE(first.user, QStringLiteral("Петров И."));
        const KBMRequestCardRow second = history->cards().at(1);
        QVERIFY(!second.hasRsaRequestNumber);
        QVERIFY(!second.hasClosingDate);
        QCOMPARE(second.kbmRsa, QString());
        QCOMPARE(second.user, QString());
        // The second row's status ends with a blank, so its kind is OtherStatus, matching the
        // trailing-blank row above.
        QCOMPARE(second.statusKind, int(PreviousKBMRequestsListModel::OtherStatus));
    }

    // Empty: the empty state; failed: the message and a retry that loads again.
    void historyEmptyAndFailed() {
        // An empty row_data gives the empty state without being counted as a failure.
        m_server->on("POST", QStringLiteral("/api/v1/kbm/list"), TestBackend::json(QByteArray("{\"row_data\":[]}")));
        StackRouter* flow = openFlow();
        QVERIFY(flow);
        auto* history = pageObject<PreviousKBMRequestsListModel>(flow->topPage(), "model");
        QVERIFY(history->empty());
        QVERIFY(!history->failed());

        // A 503 reply must leave the model failed, not loading and not empty, with a message to
        // show.
        m_server->on("POST", QStringLiteral("/api/v1/kbm/list"),
                     TestBackend::json(QByteArray("{\"message\":\"Сервис недоступен\"}"), 503));
        history->retry();
        QTRY_VERIFY(history->failed());
        QVERIFY(!history->empty());
        QVERIFY(!history->loading());
        QVERIFY(!history->errorMessage().isEmpty());

        m_server->on("POST", QStringLiteral("/api/v1/kbm/list"), TestBackend::json(QByteArray(kHistory)));
        history->retry();
        QTRY_COMPARE(history->cards().count(), 2);
        QVERIFY(!history->failed());
        // Three list requests in all: the one on opening, the failed retry and the successful
        // retry.
        QCOMPARE(m_server->requestsTo(QStringLiteral("/api/v1/kbm/list")).size(), 3);
    }

    // A card opens the details of its request; the number goes as one escaped path segment.
    void detailsOfACard() {
        StackRouter* flow = openFlow();
        QVERIFY(flow);
        auto* history = pageObject<PreviousKBMRequestsListModel>(flow->topPage(), "model");
        // The number contains '/' and '?'. Percent-encoding them as %2F and %3F keeps them inside
        // one path segment.
        history->openRequest(QStringLiteral("12/3?x"));
        // Opening a request pushes the details route. QTRY waits because the push may land on a
        // later event-loop turn.
        QTRY_COMPARE(flow->topPage()->routeName(), KBMRequestDetailsBlocProviderRoute::name);
        auto* details = pageObject<KBMRequestDetailsModel>(flow->topPage(), "model");
        QVERIFY(details);
        QTRY_VERIFY(!details->loading());
        // The fallback handler answered this request, so last() is the details call.
        QCOMPARE(m_server->last().target, QByteArray("/api/v1/kbm/request-info/12%2F3%3Fx"));
        QCOMPARE(details->detailRows().items(),
                 (QList<KBMDetailsRow>{{true, QStringLiteral("Водитель"), {}},
                                       {false, QStringLiteral("ФИО"), QStringLiteral("Петров")},
                                       {true, QStringLiteral("КБМ"), {}},
                                       {false, QStringLiteral("Текущий"), QStringLiteral("1.00")},
                                       {false, QStringLiteral("Верный"), QStringLiteral("0.46")}}));

        // A failed load: the message and another try.
        m_server->setFallback(TestBackend::json(QByteArray("{}")));
        details->load();
        QTRY_VERIFY(details->failed());
        QCOMPARE(details->detailRows().count(), 0);
        m_server->setFallback(TestBackend::json(QByteArray(kDetails)));
        details->load();
        // After the good answer is restored, the same load() fills all five rows again.
        QTRY_COMPARE(details->detailRows().count(), 5);
        QVERIFY(!details->failed());
    }

    // ---- driver step -------------------------------------------------------------------------------

    // Nothing goes on while a shown field is empty; the switch adds the earlier driver's form.
    void driverRequiredFields_data() {
        QTest::addColumn<bool>("previousDriver");
        QTest::addColumn<bool>("fillPrevious");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("switch off") << false << false << true;
        QTest::newRow("switch on, earlier data empty") << true << false << false;
        QTest::newRow("switch on, earlier data filled") << true << true << true;
    }
    void driverRequiredFields() {
        QFETCH(bool, previousDriver);
        QFETCH(bool, fillPrevious);
        QFETCH(bool, goesOn);
        StackRouter* flow = openFlow();
        KBMRequestFormDriver* form = driverOn(flow);
        QVERIFY(form);
        // The first complete() fails and marks the form validated. From then on, empty fields
        // report their message.
        QVERIFY(!form->complete());
        QVERIFY(form->validated());
        // The expected message is a blank followed by the translated text.
        QCOMPARE(form->errorOf(KBMRequestFormDriver::Lastname), QStringLiteral(" ") + translate("error_empty_field"));
        const QList<std::pair<KBMRequestFormDriver::Field, QString>> driver{
            {KBMRequestFormDriver::Lastname, "Петров"}, {KBMRequestFormDriver::Firstname, "Иван"},
            {KBMRequestFormDriver::Patronymic, "Ильич"}, {KBMRequestFormDriver::Birthdate, "01.02.1980"},
            {KBMRequestFormDriver::Series, "7700"}, {KBMRequestFormDriver::Number, "123456"}};
        // Checks complete() before each field is set. It keeps failing until all six driver fields
        // are filled, and each of those calls also retries navigation.
        for (const auto& [field, text] : driver) {
            QVERIFY(!form->complete());
            form->setField(field, text);
        }
        form->setPreviousDriver(previousDriver);
        if (fillPrevious) {
            for (auto f : {KBMRequestFormDriver::PreviousLastname, KBMRequestFormDriver::PreviousFirstname,
                           KBMRequestFormDriver::PreviousPatronymic, KBMRequestFormDriver::PreviousSeries,
                           KBMRequestFormDriver::PreviousNumber})
                form->setField(f, QStringLiteral("5"));
        }
        // A successful complete() pushes the coefficient step. A failed one leaves the driver page
        // on top.
        QCOMPARE(form->complete(), goesOn);
        QCOMPARE(flow->topPage()->routeName(),
                 goesOn ? KBMRequestFormKBMInfoRoute::name : KBMScanBlocProviderRoute::name);
        if (!goesOn) return;
        const KBMRequestEntity sent = argOf(flow->topPage());
        QCOMPARE(sent.lastname, std::optional<QString>(QStringLiteral("Петров")));
        // One series value fills both the document series and the licence series.
        QCOMPARE(sent.documentSeries, std::optional<QString>(QStringLiteral("7700")));
        QCOMPARE(sent.licenseSeries, std::optional<QString>(QStringLiteral("7700")));
        QCOMPARE(sent.licenseNumber, std::optional<QString>(QStringLiteral("123456")));
        // The document kind is fixed by the form, not typed by the user.
        QCOMPARE(sent.document, std::optional<QString>(QStringLiteral("kdDriveLicen")));
        // The earlier driver's series goes with the request only when that form was filled.
        QCOMPARE(sent.previousDocumentSeries.has_value(), fillPrevious);
    }

    // With the switch off the earlier driver's data go as null, but stay in the form.
    void switchOffSendsNulls() {
        StackRouter* flow = openFlow();
        KBMRequestFormDriver* form = driverOn(flow);
        // Fills all six required driver fields with one character each, enough for complete() to
        // pass.
        for (auto f : {KBMRequestFormDriver::Lastname, KBMRequestFormDriver::Firstname, KBMRequestFormDriver::Patronymic,
                       KBMRequestFormDriver::Birthdate, KBMRequestFormDriver::Series, KBMRequestFormDriver::Number})
            form->setField(f, QStringLiteral("1"));
        form->setPreviousDriver(true);
        form->setField(KBMRequestFormDriver::PreviousLastname, QStringLiteral("Сидоров"));
        form->setField(KBMRequestFormDriver::PreviousSeries, QStringLiteral("5500"));
        // Turning the switch off after typing the earlier driver's data is the case under test.
        form->setPreviousDriver(false);
        QVERIFY(form->complete());
        // The request that was passed on is serialised here, and each earlier-driver key must be
        // JSON null, not missing and not the typed value.
        const json::object body = argOf(flow->topPage()).toJson();
        for (const char* key : {"previous_firstname", "previous_lastname", "previous_patronymic", "previous_document_series",
                                "previous_license_series", "previous_license_number"})
            QVERIFY2(body.at(key).is_null(), key);
        // The form itself still holds the typed values, so turning the switch back on would show
        // them again.
        QCOMPARE(form->previousLastname(), QStringLiteral("Сидоров"));
        QCOMPARE(form->previousSeries(), QStringLiteral("5500"));
    }

    // A scan fills the driver's fields it recognised, never the earlier driver's; empty texts
    // keep what was typed.
    void scanFillsTheDriver() {
        StackRouter* flow = openFlow();
        KBMRequestFormDriver* form = driverOn(flow);
        auto* scanner = pageObject<ScanDocumentCubit>(flow->topPage(), "scanCubit");
        QVERIFY(scanner);
        form->setField(KBMRequestFormDriver::Firstname, QStringLiteral("Иван"));
        form->setPreviousDriver(true);
        form->setField(KBMRequestFormDriver::PreviousLastname, QStringLiteral("Прежний"));
        // The scanned licence has no first name. The test checks that an empty recognised text
        // does not overwrite the typed one.
        ScanDocumentEntity licence;
        licence.surname = QStringLiteral("Орлов");
        licence.patronymic = QStringLiteral("Иванович");
        licence.birthday = QStringLiteral("03.03.1991");
        licence.series = QStringLiteral("9912");
        licence.number = QStringLiteral("345678");
        // Emits the cubit's signal directly, standing in for a finished recognition.
        emit scanner->scanned(licence);
        QCOMPARE(form->lastname(), QStringLiteral("Орлов"));
        QCOMPARE(form->firstname(), QStringLiteral("Иван"));
        QCOMPARE(form->patronymic(), QStringLiteral("Иванович"));
        QCOMPARE(form->birthdate(), QStringLiteral("03.03.1991"));
        // As with typed input, the scanned series fills both series fields.
        QCOMPARE(form->kbm().documentSeries, std::optional<QString>(QStringLiteral("9912")));
        QCOMPARE(form->kbm().licenseSeries, std::optional<QString>(QStringLiteral("9912")));
        QCOMPARE(form->number(), QStringLiteral("345678"));
        QCOMPARE(form->previousLastname(), QStringLiteral("Прежний"));
        // The scan never touches the earlier driver's data. The typed previous last name stays,
        // and the previous licence series stays unset.
        QCOMPARE(form->kbm().previousLicenseSeries, std::nullopt);
    }

    // ---- coefficient step ----------------------------------------------------------------------------

    // "now" 15.01.2026 12:00: from 364 days back up to 60 days ahead; a text that is no date is
    // the field's message, before the range and without a banner.
    void recalculationDate_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("fieldError");
        // Matches the moment init() sets on m_clock, so d(n) lands exactly n days from the step's
        // today.
        const QDate today(2026, 1, 15);
        auto d = [&](int days) { return today.addDays(days).toString(QStringLiteral("dd.MM.yyyy")); };
        QTest::newRow("+60") << d(60) << "" << false;
        QTest::newRow("+61") << d(61) << "wrong_kbm_date.too_late" << false;
        QTest::newRow("-364") << d(-364) << "" << false;
        QTest::newRow("-365") << d(-365) << "wrong_kbm_date.too_early" << false;
        // The last three rows fail parsing, not the range check. They raise a field message, never
        // a banner.
        QTest::newRow("partial text") << "15.01.2" << "" << true;
        QTest::newRow("no such day") << "31.02.2026" << "" << true;
        QTest::newRow("empty") << "" << "" << true;
    }
    // Opens the coefficient step on a request that passes apart from its date. Any failure here
    // therefore comes from the date alone.
    void recalculationDate() {
        QFETCH(QString, date);
        QFETCH(QString, banner);
        QFETCH(bool, fieldError);
        StackRouter* flow = openFlow();
        KBMRequestEntity kbm = filledKbm();
        kbm.kbmDate = date;
        KBMRequestFormKBMInfo* form = kbmInfoOn(flow, kbm);
        QVERIFY(form);
        // A row passes only with neither a banner nor a field message.
        const bool passes = banner.isEmpty() && !fieldError;
        QCOMPARE(form->complete(), passes);
        QCOMPARE(bannerTitles(), banner.isEmpty() ? QStringList() : QStringList{translate(banner)});
        QCOMPARE(form->kbmDateError().isEmpty(), !fieldError);
        // A field message is only shown on a validated form, so a parsing failure must also mark
        // the form validated.
        if (fieldError) QVERIFY(form->validated());
        QCOMPARE(flow->topPage()->routeName(),
                 passes ? KBMRequestFormContactInfoRoute::name : KBMRequestFormKBMInfoRoute::name);
        // On success the contact step receives the date text unchanged.
        if (passes) QCOMPARE(argOf(flow->topPage()).kbmDate, std::optional<QString>(date));
    }

    // The date is checked before the fields: out of range is told while a coefficient is unchosen.
    void dateBeforeFields() {
        StackRouter* flow = openFlow();
        // The empty request has no coefficients chosen.
        KBMRequestFormKBMInfo* form = kbmInfoOn(flow);
        // A date 61 days ahead fails the range check before any coefficient is looked at. It
        // raises only the banner and leaves the form unvalidated, so no field message shows yet.
        form->setDate(m_clock.today().addDays(61).toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(!form->complete());
        QCOMPARE(bannerTitles(), QStringList{translate("wrong_kbm_date.too_late")});
        QVERIFY(!form->validated());
        // With today's date the range check passes. The fields are checked next, which validates
        // the form and reports the empty current coefficient.
        form->setDate(m_clock.today().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(!form->complete());
        QVERIFY(form->validated());
        QCOMPARE(form->errorOf(KBMRequestFormKBMInfo::CurrentKbm), QStringLiteral(" ") + translate("error_empty_field"));
        QCOMPARE(flow->topPage()->routeName(), KBMRequestFormKBMInfoRoute::name);
    }

    // A coefficient goes with two decimals; the same one may be chosen for both.
    void coefficientsChosen() {
        StackRouter* flow = openFlow();
        KBMRequestFormKBMInfo* form = kbmInfoOn(flow);
        // The picker offers fifteen coefficients, indices 0 to 14.
        QCOMPARE(form->options()->rowCount(), 15);
        // The sheet records which field it was opened for under the "field" property.
        ModalHandle* sheet = form->openOptions(KBMRequestFormKBMInfo::CurrentKbm);
        QVERIFY(sheet);
        QCOMPARE(sheet->properties().value(QStringLiteral("field")).toInt(), int(KBMRequestFormKBMInfo::CurrentKbm));
        // Index 9 is the coefficient written "1.00". Choosing it for both fields shows the step
        // does not require them to differ.
        form->choose(KBMRequestFormKBMInfo::CurrentKbm, 9);
        form->choose(KBMRequestFormKBMInfo::RealKbm, 9);
        QCOMPARE(form->kbmOld(), QStringLiteral("1.00"));
        QCOMPARE(form->kbmNew(), QStringLiteral("1.00"));
        // Index 15 is one past the last option. It changes nothing and raises no error.
        form->choose(KBMRequestFormKBMInfo::RealKbm, 15); // past the list: nothing
        QCOMPARE(form->kbmNew(), QStringLiteral("1.00"));
        // Setting a valid date is the last missing piece, after which complete() passes.
        form->setDate(m_clock.today().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(form->complete());
        const json::object body = argOf(flow->topPage()).toJson();
        // Both coefficients reach the request body as two-decimal strings.
        QCOMPARE(body.at("kbm_old").as_string(), "1.00");
        QCOMPARE(body.at("kbm_new").as_string(), "1.00");
    }

    // ---- contact step and success ----------------------------------------------------------------------

    // Only an accepted send opens the success page; a refused one is told and the form stays, and
    // the next try sends again.
    void sendOpensSuccessOnlyWhenAccepted() {
        StackRouter* flow = openFlow();
        KBMRequestFormContactInfo* form = contactOn(flow, filledKbm());
        QVERIFY(form);
        // Without an e-mail, submit() refuses before any network call and validates the form.
        QVERIFY(!form->submit()); // no e-mail
        QVERIFY(form->validated());
        form->setEmail(QStringLiteral("ivan@"));
        // An address with nothing after '@' is refused the same way, and neither refusal reaches
        // the server.
        QVERIFY(!form->submit());
        QCOMPARE(m_server->requestsTo(QStringLiteral("/api/v1/kbm/send")).size(), 0);

        // The next send is refused with status 422 and a message.
        m_server->on("POST", QStringLiteral("/api/v1/kbm/send"), TestBackend::json(QByteArray("{\"message\":\"Отклонено\"}"), 422));
        form->setEmail(QStringLiteral("ivan@example.ru"));
        // submit() returns true once a send has started, and sending() stays true until the reply
        // comes.
        QVERIFY(form->submit());
        QVERIFY(form->sending());
        // A second submit() while one is in flight is refused, so no duplicate send goes out.
        QVERIFY(!form->submit()); // one send at a time
        QTRY_VERIFY(!form->sending());
        // A refusal raises one banner and leaves the contact page on top with the e-mail kept.
        QCOMPARE(bannerTitles().size(), 1);
        QCOMPARE(flow->topPage()->routeName(), KBMRequestFormContactInfoRoute::name);
        QCOMPARE(form->email(), QStringLiteral("ivan@example.ru"));
        QCOMPARE(m_server->requestsTo(QStringLiteral("/api/v1/kbm/send")).size(), 1);

        // The server now accepts. The same form sends again without being reopened.
        m_server->on("POST", QStringLiteral("/api/v1/kbm/send"), TestBackend::json(QByteArray("{}")));
        QVERIFY(form->submit());
        QTRY_COMPARE(flow->topPage()->routeName(), KBMRequestSuccessRoute::name);
        const auto sends = m_server->requestsTo(QStringLiteral("/api/v1/kbm/send"));
        QCOMPARE(sends.size(), 2);
        // The accepted body carries the typed e-mail and the coefficients from filledKbm().
        const json::object body = sends.last().json().as_object();
        QCOMPARE(body.at("email").as_string(), "ivan@example.ru");
        QCOMPARE(body.at("kbm_old").as_string(), "1.00");
        // The success page is pushed above the contact page, and the history stays at the bottom.
        QCOMPARE(names(*flow), (QStringList{PreviousKBMRequestsListRoute::name, KBMRequestFormContactInfoRoute::name,
                                            KBMRequestSuccessRoute::name}));
    }

    // The success page's button: the flow back at its history, which loads again.
    void successBackToReloadedHistory() {
        StackRouter* flow = openFlow();
        // Keeps the history model of the bottom page. The same object must survive the pops and
        // show the reload.
        auto* history = pageObject<PreviousKBMRequestsListModel>(flow->topPage(), "model");
        QCOMPARE(history->cards().count(), 2);
        (void)flow->push(KBMScanBlocProviderRoute());
        (void)flow->push(KBMRequestSuccessRoute());
        // The list now answers one new row, so a reload can be told apart from the cached two
        // cards.
        m_server->on("POST", QStringLiteral("/api/v1/kbm/list"),
                     TestBackend::json(QByteArray("{\"row_data\":[[\"R-3\",null,\"Новая\",\"15.01.2026\",null,\"15.01.2026\",\"1.00\",\"0.46\",null]]}")));
        // Counts list requests before going back, so exactly one extra load can be checked.
        const int loads = int(m_server->requestsTo(QStringLiteral("/api/v1/kbm/list")).size());
        // Pops every page above the history and asks it to load again.
        KBMFlow().backToHistory(flow);
        QCOMPARE(names(*flow), QStringList{PreviousKBMRequestsListRoute::name});
        QTRY_COMPARE(history->cards().count(), 1);
        QCOMPARE(history->cards().at(0).requestNumber, QStringLiteral("R-3"));
        QCOMPARE(int(m_server->requestsTo(QStringLiteral("/api/v1/kbm/list")).size()), loads + 1);
    }

    // "out" closes the whole flow: the app is back at its root page.
    void outLeavesTheFlow() {
        StackRouter* flow = openFlow();
        (void)flow->push(KBMScanBlocProviderRoute());
        // Takes the router that owns the driver page, which is the flow's own stack, as the anchor
        // for the dialog and for leaving.
        RouterBase* page = flow->topPage()->router();
        ModalHandle* dialog = KBMFlow().showExitDialog(page);
        QVERIFY(dialog);
        // Showing the dialog does not navigate. The app stack still holds its root page and the
        // flow's wrapper.
        QCOMPARE(m_router->depth(), 2);
        // Leaving pops the wrapper from the app stack, so the flow's nested pages go with it.
        KBMFlow().leave(page);
        QCOMPARE(m_router->depth(), 1);
        QCOMPARE(m_router->topPage()->routeName(), RootRoute::name);
    }
};

// Generates main() for this test class, and the moc include supplies its meta-object code.
QTEST_MAIN(TestKbmForms)
#include "tst_kbm_forms.moc"
