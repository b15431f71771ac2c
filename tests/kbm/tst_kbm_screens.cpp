// The bonus-malus flow drawn offscreen through the app's route table against the loopback server:
// the history (cards, empty, a failed load and its retry), the details, the form steps with the
// coefficient sheet and the exit dialog, the success page; then one new request end to end: a
// scanned licence (recognition polled on virtual time), the coefficients and date, the e-mail, the
// send, the history loaded again with the new request, and its details. Any QML warning fails.

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/kbm/data/kbm_request_network_repository.h"
#include "features/kbm/presentation/kbm_history_models.h"
#include "features/kbm/presentation/kbm_request_forms.h"
#include "features/kbm/presentation/kbm_screens.h"
#include "features/scan_document/data/scan_document_network_repository.h"
#include "features/scan_document/data/scan_photo_store.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "features/scan_document/presentation/scan_document_scanner.h"
#include "libs/talker_service/talker_service.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/fake_camera.h"
#include "tests/support/loopback_client.h"
#include "tests/support/screen_test.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"
#include "features/kbm/kbm_routes.h"

#include <QBuffer>
#include <QSet>
#include <QDir>
#include <QImage>
#include <QScopeGuard>
#include <QStandardPaths>

using namespace screen_test;
using namespace screen_helpers;
using namespace std::chrono_literals;

namespace {
// Two rows whose statuses differ from kHistory's: the second has a status from the labelled set
// and no trailing blank.
const char* const kOneRequest =
    "{\"row_data\":[[\"R-1\",\"RSA-7\",\"Проверено\",\"01.02.2025\",\"03.02.2025\",\"01.01.2025\",\"1.00\",\"0.46\",\"0.50\",\"Петров И.\"],"
    "[\"R-2\",null,\"Отправлен запрос в РСА\",\"04.02.2025\",null,\"01.01.2025\",\"1.17\",\"1.00\",null]]}";
// The history after a send. The new request comes first with no RSA number, closing date or ninth
// column, followed by the older first row.
const char* const kWithNew =
    "{\"row_data\":[[\"R-9\",null,\"На рассмотрении\",\"15.01.2026\",null,\"15.01.2026\",\"1.00\",\"0.46\",null,\"Орлов О.\"],"
    "[\"R-1\",\"RSA-7\",\"Проверено\",\"01.02.2025\",\"03.02.2025\",\"01.01.2025\",\"1.00\",\"0.46\",\"0.50\",\"Петров И.\"]]}";
// Same tree as the model test's details. The value of the second row is the full name that
// partValue1 must show.
const char* const kDetails =
    "{\"Answer\":{\"Form\":{\"z\":{\"Caption\":\"Водитель\",\"n\":{\"Caption\":\"ФИО\",\"Value\":\"Орлов Олег Иванович\"}},"
    "\"a\":{\"Caption\":\"КБМ\",\"o\":{\"Caption\":\"Текущий\",\"Value\":\"1.00\"},\"r\":{\"Caption\":\"Верный\",\"Value\":\"0.46\"}}}}}";
// A finished recognition. series_number holds series and number in one text, and the form splits
// it into the series and number fields.
const char* const kLicence =
    "{\"task_id\":\"t-1\",\"status\":\"done\",\"result\":{\"surname\":\"Орлов\",\"name\":\"Олег\",\"patronymic\":\"Иванович\","
    "\"birthday\":\"03.03.1991\",\"series_number\":\"9912 345678\",\"sex\":\"МУЖ\"}}";

// Wraps a C string as a JSON answer, with status 200 unless told otherwise.
TestBackend::Answer jsonText(const char* text, int status = 200) { return TestBackend::json(QByteArray(text), status); }

// The one application sent, or an empty object; the fields it holds unlike the licence's driver,
// the coefficients and date chosen and the e-mail typed, in `wrong`.
json::object sentApplication(const TestBackend& server, QStringList& wrong) {
    const auto sent = server.requestsTo(QStringLiteral("/api/v1/kbm/send"));
    // Zero sends or more than one is itself reported as a mismatch, and the caller gets an empty
    // object.
    if (sent.size() != 1) {
        wrong << QStringLiteral("%1 applications sent").arg(sent.size());
        return {};
    }
    const json::object body = sent.first().json().as_object();
    static const std::pair<const char*, const char*> expected[] = {
        {"lastname", "Орлов"},  {"birthdate", "03.03.1991"}, {"document_series", "9912"},
        {"license_number", "345678"}, {"kbm_old", "1.00"}, {"kbm_new", "0.46"},
        {"kbm_date", "01.02.2026"}, {"email", "oleg@example.ru"}};
    // A missing key is reported with the serialised JSON null, and a wrong value with its
    // serialised form. The failure message shows what was actually sent.
    for (const auto& [key, value] : expected)
        if (!body.contains(key) || body.at(key) != json::value(value))
            wrong << QString::fromLatin1(key) + QLatin1Char('=') + QString::fromStdString(json::serialize(body.contains(key) ? body.at(key) : nullptr));
    return body;
}
} // namespace

