// The insured person's and the owner's steps and their pickers drawn offscreen through the app's
// route table against the loopback back end: the insured step opened with nobody logged in, an
// address picked ("save" on the first hint), the foreign passport with a citizenship picked from
// the filtered list, a save refused without a sex, then the owner step; and the address picker
// loading the countries again after a failure while the customer types. One screenshot of each of
// the four screens; any QML warning fails the test.

#include "features/osago/osago_module.h"
#include "foundation/localization/localization.h"
#include "foundation/routing/app_auto_router.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/auth/data/auth_network_repository.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/osago/domain/osago_address_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/osago_address_view_model.h"
#include "features/osago/presentation/osago_flow_screens.h"
#include "features/osago/presentation/osago_insured_form.h"
#include "features/scan_document/data/scan_document_network_repository.h"
#include "libs/uikit/screen_adaptation.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "tests/osago/osago_samples.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/screen_test.h"

#include <QDir>

using namespace osago_samples;
using namespace screen_test;
using namespace screen_helpers;
using namespace std::chrono_literals;
using F = OSAGOPersonFormBase;

namespace {
// Runs the insured and owner steps through the app's router in an offscreen window, against a test
// server that answers the countries and hints requests with the JSON below. Each test starts from
// init, which resets the service locator, registers the draft cubit, the secure storage, the
// repositories and a logged-out auth cubit, opens the window and adds a current draft, so every
// pushed route reads that draft. Tests drive screens by object name through RouterWindow and read
// the form or view model from the current page's properties. cleanup dismisses overlays, lets
// their clock run, tears everything down in order and fails on any collected QML warning.
const char* const kCountries = "{\"data\":[{\"id\":1,\"short_name\":\"Россия\",\"code_okcm\":643},"
                               "{\"id\":2,\"short_name\":\"Беларусь\",\"code_okcm\":112},"
                               "{\"id\":3,\"short_name\":\"Zambia\",\"code_okcm\":894}]}";
// Two hints: the first has a kladr id, a fias id and a street, the second only a fias id; the
// address screen's save takes the first.
const char* const kHints = "{\"suggestions\":[{\"value\":\"г Москва, ул Тверская, д 7\",\"data\":{\"country\":\"Россия\","
                           "\"fias_level\":\"8\",\"kladr_id\":\"77000000000017234\",\"fias_id\":\"f-7\","
                           "\"street_with_type\":\"ул Тверская\"}},{\"value\":\"г Москва, ул Тверская, д 9\","
                           "\"data\":{\"country\":\"Россия\",\"fias_level\":\"8\",\"fias_id\":\"f-9\"}}]}";
} // namespace

// One backend, storage and draft cubit per test, all rebuilt in init and dropped in cleanup; the
// overlay clock lives for the whole run.
class TestOSAGOPersonScreens : public QObject {
    Q_OBJECT
    VirtualClock m_overlayClock;
    // The factories registered in init capture its repository and a raw pointer to its HTTP
    // container, so it is reset only after the locator.
    std::unique_ptr<Backend> m_b;
    std::shared_ptr<InMemorySecureStorage> m_storage;
    // Shared with the locator and built over the same storage, logger and clock as the backend.
    std::shared_ptr<OSAGODraftCubit> m_drafts;
    RouterWindow m_app;

