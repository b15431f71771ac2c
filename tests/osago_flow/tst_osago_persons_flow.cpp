// One purchase entered from scratch, drawn offscreen through the app's route table against the
// loopback back end: the buy sheet and the vehicle steps; the insured person from a scanned
// passport (the recognition polled on the virtual clock) with a picked address, not the owner;
// the owner from a scanned foreign passport with a citizenship and an address; three drivers
// (typed, copied from the insured person, from a scanned licence); the policy period; then the
// calculation: every person registered with the data entered, two calculations, polling until
// the premium, and the price on the timeline. Any QML warning fails the test; so does personal
// data in any log line, the debug HTTP log's included.

#include "features/osago/osago_module.h"
#include "foundation/data/network/talker_http_logger.h"
#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/auth/data/auth_network_repository.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/osago/domain/osago_vehicle_information_cubit.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/osago/presentation/osago_flow_screens.h"
#include "features/osago/presentation/osago_insured_form.h"
#include "features/scan_document/data/scan_document_network_repository.h"
#include "features/scan_document/data/scan_photo_store.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "features/scan_document/presentation/scan_document_scanner.h"
#include "flow_fixture.h"
#include "libs/uikit/screen_adaptation.h"
#include "screen_helpers.h"
#include "tests/support/fake_camera.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/log_capture.h"
#include "tests/support/screen_test.h"
#include "tests/support/wait_for_task.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QScopeGuard>
#include <QStandardPaths>

using namespace flow_fixture;
using namespace screen_test;
using namespace screen_helpers;
using namespace std::chrono_literals;

namespace {
// Two categories; the screen sorts by name, and Грузовой comes before Легковой, so the passenger
// category is the second tile, listTile1.
const char* const kCategories = "{\"data\":[{\"id\":640189240,\"name\":\"Легковой\"},{\"id\":640183000,\"name\":\"Грузовой\"}]}";
// One make and one model, so listTile0 on each of their screens is the only choice.
const char* const kMakes = "{\"data\":[{\"id\":640100001,\"type_id\":640189240,\"name\":\"Kaiyi\"}]}";
const char* const kModels = "{\"data\":[{\"id\":640110001,\"type_id\":640100001,\"name\":\"X3\"}]}";
// Three countries with OKCM codes; the owner's citizenship search for "zam" leaves Zambia alone,
// and its 894 must reach the owner's registration as country_okcm.
const char* const kCountries = "{\"data\":[{\"id\":1,\"short_name\":\"Россия\",\"code_okcm\":643},"
                               "{\"id\":2,\"short_name\":\"Беларусь\",\"code_okcm\":112},"
                               "{\"id\":3,\"short_name\":\"Zambia\",\"code_okcm\":894}]}";
// A house: FIAS level 8 and a KLADR code of 17 digits (beyond what a double holds exactly).
const char* const kHints = "{\"suggestions\":[{\"value\":\"г Москва, ул Тверская, д 7\",\"data\":{\"country\":\"Россия\","
                           "\"fias_level\":\"8\",\"kladr_id\":\"77000000000017234\",\"fias_id\":\"f-7\","
                           "\"street_with_type\":\"ул Тверская\"}}]}";
// %1 takes the task id; each task answers with this once before its result, which makes the
// scanner wait for exactly one poll.
const char* const kRecognising = "{\"task_id\":\"%1\",\"status\":\"recognising\"}";
// Series and number come as one spaced field, which the form splits into four and six digits; the
// department code's dash is dropped in the registration.
const char* const kPassport =
    "{\"task_id\":\"t-1\",\"status\":\"done\",\"result\":{\"surname\":\"Сидоров\",\"name\":\"Пётр\",\"patronymic\":\"Ильич\","
    "\"birthday\":\"03.04.1985\",\"series_number\":\"4509 123456\",\"ufms\":\"ОВД Тверской\",\"ufms_code\":\"770-001\","
    "\"issue_date\":\"10.05.2005\",\"place\":\"г Тула\",\"sex\":\"МУЖ\"}}";
// The foreign passport gives its issue date under get_date, and its number part has seven digits.
const char* const kForeignPassport =
    "{\"task_id\":\"t-2\",\"status\":\"done\",\"result\":{\"surname\":\"Петрова\",\"name\":\"Анна\",\"patronymic\":\"Викторовна\","
    "\"birthday\":\"05.06.1986\",\"series_number\":\"AB12 3456789\",\"ufms\":\"Embassy\",\"get_date\":\"01.02.2020\","
    "\"sex\":\"ЖЕН\"}}";
// The licence's first-rights date reaches the third driver's registration as experience.
const char* const kLicence =
    "{\"task_id\":\"t-3\",\"status\":\"done\",\"result\":{\"surname\":\"Орлов\",\"name\":\"Олег\",\"patronymic\":\"Иванович\","
    "\"birthday\":\"03.03.1991\",\"series_number\":\"9912 345678\",\"date_of_issue_of_the_first_rights\":\"01.01.2012\","
    "\"issue_date\":\"02.02.2022\",\"sex\":\"МУЖ\"}}";

// A JSON reply from bytes built at run time; jsonText serves the fixed texts.
TestBackend::Answer answer(const QByteArray& text) { return TestBackend::json(text); }

// Any non-string JSON value yields an empty string, so a field sent as a number fails a text
// comparison instead of throwing.
QString text(const boost::json::value& v) {
    return v.is_string() ? QString::fromStdString(std::string(v.get_string())) : QString();
}
} // namespace