// Drives the same flow as the model tests, but through a real QML window, taps, typing and
// accessibility. Each test opens its own window, and init() makes any QML warning fail the test.
class TestKbmScreens : public QObject {
    Q_OBJECT

    VirtualClock m_clock;
    // Overlay animations, such as sheets, dialogs and banners, run on this clock. The tests
    // advance it by a second after each open or close.
    VirtualClock m_overlayClock;
    // Fresh per test and reset in cleanup() only after the window, locator and client are gone.
    std::unique_ptr<TestBackend> m_server;
    std::unique_ptr<TalkerService> m_talker;
    std::unique_ptr<LoopbackClient> m_link;
    // Created by openApp() rather than init(), so tests can set up the backend before the first
    // history load.
    std::unique_ptr<RouterWindow> m_app;

    RouterWindow& app() { return *m_app; }
    QQuickWindow* window() { return m_app->window(); }

    // The flow's top page (the flow's pages below keep their items).
    QQuickItem* flowPage() {
        QQuickItem* view = m_app->current() ? findItem(m_app->current(), QStringLiteral("nestedRouterView")) : nullptr;
        return view ? view->property("currentItem").value<QQuickItem*>() : nullptr;
    }
    // A page counts as on top only when its objectName matches and it is visible and laid out with
    // non-zero width. This keeps a taps from landing on a page still coming in.
    bool flowOnTop(const QString& name) {
        return QTest::qWaitFor([&] {
            QQuickItem* page = flowPage();
            return page && page->objectName() == name && page->isVisible() && page->width() > 0;
        }, kLoadedWaitMs);
    }
    QQuickItem* flowItem(const QString& name) { return findItem(flowPage(), name); }
    // Polls until the named item exists, is visible and has width. On timeout it returns whatever
    // was last found, which may be null or hidden, so callers still check it.
    QQuickItem* waitFlowItem(const QString& name) {
        QQuickItem* item = nullptr;
        (void)QTest::qWaitFor([&] { return (item = flowItem(name)) && item->isVisible() && item->width() > 0; }, kLoadedWaitMs);
        return item;
    }
    // Reports false when the item never appears, or when the press itself recorded a test failure.
    bool pressFlow(const QString& name) {
        QQuickItem* item = waitFlowItem(name);
        if (!item) return false;
        app().press(item);
        return !QTest::currentTestFailed();
    }
    // Text fields keep their editor in a child named fieldInput. Typing and reading go through it.
    QQuickItem* inputOf(const QString& field) { return findItem(waitFlowItem(field), QStringLiteral("fieldInput")); }
    // Presses the input and waits for active focus before sending keys, so no keystroke is lost to
    // an unfocused window.
    bool typeFlow(const QString& field, const QString& text) {
        QQuickItem* input = inputOf(field);
        if (!input) return false;
        app().press(input);
        if (!QTest::qWaitFor([&] { return input->hasActiveFocus(); }, kLoadedWaitMs)) return false;
        typeText(window(), text);
        return true;
    }
    // A missing field reads as "<no field>", so a comparison fails with a readable value instead
    // of an empty string.
    QString fieldText(const QString& field) {
        QQuickItem* input = inputOf(field);
        return input ? input->property("text").toString() : QStringLiteral("<no field>");
    }
    // Unlike the model tests, the page objects are properties of the page's QML item.
    template <class T>
    T* pageObject(const char* name) {
        return flowPage() ? flowPage()->property(name).value<T*>() : nullptr;
    }
    int banners() { return OverlayService::instance().snackBars()->rowCount(); }