    QQuickWindow* window() { return m_app.window(); }
    QQuickItem* current() { return m_app.current(); }
    QQuickItem* item(const QString& name) { return m_app.item(name); }
    bool onTop(const QString& screenName) { return m_app.onTop(screenName); }
    // The result of push is dropped; tests check the outcome with onTop or QTRY instead.
    void push(PageRouteInfo route) {
        auto running = m_app.router->push(std::move(route));
        Q_UNUSED(running);
    }

private slots:
    // A fixed phone-sized screen keeps layouts and screenshots alike between runs; overlays time
    // out on the virtual clock the tests advance.
    void initTestCase() {
        setUp();
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        OverlayService::instance().setClock(&m_overlayClock);
    }
    void init() {
        // Warnings are cleared per test so cleanup fails only on this test's.
        warnings().clear();
        // A clean locator before registering, so nothing from the last test's backend is resolved.
        locator().reset();
        m_b = std::make_unique<Backend>();
        m_b->server.on("GET", "/api/v1/countries", jsonText(kCountries));
        m_b->server.on("POST", "/api/v1/hints", jsonText(kHints));
        // The flow screens read time from this test's backend clock.
        OSAGOFlowScreens::setClock(&m_b->clock);
        m_storage = std::make_shared<InMemorySecureStorage>();
        m_drafts = std::make_shared<OSAGODraftCubit>(m_b->repository, *m_storage, m_b->talker, m_b->clock);
        locator().registerSingleton<IAppSecureStorage>(m_storage);
        locator().registerSingleton<OSAGODraftCubit>(m_drafts);
        installOSAGOHelpers();
        std::shared_ptr<OSAGORepository> repository = m_b->repository;
        // Every resolve returns the same repository the draft cubit uses.
        locator().registerFactory<OSAGORepository>([repository] { return repository; });
        DioContainer* dio = m_b->dio.get();
        // Each resolve makes a new scan repository over the backend's HTTP container.
        locator().registerFactory<ScanDocumentRepository>([dio]() -> std::shared_ptr<ScanDocumentRepository> {
            return std::make_shared<ScanDocumentNetworkRepository>(*dio);
        });
        // Nobody is logged in.
        auto auth = std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(m_b->dio->client()));
        locator().registerSingleton<AuthGlobalCubit>(
            std::make_shared<AuthGlobalCubit>(auth, nullptr, *m_b->dio, *m_storage, m_b->talker));
        // The window opens first; the new current draft is then what every pushed route reads.
        QVERIFY(m_app.open());
        m_drafts->addNewListItemAndSetCurrentIndex();
    }
    void cleanup() {
        OverlayService::instance().dismissAll();
        // Advancing the overlay clock thirty seconds in six steps lets every dismissed overlay
        // finish before the window closes.
        for (int i = 0; i < 6; ++i) m_overlayClock.advance(5s);
        // A short wait lets pending events run before teardown.
        QTest::qWait(50);
        m_app.close();
        // The locator drops its references before the cubit and backend they point at.
        locator().reset();
        m_drafts.reset();
        OSAGOFlowScreens::setClock(nullptr);
        m_b.reset();
        // Any QML warning collected during the test fails it here, with the warnings printed.
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void insuredWithPickersThenOwner() {
        push(OSAGOInsuredRoute({.isDraft = false}));
        QVERIFY(onTop(QStringLiteral("OSAGOInsuredScreen")));
        // The screen exposes its form object, which the test drives directly for the kind choice.
        auto* form = current()->property("form").value<OSAGOInsuredForm*>();
        QVERIFY(form);
        // With nobody logged in only the phone mask's prefix and the default kind show.
        QCOMPARE(m_app.fieldText(QStringLiteral("phoneField")), QStringLiteral("+7"));
        QCOMPARE(m_app.fieldText(QStringLiteral("kindField")), translate("passport_of_a_citizen_of_the_russian_federation"));
        QVERIFY(findItem(item("emailField"), "fieldLabel")->property("text").toString().contains(translate("send_password")));
        // The Russian passport shows the department code and hides citizenship.
        QVERIFY(item(QStringLiteral("departmentField"))->isVisible());
        QVERIFY(!item(QStringLiteral("citizenshipField"))->isVisible());
        m_app.screenshot(QStringLiteral("OSAGOInsuredScreen"));

        // The address picker searches "Россия, " at once; "save" takes the first hint.
        m_app.press(QStringLiteral("addressField"));
        QVERIFY(onTop(QStringLiteral("OSAGOAddressScreen")));
        // The second hint's tile shows that both hints arrived.
        QTRY_VERIFY(item(QStringLiteral("listTile1")));
        QCOMPARE(m_app.fieldText(QStringLiteral("searchField")), translate("russia") + QStringLiteral(", "));
        m_app.screenshot(QStringLiteral("OSAGOAddressScreen"));
        m_app.press(QStringLiteral("saveButton"));
        QVERIFY(onTop(QStringLiteral("OSAGOInsuredScreen")));
        QTRY_COMPARE(m_app.fieldText(QStringLiteral("addressField")), QStringLiteral("г Москва, ул Тверская, д 7"));
        // The picker was popped, leaving the insured step with one page below it.
        QCOMPARE(m_app.router->depth(), 2);

        // The foreign passport asks for the citizenship.
        form->chooseKind(translate("foreign_passport"));
        QTRY_VERIFY(item(QStringLiteral("citizenshipField"))->isVisible());
        QVERIFY(!item(QStringLiteral("departmentField"))->isVisible());
        m_app.press(QStringLiteral("citizenshipField"));
        QVERIFY(onTop(QStringLiteral("OSAGOCitizenshipScreen")));
        // The third tile shows that all three countries loaded.
        QTRY_VERIFY(item(QStringLiteral("listTile2")));
        // The field's input may be made again while the page settles: find it anew until it has the focus.
        // A tap while the page still slides in lands elsewhere.
        auto searchInput = [&] { return findItem(item(QStringLiteral("searchField")), QStringLiteral("fieldInput")); };
        auto focusSearch = [&] {
            QQuickItem* search = searchInput();
            if (!search || !screen_helpers::settled(search)) return false;
            if (!search->hasActiveFocus()) tap(window(), search);
            search = searchInput();
            return search && search->hasActiveFocus();
        };
        // Retried until the freshly found input really has the focus.
        QTRY_VERIFY(focusSearch());
        typeText(window(), QStringLiteral("zam"));
        // Typing filters the list to one country, so the second tile disappears.
        QTRY_VERIFY(!item(QStringLiteral("listTile1")));
        m_app.screenshot(QStringLiteral("OSAGOCitizenshipScreen"));
        // The only remaining tile is the filtered country.
        m_app.press(QStringLiteral("listTile0"));
        QVERIFY(onTop(QStringLiteral("OSAGOInsuredScreen")));
        QTRY_COMPARE(m_app.fieldText(QStringLiteral("citizenshipField")), QStringLiteral("Zambia"));

        // Saving without a sex asks for one and stays.
        m_app.press(QStringLiteral("saveButton"));
        // The refused save shows the specify-sex caption.
        QTRY_COMPARE(findItem(current(), "genderCaption")->property("text").toString(), translate("specify_gender"));
        // Nothing reached the draft and the insured step stays on top.
        QVERIFY(!m_drafts->getCurrentDraftItem().osagoInsuredState);
        QCOMPARE(current()->objectName(), QStringLiteral("OSAGOInsuredScreen"));

        // Opened from the timeline, the owner step labels its button with the save text.
        push(OSAGOOwnerRoute({.isDraft = true}));
        QVERIFY(onTop(QStringLiteral("OSAGOOwnerScreen")));
        QCOMPARE(item(QStringLiteral("saveButton"))->property("text").toString(), translate("save"));
        m_app.screenshot(QStringLiteral("OSAGOOwnerScreen"));
    }

    // The countries failed to load: the customer's next edit loads them again, and meanwhile the
    // search field stays in place with its focus and what is typed (the spinner is the first
    // load's only).
    void addressReloadKeepsTheSearchField() {
        // The first countries request fails with 503 and the second never answers, so the reload
        // stays waiting.
        m_b->server.onSequence("GET", "/api/v1/countries",
                               {jsonText(R"({"message":"down"})", 503), TestBackend::never()});
        push(OSAGOInsuredRoute({.isDraft = false}));
        QVERIFY(onTop(QStringLiteral("OSAGOInsuredScreen")));
        m_app.press(QStringLiteral("addressField"));
        QVERIFY(onTop(QStringLiteral("OSAGOAddressScreen")));
        auto* model = current()->property("viewModel").value<OSAGOAddressViewModel*>();
        QVERIFY(model);
        // The failure reaches the cubit's status.
        QTRY_VERIFY(model->cubit()->countriesStatus().hasError());
        // The error overlay is dismissed and its timers run out so it cannot cover the field.
        OverlayService::instance().dismissAll();
        for (int i = 0; i < 6; ++i) m_overlayClock.advance(5s);
        QQuickItem* field = item(QStringLiteral("searchField"));
        QVERIFY(field && field->isVisible());

        // The customer's edit triggers the second countries request.
        m_app.type(QStringLiteral("searchField"), QStringLiteral("ab"));
        QTRY_COMPARE(m_b->server.requestsTo("/api/v1/countries").size(), 2);
        // While the reload waits the field stays visible and focused, and the spinner stays hidden
        // because it belongs to the first load only.
        QVERIFY(model->cubit()->countriesStatus().waiting());
        QVERIFY(field->isVisible());
        QVERIFY(!item(QStringLiteral("countriesProgress"))->isVisible());
        QVERIFY(findItem(field, QStringLiteral("fieldInput"))->hasActiveFocus());
        // Further typing goes into the same input, so the text and the cubit's search keep
        // everything typed.
        typeText(window(), QStringLiteral("cd"));
        QTRY_VERIFY(m_app.fieldText(QStringLiteral("searchField")).contains(QStringLiteral("abcd")));
        QVERIFY(model->cubit()->searchText().contains(QStringLiteral("abcd")));
    }
};

QTEST_MAIN(TestOSAGOPersonScreens)
#include "tst_osago_person_screens.moc"