class TestOSAGOPersonsFlow : public QObject {
    Q_OBJECT
    VirtualClock m_overlayClock;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true); // the scanner's photo folder
        QVERIFY(QDir(ScanPhotoStore::defaultRoot()).removeRecursively()); // what an aborted run left
        setUp();
        // A phone-sized screen, so steps such as scrolling the gender chips into view happen as on
        // a device.
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        // Overlays run on the test's virtual clock, which only moves when the test advances it.
        OverlayService::instance().setClock(&m_overlayClock);
    }
    // Each test starts collecting QML warnings here; the flow checks them before it ends.
    void init() { failOnWarnings(); }

    void purchaseEnteredFromScratch() {
        // Created before the back end, so it is destroyed after it and still holds every line when
        // the leaks are counted.
        LogCapture logs;
        Backend b;
        logs.watch(b.talker);
        // The debug HTTP log is on: what it writes of the persons' data is checked below too.
        b.dio->addInterceptor(std::make_shared<TalkerHttpLogger>(b.talker));
        b.server.on("GET", "/api/v1/productOsago/auto/type", jsonText(kCategories));
        b.server.on("GET", "/api/v1/productOsago/auto/marka", jsonText(kMakes));
        b.server.on("GET", "/api/v1/productOsago/auto/model", jsonText(kModels));
        b.server.on("GET", "/api/v1/countries", jsonText(kCountries));
        b.server.on("POST", "/api/v1/hints", jsonText(kHints));
        // The three scans post to one path and get t-1, t-2 and t-3 in turn, which ties each scan
        // to its own result below.
        b.server.onSequence("POST", "/api/v1/recognition",
                            {jsonText("{\"task_id\":\"t-1\"}"), jsonText("{\"task_id\":\"t-2\"}"), jsonText("{\"task_id\":\"t-3\"}")});
        // Each task answers recognising first and its result second, so every scan costs two GETs;
        // this is checked for all three tasks.
        const QList<std::pair<QString, const char*>> tasks{{"t-1", kPassport}, {"t-2", kForeignPassport}, {"t-3", kLicence}};
        for (const auto& [task, done] : tasks)
            b.server.onSequence("GET", QStringLiteral("/api/v1/recognition/") + task,
                                {answer(QString::fromLatin1(kRecognising).arg(task).toUtf8()), answer(QByteArray(done))});
        // Each registration gets the next id from 501 in the order sent: insured 501, owner 502,
        // drivers 503 to 505, which the calculation must quote back.
        int subjects = 0;
        b.server.on("POST", "/api/v1/ais/subjEdit", TestBackend::Handler([&](const TestBackend::Request&) {
            return answer(QStringLiteral("{\"data\":{\"Answer\":{\"Subject\":{\"SubjectId\":\"%1\"}}}}").arg(++subjects + 500).toUtf8());
        }));
        // Two replies with only a contract, then one with the premium: the first two calculations
        // go out at once, the poll 5 s later gets the price, and the price shown is OsagoPrem, not
        // PremiumSum.
        b.server.onSequence("POST", "/api/v1/ais/vadEdode/agrCalc",
                            {jsonText(R"({"data":{"Answer":{"Contract":{"ContractId":"K-9"}}}})"),
                             jsonText(R"({"data":{"Answer":{"Contract":{"ContractId":"K-9"}}}})"),
                             jsonText(R"({"data":{"Answer":{"Contract":{"ContractId":"K-9"},"Calc":{"PremiumSum":"9100","OsagoPrem":"9050.5"}}}})")});

        // The app's holders; nobody is logged in.
        OSAGOFlowScreens::setClock(&b.clock);
        // Recognition polling runs on the back end's virtual clock, so the test steps past its
        // 3-second wait by hand.
        ScanDocumentScanner::setClock(&b.clock);
        // The camera takes a real picture: the page shows it before it goes for recognition.
        const QByteArray photo = useFakeCameraWithPhoto();
        QVERIFY(!photo.isEmpty());
        // One in-memory secure storage shared by drafts, vehicle and auth holders; the restart at
        // the end reads the draft back from it.
        auto storage = std::make_shared<InMemorySecureStorage>();
        auto drafts = std::make_shared<OSAGODraftCubit>(b.repository, *storage, b.talker, b.clock);
        // The locator is cleared before registering, so nothing from an earlier test can be
        // resolved.
        locator().reset();
        locator().registerSingleton<IAppSecureStorage>(storage);
        locator().registerSingleton<OSAGODraftCubit>(drafts);
        installOSAGOHelpers();
        locator().registerSingleton<OSAGOVehicleInformationCubit>(
            std::make_shared<OSAGOVehicleInformationCubit>(*storage, b.talker));
        std::shared_ptr<OSAGORepository> repository = b.repository;
        locator().registerFactory<OSAGORepository>([repository] { return repository; });
        DioContainer* dio = b.dio.get();
        // Each resolve builds a new scanning repository on the same HTTP container, so uploads
        // also reach the loopback server and the HTTP log.
        locator().registerFactory<ScanDocumentRepository>([dio]() -> std::shared_ptr<ScanDocumentRepository> {
            return std::make_shared<ScanDocumentNetworkRepository>(*dio);
        });
        auto auth = std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(b.dio->client()));
        // Nobody logs in; the check near the end requires that no request carried an Authorization
        // header.
        locator().registerSingleton<AuthGlobalCubit>(
            std::make_shared<AuthGlobalCubit>(auth, nullptr, *b.dio, *storage, b.talker));
        // Also when a check fails half-way: the app-wide state lets go of this back end before it goes.
        auto reset = qScopeGuard([] {
            OSAGOBuyModal::instance().closeBuySheets();
            OverlayService::instance().dismissAll();
            locator().reset();
            OSAGOFlowScreens::setClock(nullptr);
            ScanDocumentScanner::setClock(nullptr);
            ScanDocumentScanner::setCameraFactory({});
        });
        // Declared after the guard, so the window is destroyed first and the guard then resets the
        // app-wide state.
        RouterWindow app;
        QVERIFY(app.open());
        QQuickWindow* window = app.window();
        // Re-reads the current draft on each call, so later checks see the latest saved state.
        auto draft = [&] { return drafts->getCurrentDraftItem(); };
        // The camera page over the fake camera: a shot sent for recognition, "recognising" once,
        // then the document after the 3-second poll.
        auto scan = [&](const QString& screenName) {
            app.press(QStringLiteral("scanItem"));
            QVERIFY(app.onTop(QStringLiteral("ScanDocumentCamera")));
            QObject* model = app.current()->property("model").value<QObject*>();
            QVERIFY(model);
            // The camera model initialises asynchronously; QTRY spins the event loop until it
            // reports ready.
            QTRY_VERIFY(model->property("initialized").toBool());
            app.press(findItem(app.current(), QStringLiteral("shotButton")));
            // picture fills once the shot is shown on the page, before anything is uploaded.
            QTRY_VERIFY(!model->property("picture").toString().isEmpty());
            app.press(QStringLiteral("recognizeButton"));
            QVERIFY(app.onTop(screenName));
            auto* scanner = app.current()->property("scanCubit").value<ScanDocumentCubit*>();
            QVERIFY(scanner);
            // After the first recognising answer the scanner sleeps on the virtual clock; the
            // waiting flag confirms the result has not arrived yet.
            QTRY_VERIFY(b.clock.sleepers() > 0);
            QVERIFY(scanner->isWaiting());
            // Three seconds wake the poll, whose second GET returns the document.
            b.clock.advance(3s);
            QTRY_VERIFY(!scanner->isWaiting());
            // The picture went up: no copy of the document stays on the device.
            QCOMPARE(QDir(ScanPhotoStore::defaultRoot()).entryList(QDir::Files), QStringList());
        };

        // The buy sheet starts a draft; the vehicle steps as a customer passes them.
        OSAGOBuyModal::instance().show(window->contentItem(), app.router.get());
        QVERIFY(app.sheetSettled());
        app.press(findItem(window->contentItem(), QStringLiteral("osagoBuyButton")));
        // Pressing buy creates exactly one draft.
        QTRY_COMPARE(drafts->state().draftCount(), 1);
        m_overlayClock.advance(1s);
        QVERIFY(app.onTop(QStringLiteral("OSAGOVehicleCategoryScreen")));
        app.press(QStringLiteral("listTile1")); // Легковой (the list is sorted by name)
        QVERIFY(app.onTop(QStringLiteral("OSAGOCarModelScreen")));
        app.press(QStringLiteral("listTile0"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOAutomobileModelScreen")));
        app.press(QStringLiteral("listTile0"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOYearOfIssueScreen")));
        app.press(QStringLiteral("listTile6"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOVehiclePropertiesScreen")));
        // 150 horsepower; the calculation must send power_hp as the number 150.
        app.type(QStringLiteral("valueField"), QStringLiteral("150"));
        app.press(QStringLiteral("furtherButton"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOPurposeUsingVehicleScreen")));
        // The purpose screen has a sleeper on the back end clock; the test waits for it and moves
        // one second before choosing.
        QTRY_VERIFY(b.clock.sleepers() > 0);
        b.clock.advance(1s);
        app.press(QStringLiteral("listTile0"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOVehicleInformationScreen")));
        app.type(QStringLiteral("seriesField"), QStringLiteral("77ab"));
        app.type(QStringLiteral("numberField"), QStringLiteral("123456"));
        app.type(QStringLiteral("dateField"), QStringLiteral("10102020"));
        app.type(QStringLiteral("vinField"), QStringLiteral("xta21000000000001"));
        app.type(QStringLiteral("stateRoomField"), QStringLiteral("a123bc77"));
        app.pick(QStringLiteral("countryField"), 0, m_overlayClock);
        app.press(QStringLiteral("saveButton"));

        // The insured person: a scanned passport, the address picked, phone and e-mail typed.
        QVERIFY(app.onTop(QStringLiteral("OSAGOInsuredScreen")));
        // The form object is kept to read the gender and the insured switch, which have no text
        // field to check.
        auto* insuredForm = app.current()->property("form").value<OSAGOInsuredForm*>();
        QVERIFY(insuredForm);
        scan(QStringLiteral("OSAGOInsuredScreen"));
        // QTRY because the fields fill only when the recognition result comes back to this screen.
        QTRY_COMPARE(app.fieldText(QStringLiteral("lastnameField")), QStringLiteral("Сидоров"));
        QCOMPARE(app.fieldText(QStringLiteral("seriesField")), QStringLiteral("4509"));
        QCOMPARE(app.fieldText(QStringLiteral("numberField")), QStringLiteral("123456"));
        QCOMPARE(app.fieldText(QStringLiteral("departmentField")), QStringLiteral("770-001"));
        // Index 0 is the gender for the male passport.
        QCOMPARE(insuredForm->activeGender(), 0);
        // Two GETs for t-1: recognising, then the document after the one poll.
        QCOMPARE(b.server.requestsTo("/api/v1/recognition/t-1").size(), 2);
        // The upload is multipart: the first part names the document kind, passp for a passport,
        // and the last is exactly the bytes the camera took.
        const auto upload = b.server.requestsTo("/api/v1/recognition").first().multipart();
        QCOMPARE(upload.first().body, QByteArray("passp"));
        QCOMPARE(upload.last().body, photo);

        app.press(QStringLiteral("addressField"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOAddressScreen")));
        // The address screen fetches hints; the single suggestion shows as listTile0 and saving
        // takes it.
        QTRY_VERIFY(app.item(QStringLiteral("listTile0")));
        app.press(QStringLiteral("saveButton"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOInsuredScreen")));
        QTRY_COMPARE(app.fieldText(QStringLiteral("addressField")), QStringLiteral("г Москва, ул Тверская, д 7"));
        app.type(QStringLiteral("phoneField"), QStringLiteral("9001234567"));
        // Ten digits typed show with the +7 prefix and mask, while the registration sends them as
        // eleven plain digits.
        QCOMPARE(app.fieldText(QStringLiteral("phoneField")), QStringLiteral("+7 (900) 123-4567"));
        app.type(QStringLiteral("emailField"), QStringLiteral("petr@example.ru"));
        QVERIFY(!insuredForm->isInsured()); // the switch stays off: the owner is somebody else
        QCOMPARE(app.item(QStringLiteral("saveButton"))->property("text").toString(), translate("further"));
        app.press(QStringLiteral("saveButton"));

        // The owner: the foreign passport chosen, scanned, the citizenship and the address picked.
        QVERIFY(app.onTop(QStringLiteral("OSAGOOwnerScreen")));
        // Index 1 of the kinds is the foreign passport, as the field text check confirms.
        app.pick(QStringLiteral("kindField"), 1, m_overlayClock);
        QTRY_COMPARE(app.fieldText(QStringLiteral("kindField")), translate("foreign_passport"));
        // The second scan uses task t-2.
        scan(QStringLiteral("OSAGOOwnerScreen"));
        QTRY_COMPARE(app.fieldText(QStringLiteral("lastnameField")), QStringLiteral("Петрова"));
        QCOMPARE(app.fieldText(QStringLiteral("seriesField")), QStringLiteral("AB12"));
        QCOMPARE(app.fieldText(QStringLiteral("numberField")), QStringLiteral("3456789"));
        QCOMPARE(app.fieldText(QStringLiteral("dateIssuedField")), QStringLiteral("01.02.2020"));
        app.press(QStringLiteral("citizenshipField"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOCitizenshipScreen")));
        QTRY_VERIFY(app.item(QStringLiteral("listTile2")));
        // The search narrows the three countries to one, so listTile1 disappears and listTile0 is
        // Zambia.
        app.type(QStringLiteral("searchField"), QStringLiteral("zam"));
        QTRY_VERIFY(!app.item(QStringLiteral("listTile1")));
        app.press(QStringLiteral("listTile0"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOOwnerScreen")));
        QTRY_COMPARE(app.fieldText(QStringLiteral("citizenshipField")), QStringLiteral("Zambia"));
        app.press(QStringLiteral("addressField"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOAddressScreen")));
        QTRY_VERIFY(app.item(QStringLiteral("listTile0")));
        app.press(QStringLiteral("saveButton"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOOwnerScreen")));
        QTRY_COMPARE(app.fieldText(QStringLiteral("addressField")), QStringLiteral("г Москва, ул Тверская, д 7"));
        app.press(QStringLiteral("saveButton"));

        // The drivers: one typed, one copied from the insured person, one from a scanned licence.
        QVERIFY(app.onTop(QStringLiteral("OSAGODriversScreen")));
        // Each driver's licence country is the first entry, Russia; the registrations are then
        // checked for the Russian licence fields.
        auto licence = [&] {
            app.pick(QStringLiteral("countryField"), 0, m_overlayClock);
            QTRY_COMPARE(app.fieldText(QStringLiteral("countryField")), translate("russia"));
        };
        auto typedLicence = [&](const QString& series, const QString& number) {
            licence();
            app.type(QStringLiteral("seriesField"), series);
            app.type(QStringLiteral("numberField"), number);
            app.type(QStringLiteral("firstIssuedField"), QStringLiteral("01012010"));
            app.type(QStringLiteral("currentIssuedField"), QStringLiteral("02022020"));
        };
        // The heading numbers drivers from 1 in the order they are added.
        auto addDriver = [&](const QString& heading) {
            app.press(findItem(app.item(QStringLiteral("addDriver")), QStringLiteral("addDriverArea")));
            QVERIFY(app.onTop(QStringLiteral("OSAGODriverDetailScreen")));
            QCOMPARE(app.item(QStringLiteral("driverHeading"))->property("text").toString(), heading);
        };
        addDriver(QStringLiteral("ВОДИТЕЛЬ 1"));
        app.type(QStringLiteral("lastnameField"), QStringLiteral("Smith"));
        app.type(QStringLiteral("nameField"), QStringLiteral("John"));
        app.type(QStringLiteral("patronymicField"), QStringLiteral("Paul"));
        app.type(QStringLiteral("birthdateField"), QStringLiteral("07081980"));
        typedLicence(QStringLiteral("1111"), QStringLiteral("222222"));
        scrollIntoView(app.item(QStringLiteral("genderChips")));
        // Gender chip 0 is pressed through its text after scrolling the chips into view on the
        // small screen.
        app.press(findItem(app.item(QStringLiteral("genderChip0")), QStringLiteral("chipText")));
        app.press(QStringLiteral("saveButton"));

        QVERIFY(app.onTop(QStringLiteral("OSAGODriversScreen")));
        addDriver(QStringLiteral("ВОДИТЕЛЬ 2"));
        app.pick(QStringLiteral("sourceField"), 1, m_overlayClock); // the insured person
        QTRY_COMPARE(app.fieldText(QStringLiteral("lastnameField")), QStringLiteral("Сидоров"));
        // A driver copied from the insured person keeps the name locked.
        QVERIFY(!app.item(QStringLiteral("lastnameField"))->isEnabled());
        typedLicence(QStringLiteral("3333"), QStringLiteral("444444"));
        app.press(QStringLiteral("saveButton"));

        QVERIFY(app.onTop(QStringLiteral("OSAGODriversScreen")));
        addDriver(QStringLiteral("ВОДИТЕЛЬ 3"));
        licence();
        // The third scan, task t-3, runs from the driver screen.
        scan(QStringLiteral("OSAGODriverDetailScreen"));
        QTRY_COMPARE(app.fieldText(QStringLiteral("lastnameField")), QStringLiteral("Орлов"));
        QCOMPARE(app.fieldText(QStringLiteral("seriesField")), QStringLiteral("9912"));
        QCOMPARE(app.fieldText(QStringLiteral("currentIssuedField")), QStringLiteral("02.02.2022"));
        // The licence upload names its kind vu in the first part.
        QCOMPARE(b.server.requestsTo("/api/v1/recognition").last().multipart().first().body, QByteArray("vu"));
        app.press(QStringLiteral("saveButton"));

        QVERIFY(app.onTop(QStringLiteral("OSAGODriversScreen")));
        // All three cards must be on screen before the list is saved.
        QTRY_COMPARE(findItems(app.item(QStringLiteral("driverCards")), QStringLiteral("driverHeading")).size(), 3);
        app.press(QStringLiteral("saveButton"));

        // The policy period: one year from five days ahead; the timeline opens.
        QVERIFY(app.onTop(QStringLiteral("OSAGOPolicyParametersScreen")));
        app.pick(QStringLiteral("periodField"), 0, m_overlayClock);
        // The start is typed as eight digits and stored dotted; the calculation's end date falls
        // one day short of a year later.
        app.type(QStringLiteral("startField"), QStringLiteral("20012026"));
        app.press(QStringLiteral("saveButton"));
        QVERIFY(app.onTop(QStringLiteral("OSAGOTimelineScreen")));
        QCOMPARE(draft().osagoPolicyParametersEntity->insurancePeriodStartDate, std::optional(QStringLiteral("20.01.2026")));

        // Calculate: the five persons registered, two calculations at once, then one every 5 s.
        QTRY_COMPARE(app.item(QStringLiteral("timelineButton"))->property("text").toString(), translate("calculate_the_cost"));
        app.press(QStringLiteral("timelineButton"));
        // Two calculations go out without waiting on the clock.
        QTRY_COMPARE(b.server.requestsTo("/api/v1/ais/vadEdode/agrCalc").size(), 2);
        QVERIFY(drafts->state().isWaiting());
        // The third waits for a sleeper on the clock and goes out after 5 s.
        QTRY_VERIFY(b.clock.sleepers() > 0);
        b.clock.advance(5s);
        QTRY_COMPARE(b.server.requestsTo("/api/v1/ais/vadEdode/agrCalc").size(), 3);
        QTRY_VERIFY(!drafts->state().isWaiting());
        // The price shown is OsagoPrem exactly as sent, with its fraction.
        QTRY_COMPARE(findItem(app.item(QStringLiteral("bottomButton")), QStringLiteral("priceSum"))->property("text").toString(),
                     QStringLiteral("9050.5"));

        // Five registrations in order: insured, owner, then the three drivers.
        const auto persons = b.server.requestsTo("/api/v1/ais/subjEdit");
        QCOMPARE(persons.size(), 5);
        const boost::json::value insured = persons[0].json();
        QCOMPARE(text(insured.at("resident")), QStringLiteral("Y"));
        QCOMPARE(text(insured.at("doc_type")), QStringLiteral("kdPassportRF"));
        QCOMPARE(text(insured.at("sex")), QStringLiteral("М"));
        QCOMPARE(text(insured.at("doc_date")), QStringLiteral("10.05.2005"));
        QCOMPARE(text(insured.at("address_birth")), QStringLiteral("г Тула"));
        QCOMPARE(text(insured.at("email")), QStringLiteral("petr@example.ru"));
        QCOMPARE(text(insured.at("full_name")), QStringLiteral("Сидоров Пётр Ильич"));
        QCOMPARE(text(insured.at("doc_series")), QStringLiteral("4509"));
        // The dash in the department code is removed.
        QCOMPARE(text(insured.at("doc_issued_code")), QStringLiteral("770001"));
        QCOMPARE(text(insured.at("phone")), QStringLiteral("79001234567"));
        // The KLADR code has 17 digits, beyond the 2^53 a double holds exactly, so it must arrive
        // as a 64-bit integer; a trip through double would alter its last digits.
        QCOMPARE(insured.at("address_kladr"), boost::json::value(std::int64_t(77000000000017234LL)));
        QCOMPARE(text(insured.at("address_fias")), QStringLiteral("f-7"));
        QCOMPARE(text(insured.at("address_street")), QStringLiteral("ул Тверская"));
        // A resident gets no country code; the owner below does.
        QVERIFY(!insured.as_object().contains("country_okcm"));
        const boost::json::value owner = persons[1].json();
        QCOMPARE(text(owner.at("resident")), QStringLiteral("N"));
        QCOMPARE(text(owner.at("doc_type")), QStringLiteral("kdPassportINO"));
        QCOMPARE(text(owner.at("sex")), QStringLiteral("Ж"));
        QCOMPARE(text(owner.at("full_name")), QStringLiteral("Петрова Анна Викторовна"));
        QCOMPARE(owner.at("country_okcm"), boost::json::value(std::int64_t(894)));
        QCOMPARE(owner.at("address_kladr"), boost::json::value(std::int64_t(77000000000017234LL)));
        QCOMPARE(text(owner.at("doc_number")), QStringLiteral("3456789"));
        // A foreign passport sends no department code.
        QVERIFY(!owner.as_object().contains("doc_issued_code"));
        const QStringList driverNames{QStringLiteral("Smith John Paul"), QStringLiteral("Сидоров Пётр Ильич"),
                                      QStringLiteral("Орлов Олег Иванович")};
        const QStringList driverSeries{QStringLiteral("1111"), QStringLiteral("3333"), QStringLiteral("9912")};
        // Drivers are the registrations after insured and owner, in the order added, each with a
        // Russian licence.
        for (int i = 0; i < 3; ++i) {
            const boost::json::value d = persons[2 + i].json();
            QCOMPARE(text(d.at("full_name")), driverNames[i]);
            QCOMPARE(text(d.at("doc_series_drive")), driverSeries[i]); // a Russian licence
            QCOMPARE(text(d.at("resident")), QStringLiteral("Y"));
            QCOMPARE(draft().osagoDriverState->listOSAGODriver->at(i).documentType, std::optional(QStringLiteral("kdDriveLicen")));
        }
        // Only the scanned driver, the fifth registration, is checked for experience, which comes
        // from the recognised first-rights date.
        QCOMPARE(text(persons[4].json().at("experience")), QStringLiteral("01.01.2012"));

        const auto calcs = b.server.requestsTo("/api/v1/ais/vadEdode/agrCalc");
        // The first calculation has no contract id; the second quotes the one the first returned.
        QVERIFY(!calcs[0].json().as_object().contains("contract_id"));
        QCOMPARE(text(calcs[1].json().at("contract_id")), QStringLiteral("K-9"));
        // Insured and owner ids go as numbers, the drivers' as one comma-joined string.
        QCOMPARE(calcs[0].json().at("subject_id"), boost::json::value(std::int64_t(501)));
        QCOMPARE(calcs[0].json().at("subject_id_owner"), boost::json::value(std::int64_t(502)));
        QCOMPARE(text(calcs[0].json().at("subject_id_driver")), QStringLiteral("503,504,505"));
        QCOMPARE(text(calcs[0].json().at("starting_date")), QStringLiteral("20.01.2026"));
        QCOMPARE(text(calcs[0].json().at("ending_date")), QStringLiteral("19.01.2027"));
        QCOMPARE(text(calcs[0].json().at("multidrive")), QStringLiteral("N"));
        QCOMPARE(calcs[0].json().at("power_hp"), boost::json::value(std::int64_t(150)));
        // No request may carry Authorization; a failing request's target is printed to name it.
        for (const auto& r : b.server.requests()) QVERIFY2(!r.hasHeader("Authorization"), r.target.constData());
        for (const char* task : {"/api/v1/recognition/t-2", "/api/v1/recognition/t-3"})
            QCOMPARE(b.server.requestsTo(QString::fromLatin1(task)).size(), 2);

        // After a restart the priced draft reads back as it was, the long address code included.
        waitForTask(drafts->flushSaves());
        // A second holder over the same storage and repository acts as the app after a restart.
        OSAGODraftCubit restarted(b.repository, *storage, b.talker, b.clock);
        waitForTask(restarted.recoverState());
        QCOMPARE(restarted.state().draftCount(), 1);
        const OSAGODraftEntity reread = restarted.state().osagoDraftList->first();
        // The whole draft must compare equal, then the two numeric fields a lossy round trip would
        // break are checked on their own.
        QCOMPARE(reread, draft());
        QCOMPARE(reread.osagoInsuredState->kladrId, std::optional<qint64>(77000000000017234LL));
        QCOMPARE(reread.osagoOwnerState->countryOKCM, std::optional<qint64>(894));

        // The same teardown as the guard, done here so the overlays are gone before the warning
        // check.
        OSAGOBuyModal::instance().closeBuySheets();
        OverlayService::instance().dismissAll();
        // Six steps of 5 s on the overlay clock let pending overlay timers run out.
        for (int i = 0; i < 6; ++i) m_overlayClock.advance(5s);
        // A short wait lets deferred work run before the window closes.
        QTest::qWait(50);
        app.close();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
        // No personal data entered, scanned or looked up reached any log line, the HTTP log's
        // requests and answers included: document numbers, addresses, names, birth dates, places.
        QVERIFY(logs.lines().filter(QStringLiteral("[http-response]")).size() > 20);
        // Every string is searched in every captured line; document numbers appear both whole and
        // split, since a log could hold either form.
        const QStringList leaks = logs.leaks(
            {QStringLiteral("123456"), QStringLiteral("3456789"), QStringLiteral("345678"), QStringLiteral("4509 123456"),
             QStringLiteral("AB12 3456789"), QStringLiteral("9912 345678"), QStringLiteral("г Москва, ул Тверская, д 7"),
             QStringLiteral("77000000000017234"), QStringLiteral("Сидоров"), QStringLiteral("Пётр"),
             QStringLiteral("Петрова"), QStringLiteral("Анна"), QStringLiteral("Орлов"), QStringLiteral("Олег"),
             QStringLiteral("Smith John Paul"), QStringLiteral("03.04.1985"), QStringLiteral("05.06.1986"),
             QStringLiteral("03.03.1991"), QStringLiteral("07.08.1980"), QStringLiteral("г Тула")});
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join('\n')));
    }
};

QTEST_MAIN(TestOSAGOPersonsFlow)
#include "tst_osago_persons_flow.moc"