    // Opens a new window and pushes the flow wrapper. It succeeds only once the history screen is
    // laid out on top.
    bool openApp() {
        m_app = std::make_unique<RouterWindow>();
        if (!m_app->open()) return false;
        (void)m_app->router->push(KBMFlowWrapperRoute());
        return flowOnTop(QStringLiteral("PreviousKBMRequestsListScreen"));
    }

private slots:
    void initTestCase() {
        // Test mode moves the standard paths to test locations. The scanner's photo folder is then
        // emptied there, so no earlier run's files remain.
        QStandardPaths::setTestModeEnabled(true); // the scanner's photo folder
        QDir(ScanPhotoStore::defaultRoot()).removeRecursively();
        setUp();
        // Fixes the logical screen size, so layout and screenshots do not depend on the machine.
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        OverlayService::instance().setClock(&m_overlayClock);
        KBMScreens::setClock(&m_clock);
        // The scanner's polling waits on m_clock, and newRequestWithScanEndToEnd advances it to
        // trigger the poll.
        ScanDocumentScanner::setClock(&m_clock);
        // The camera takes a real picture: the page shows it before it goes for recognition.
        QVERIFY(!useFakeCameraWithPhoto().isEmpty());
    }
    // Clears every static hook installed in initTestCase, the camera factory included.
    void cleanupTestCase() {
        OverlayService::instance().setClock(nullptr);
        KBMScreens::setClock(nullptr);
        ScanDocumentScanner::setClock(nullptr);
        ScanDocumentScanner::setCameraFactory({});
    }
    void init() {
        // Turns QML warnings into failures for this test only, which is why it runs in init().
        failOnWarnings();
        m_server = std::make_unique<TestBackend>();
        m_talker = std::make_unique<TalkerService>();
        m_talker->setEchoToStderr(false);
        m_link = std::make_unique<LoopbackClient>(*m_server, *m_talker);
        m_server->on("POST", QStringLiteral("/api/v1/kbm/list"), jsonText(kOneRequest));
        m_server->setFallback(jsonText(kDetails));
        DioContainer* dio = m_link->dio.get();
        locator().reset();
        locator().registerFactory<KBMRequestRepository>(
            [dio]() -> std::shared_ptr<KBMRequestRepository> { return std::make_shared<KBMRequestNetworkRepository>(*dio); });
        // Unlike the model tests, recognition goes over the network repository, so the recognition
        // endpoints are served by m_server.
        locator().registerFactory<ScanDocumentRepository>(
            [dio]() -> std::shared_ptr<ScanDocumentRepository> { return std::make_shared<ScanDocumentNetworkRepository>(*dio); });
    }
    void cleanup() {
        OverlayService::instance().dismissAll();
        m_overlayClock.advance(30s);
        // Waits for the banners to slide out on the advanced overlay clock before the window
        // closes.
        QTRY_COMPARE_WITH_TIMEOUT(banners(), 0, kLoadedWaitMs);
        // The window is closed before it is reset, and the locator is reset after, so no page
        // lives on without its repositories.
        if (m_app) m_app->close();
        m_app.reset();
        locator().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_link.reset();
        m_server.reset();
    }

    // ---- history and details -------------------------------------------------------------------------

    void historyWithCards() {
        QVERIFY(openApp());
        // Waiting for the second card ensures both cards were built before the first one is
        // inspected.
        QVERIFY(waitFlowItem(QStringLiteral("requestCard1")));
        QQuickItem* first = flowItem(QStringLiteral("requestCard0"));
        QCOMPARE(findItem(first, QStringLiteral("statusText"))->property("text").toString(), QStringLiteral("Проверено"));
        QVERIFY(findItem(first, QStringLiteral("rsaRequestNumberText"))->isVisible());
        QVERIFY(findItem(first, QStringLiteral("closingDateText"))->isVisible());
        QQuickItem* second = flowItem(QStringLiteral("requestCard1"));
        QVERIFY(!findItem(second, QStringLiteral("rsaRequestNumberText"))->isVisible());
        QVERIFY(!findItem(second, QStringLiteral("closingDateText"))->isVisible());
        // The second row has no user, so the text is just the translated label and ": ".
        QCOMPARE(findItem(second, QStringLiteral("userText"))->property("text").toString(), translate("user") + QStringLiteral(": "));
        QVERIFY(!flowItem(QStringLiteral("EmptyKbmRequestListWidget"))->isVisible());
        app().screenshot(QStringLiteral("kbm_history"));

        // The back arrow leaves the flow.
        QVERIFY(pressFlow(QStringLiteral("backArrow")));
        // The back arrow on the history pops the flow wrapper, leaving only the root.
        QTRY_COMPARE(app().router->depth(), 1);
    }

    void historyEmptyThenFailedThenRetried() {
        m_server->on("POST", QStringLiteral("/api/v1/kbm/list"), jsonText("{\"row_data\":[]}"));
        QVERIFY(openApp());
        QVERIFY(waitFlowItem(QStringLiteral("emptyText")));
        QVERIFY(!flowItem(QStringLiteral("requestList"))->isVisible());
        app().screenshot(QStringLiteral("kbm_history_empty"));

        // The failure answer takes effect only on the next load. The flow is closed and reopened
        // to trigger one.
        m_server->on("POST", QStringLiteral("/api/v1/kbm/list"), jsonText("{\"message\":\"Сервис недоступен\"}", 503));
        (void)app().router->pop();
        QTRY_COMPARE(app().router->depth(), 1);
        (void)app().router->push(KBMFlowWrapperRoute());
        QVERIFY(flowOnTop(QStringLiteral("PreviousKBMRequestsListScreen")));
        QVERIFY(waitFlowItem(QStringLiteral("historyError")));
        QVERIFY(!flowItem(QStringLiteral("EmptyKbmRequestListWidget"))->isVisible());
        app().screenshot(QStringLiteral("kbm_history_error"));

        // The retry button loads again against the restored list answer.
        m_server->on("POST", QStringLiteral("/api/v1/kbm/list"), jsonText(kOneRequest));
        QVERIFY(pressFlow(QStringLiteral("retryButton")));
        QVERIFY(waitFlowItem(QStringLiteral("requestCard1")));
        QVERIFY(!flowItem(QStringLiteral("historyError"))->isVisible());
    }

    void detailsAndTheirRetry() {
        QVERIFY(openApp());
        // With "{}" as the fallback, the first details load fails and shows the error item.
        m_server->setFallback(jsonText("{}"));
        QVERIFY(pressFlow(QStringLiteral("requestCard0")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestDetailsScreen")));
        QVERIFY(waitFlowItem(QStringLiteral("detailsError")));
        m_server->setFallback(jsonText(kDetails));
        QVERIFY(pressFlow(QStringLiteral("retryButton")));
        QQuickItem* value = waitFlowItem(QStringLiteral("partValue1"));
        QVERIFY(value);
        QCOMPARE(value->property("text").toString(), QStringLiteral("Орлов Олег Иванович"));
        // Rows are numbered across chapters and values, so index 2 is the second chapter's
        // caption.
        QCOMPARE(flowItem(QStringLiteral("chapterCaption2"))->property("text").toString(), QStringLiteral("КБМ"));
        // The first card's number is plain, so it appears unescaped in the path.
        QCOMPARE(m_server->last().target, QByteArray("/api/v1/kbm/request-info/R-1"));
        app().screenshot(QStringLiteral("kbm_details"));
        QVERIFY(pressFlow(QStringLiteral("backArrow")));
        QVERIFY(flowOnTop(QStringLiteral("PreviousKBMRequestsListScreen")));
    }

    // ---- form steps ----------------------------------------------------------------------------------------

    // The driver step shows the earlier driver's form only with the switch on, and the fields'
    // messages once "complete" was pressed; "out" asks, then leaves the flow.
    void driverStepAndExit() {
        QVERIFY(openApp());
        QVERIFY(pressFlow(QStringLiteral("newRequestButton")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormDriverScreen")));
        // The earlier driver's form stays hidden until the switch is turned on.
        QVERIFY(!flowItem(QStringLiteral("previousDriverForm"))->isVisible());
        auto* form = pageObject<KBMRequestFormDriver>("form");
        QVERIFY(form);
        form->setPreviousDriver(true);
        QTRY_VERIFY(flowItem(QStringLiteral("previousDriverForm"))->isVisible());
        // Pressing complete on the empty form validates it. Every shown required field, the
        // earlier driver's included, then shows its message.
        QVERIFY(pressFlow(QStringLiteral("completeButton")));
        QQuickItem* lastname = flowItem(QStringLiteral("lastnameField"));
        QTRY_VERIFY(findItem(lastname, QStringLiteral("fieldError"))->isVisible());
        QVERIFY(findItem(flowItem(QStringLiteral("previousLastnameField")), QStringLiteral("fieldError"))->isVisible());
        QVERIFY(flowItem(QStringLiteral("scanItem"))->isVisible());
        app().screenshot(QStringLiteral("kbm_driver_step"));

        // "cancel" only closes the dialog.
        QVERIFY(pressFlow(QStringLiteral("outButton")));
        // Lets the dialog's entry animation finish on virtual time before looking for its buttons.
        m_overlayClock.advance(1s);
        QQuickItem* cancel = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (cancel = findItem(window()->contentItem(), QStringLiteral("dialogActioncancel"))) && cancel->isVisible(); }, kLoadedWaitMs));
        // Taps only once the button has stopped moving, so the tap hits its final position.
        QVERIFY(settled(cancel));
        tap(window(), cancel);
        m_overlayClock.advance(1s);
        QTRY_VERIFY_WITH_TIMEOUT(!findItem(window()->contentItem(), QStringLiteral("dialogActioncancel")), kLoadedWaitMs);
        // Cancelling keeps the app at root plus flow, and the driver page stays on top.
        QCOMPARE(app().router->depth(), 2);
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormDriverScreen")));

        QVERIFY(pressFlow(QStringLiteral("outButton")));
        m_overlayClock.advance(1s);
        QQuickItem* out = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (out = findItem(window()->contentItem(), QStringLiteral("dialogActionout"))) && out->isVisible(); }, kLoadedWaitMs));
        app().screenshot(QStringLiteral("kbm_exit_dialog"));
        QVERIFY(settled(out));
        tap(window(), out);
        m_overlayClock.advance(1s);
        // The out action pops the flow, leaving the app's root alone.
        QTRY_COMPARE(app().router->depth(), 1);
    }

    // Assistive technology finds the "driver data changed" switch as a check box by its name and
    // toggles it; every field of the step then has its own name, the earlier driver's included.
    void driverStepByAccessibleNames() {
        QVERIFY(openApp());
        QVERIFY(pressFlow(QStringLiteral("newRequestButton")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormDriverScreen")));
        auto* form = pageObject<KBMRequestFormDriver>("form");
        QVERIFY(form);
        const QString changed = translate(QStringLiteral("driver_data_was_changed"));
        // The switch is exposed as a checkable node found by its translated name. It starts
        // unchecked.
        QTRY_COMPARE(assistive::checked(window(), changed), std::optional<bool>(false));
        QVERIFY(assistive::press(window(), changed));
        QTRY_VERIFY(form->previousDriver());
        QTRY_COMPARE(assistive::checked(window(), changed), std::optional<bool>(true));

        QStringList fields;
        for (QAccessibleInterface* n : assistive::shownNodes(window()))
            if (n->role() == QAccessible::EditableText) fields << n->text(QAccessible::Name);
        // Putting the names into a set and comparing sizes proves that no two editable fields
        // share an accessible name.
        QCOMPARE(QSet<QString>(fields.begin(), fields.end()).size(), fields.size());
        // The earlier driver's fields are named with the translated section title and ": " before
        // the field name.
        const QString previous = translate(QStringLiteral("previous_driver_data")) + QStringLiteral(": ");
        QVERIFY2(fields.contains(previous + translate(QStringLiteral("lastname"))), qPrintable(fields.join(" | ")));
        QVERIFY(fields.contains(translate(QStringLiteral("lastname"))));
        // Typing by the prefixed name must reach only the earlier driver's last name, and the
        // driver's own field stays empty.
        QVERIFY(assistive::type(window(), previous + translate(QStringLiteral("lastname")), QStringLiteral("Sidorov")));
        QTRY_COMPARE(form->previousLastname(), QStringLiteral("Sidorov"));
        QCOMPARE(form->lastname(), QString());
    }

    // The coefficient step: the sheet of coefficients, the date's own message, and a date out of
    // range told in a banner while the user stays.
    void coefficientStep() {
        QVERIFY(openApp());
        KBMRequestEntity kbm = KBMRequestEntity::initial();
        (void)app().router->topPage()->nestedStack()->push(
            KBMRequestFormKBMInfoRoute({.kbm = std::make_shared<const KBMRequestEntity>(kbm)}));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormKBMInfoScreen")));
        QVERIFY(waitFlowItem(QStringLiteral("currentKbmField")));
        app().press(inputOf(QStringLiteral("currentKbmField")));
        m_overlayClock.advance(1s);
        QVERIFY(app().sheetSettled());
        QQuickItem* row = nullptr;
        // Row 9 of the sheet is the coefficient "1.00". The wait also requires the row to have
        // settled.
        QVERIFY(QTest::qWaitFor([&] { return (row = findItem(window()->contentItem(), QStringLiteral("kbmOption9"))) && settled(row); }, kLoadedWaitMs));
        app().screenshot(QStringLiteral("kbm_coefficient_sheet"));
        tap(window(), row);
        m_overlayClock.advance(1s);
        QTRY_VERIFY(!findItem(window()->contentItem(), QStringLiteral("kbmOption9")));
        QTRY_COMPARE(fieldText(QStringLiteral("currentKbmField")), QStringLiteral("1.00"));

        // Four digits are masked into a partial date. Once the form shows that a whole date is
        // missing, the field shows its message.
        QVERIFY(typeFlow(QStringLiteral("kbmDateField"), QStringLiteral("1501")));
        QCOMPARE(fieldText(QStringLiteral("kbmDateField")), QStringLiteral("15.01"));
        QTRY_VERIFY(findItem(flowItem(QStringLiteral("kbmDateField")), QStringLiteral("fieldError"))->isVisible());
        // The added digits complete the date, so the field message goes. The date is still too
        // late for m_clock's today, which only complete() reports, as a banner.
        QVERIFY(typeFlow(QStringLiteral("kbmDateField"), QStringLiteral("2027")));
        QCOMPARE(fieldText(QStringLiteral("kbmDateField")), QStringLiteral("15.01.2027"));
        QTRY_VERIFY(!findItem(flowItem(QStringLiteral("kbmDateField")), QStringLiteral("fieldError"))->isVisible());
        QVERIFY(pressFlow(QStringLiteral("completeButton")));
        QTRY_COMPARE(banners(), 1);
        auto* entry = qobject_cast<TopSnackBarEntry*>(OverlayService::instance().snackBars()->at(0));
        QCOMPARE(entry->title(), translate("wrong_kbm_date.too_late"));
        app().screenshot(QStringLiteral("kbm_coefficient_step"));
        // The refused date leaves the coefficient step on top.
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormKBMInfoScreen")));
    }

    // ---- one request end to end ------------------------------------------------------------------------------

    // A request made the way a screen reader (or autofill) makes it: every text written whole into
    // its field through the accessibility interface, the coefficient pickers opened and their rows
    // chosen by the press action; each step takes what its fields show, and the send carries it.
    void newRequestByAssistiveTechnology() {
        m_server->on("POST", QStringLiteral("/api/v1/kbm/send"), jsonText("{}"));
        QVERIFY(openApp());
        // Every press and text in this test goes through the accessibility tree by translated
        // name.
        QVERIFY(assistive::press(window(), translate("new_request")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormDriverScreen")));
        const QList<std::pair<const char*, QString>> driver = {
            {"lastname", QStringLiteral("Орлов")}, {"firstname", QStringLiteral("Олег")}, {"patronymic", QStringLiteral("Иванович")},
            {"date_of_birth", QStringLiteral("03031991")}, {"vu_series", QStringLiteral("9912")}, {"vu_number", QStringLiteral("345678")}};
        // Each text is written whole through the accessibility interface. The label names each
        // failure.
        for (const auto& [label, text] : driver) QVERIFY2(assistive::setText(window(), translate(label), text), label);
        // Eight digits written whole still come out with the field's dots.
        QCOMPARE(fieldText(QStringLiteral("birthdateField")), QStringLiteral("03.03.1991"));
        QVERIFY(assistive::press(window(), translate("complete")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormKBMInfoScreen")));

        // Each picker is opened by its label, and its row is pressed by the text it shows. The
        // test then waits until the option list has left the window.
        for (const auto& [picker, value] : QList<std::pair<const char*, QString>>{{"current_kbm", "1.00"}, {"real_kbm", "0.46"}}) {
            QVERIFY2(assistive::press(window(), translate(picker)), picker);
            m_overlayClock.advance(1s);
            QVERIFY(app().sheetSettled());
            QVERIFY(assistive::press(window(), value));
            m_overlayClock.advance(1s);
            QTRY_VERIFY(!findItem(window()->contentItem(), QStringLiteral("KBMOptionList")));
        }
        QTRY_COMPARE(fieldText(QStringLiteral("currentKbmField")), QStringLiteral("1.00"));
        QCOMPARE(fieldText(QStringLiteral("realKbmField")), QStringLiteral("0.46"));
        // The date is written as digits, and the masked value is what the send must carry.
        QVERIFY(assistive::setText(window(), translate("kbm_recalculation_date"), QStringLiteral("01022026")));
        QCOMPARE(fieldText(QStringLiteral("kbmDateField")), QStringLiteral("01.02.2026"));
        QVERIFY(assistive::press(window(), translate("complete")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormContactInfoScreen")));

        QVERIFY(assistive::setText(window(), translate("email"), QStringLiteral("oleg@example.ru")));
        QVERIFY(assistive::press(window(), translate("submit_an_application")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestSuccessScreen")));
        QStringList wrong;
        const json::object body = sentApplication(*m_server, wrong);
        QCOMPARE(wrong, QStringList());
        // The patronymic is checked separately because sentApplication's list does not include it.
        QCOMPARE(body.at("patronymic").as_string(), "Иванович");
    }

    void newRequestWithScanEndToEnd() {
        // Counts accepted sends, so the list handler can tell the reload after success from the
        // first load.
        int sends = 0;
        m_server->on("POST", QStringLiteral("/api/v1/kbm/send"), TestBackend::Handler([&](const TestBackend::Request&) {
            ++sends;
            return jsonText("{}");
        }));
        m_server->on("POST", QStringLiteral("/api/v1/kbm/list"), TestBackend::Handler([&](const TestBackend::Request&) {
            // Before any send the list answers kOneRequest. After one it answers kWithNew, with
            // the new request first.
            return jsonText(sends > 0 ? kWithNew : kOneRequest);
        }));
        // The upload returns a task id. Polling that task answers "recognising" first and the
        // finished licence second.
        m_server->on("POST", QStringLiteral("/api/v1/recognition"), jsonText("{\"task_id\":\"t-1\"}"));
        m_server->onSequence("GET", QStringLiteral("/api/v1/recognition/t-1"),
                             {jsonText("{\"task_id\":\"t-1\",\"status\":\"recognising\"}"), jsonText(kLicence)});
        QVERIFY(openApp());
        QVERIFY(waitFlowItem(QStringLiteral("requestCard1")));
        QVERIFY(pressFlow(QStringLiteral("newRequestButton")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormDriverScreen")));

        // The licence scanned: a shot, the recognition polled once after 3 s.
        QVERIFY(pressFlow(QStringLiteral("scanItem")));
        QVERIFY(flowOnTop(QStringLiteral("ScanDocumentCamera")));
        QObject* camera = flowPage()->property("model").value<QObject*>();
        QVERIFY(camera);
        // The fake camera must report itself ready before the shot button does anything.
        QTRY_VERIFY(camera->property("initialized").toBool());
        QVERIFY(pressFlow(QStringLiteral("shotButton")));
        // The shot counts as taken once the camera model holds a picture path.
        QTRY_VERIFY(!camera->property("picture").toString().isEmpty());
        QVERIFY(pressFlow(QStringLiteral("recognizeButton")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormDriverScreen")));
        auto* scanner = pageObject<ScanDocumentCubit>("scanCubit");
        QVERIFY(scanner);
        // Waits until something sleeps on m_clock, which here is the scanner's wait before its
        // next poll.
        QTRY_VERIFY(m_clock.sleepers() > 0);
        // Three seconds of virtual time wake the scanner. The second poll then receives the
        // finished licence.
        m_clock.advance(3s);
        QTRY_VERIFY(!scanner->isWaiting());
        QTRY_COMPARE(fieldText(QStringLiteral("lastnameField")), QStringLiteral("Орлов"));
        QCOMPARE(fieldText(QStringLiteral("firstnameField")), QStringLiteral("Олег"));
        QCOMPARE(fieldText(QStringLiteral("birthdateField")), QStringLiteral("03.03.1991"));
        QCOMPARE(fieldText(QStringLiteral("seriesField")), QStringLiteral("9912"));
        QCOMPARE(fieldText(QStringLiteral("numberField")), QStringLiteral("345678"));
        // The upload's first multipart part names the document kind.
        QCOMPARE(m_server->requestsTo(QStringLiteral("/api/v1/recognition")).first().multipart().first().body, QByteArray("vu"));
        QVERIFY(pressFlow(QStringLiteral("completeButton")));

        // The coefficients from the sheet and the date typed.
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormKBMInfoScreen")));
        // Row 9 gives "1.00" for the current coefficient and row 0 gives "0.46" for the real one,
        // the values sentApplication expects.
        for (const auto& [field, row] : QList<std::pair<QString, int>>{{"currentKbmField", 9}, {"realKbmField", 0}}) {
            app().press(inputOf(field));
            m_overlayClock.advance(1s);
            QVERIFY(app().sheetSettled());
            const QString rowName = QStringLiteral("kbmOption%1").arg(row);
            QQuickItem* option = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (option = findItem(window()->contentItem(), rowName)) && settled(option); }, kLoadedWaitMs));
            tap(window(), option);
            m_overlayClock.advance(1s);
            QTRY_VERIFY(!findItem(window()->contentItem(), rowName));
        }
        QTRY_COMPARE(fieldText(QStringLiteral("realKbmField")), QStringLiteral("0.46"));
        QVERIFY(typeFlow(QStringLiteral("kbmDateField"), QStringLiteral("01022026")));
        QVERIFY(pressFlow(QStringLiteral("completeButton")));

        // The e-mail and the send.
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestFormContactInfoScreen")));
        QVERIFY(typeFlow(QStringLiteral("emailField"), QStringLiteral("oleg@example.ru")));
        app().screenshot(QStringLiteral("kbm_contact_step"));
        QVERIFY(pressFlow(QStringLiteral("submitButton")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestSuccessScreen")));
        app().screenshot(QStringLiteral("kbm_success"));
        QStringList wrong;
        const json::object body = sentApplication(*m_server, wrong);
        QCOMPARE(wrong, QStringList());
        // The switch was never turned on, so the earlier driver's last name goes as null.
        QVERIFY(body.at("previous_lastname").is_null());

        // Back at the history, loaded again: the new request is listed and opens its details.
        QVERIFY(pressFlow(QStringLiteral("successButton")));
        QVERIFY(flowOnTop(QStringLiteral("PreviousKBMRequestsListScreen")));
        QCOMPARE(app().router->topPage()->nestedStack()->depth(), 1);
        auto* history = pageObject<PreviousKBMRequestsListModel>("model");
        QVERIFY(history);
        // The reload now answers kWithNew, so the first card becomes the new request.
        QTRY_COMPARE_WITH_TIMEOUT(history->cards().at(0).requestNumber, QStringLiteral("R-9"), kLoadedWaitMs);
        QCOMPARE(history->cards().count(), 2);
        QVERIFY(pressFlow(QStringLiteral("requestCard0")));
        QVERIFY(flowOnTop(QStringLiteral("KBMRequestDetailsScreen")));
        QVERIFY(waitFlowItem(QStringLiteral("partValue1")));
        // The new request's number is plain, so its details path carries it unescaped.
        QCOMPARE(m_server->last().target, QByteArray("/api/v1/kbm/request-info/R-9"));
        QCOMPARE(flowItem(QStringLiteral("partValue1"))->property("text").toString(), QStringLiteral("Орлов Олег Иванович"));
    }
};

// Generates main() for this test class, and the moc include supplies its meta-object code.
QTEST_MAIN(TestKbmScreens)
#include "tst_kbm_screens.moc"
