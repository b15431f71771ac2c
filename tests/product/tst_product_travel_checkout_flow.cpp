// Travel purchases from end to end, drawn offscreen against the loopback back end on Android, in
// the app as it ships (its start sequence and windows, so the product links' hooks are the app's
// own): a product link opens the entry sheet, the trip steps are filled into the draft (one run goes
// through every step screen), the price page works out the preliminary total, the policyholder is typed in,
// the contract is calculated, the card payment is confirmed with the e-mail code and the payment
// page (fake engine) reports success: root page, banner, the draft gone, also after a restart.
// A trip in Russia with a traveller aged 80 ends on the application page instead. The debug
// HTTP log is on: no personal value or secret of the purchase reaches any log line.

#include "foundation/environment/app_platform_profile.h"
#include "foundation/environment/debug_tools.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_entries.h"
#include "libs/base/json_codec.h"
#include "features/product/presentation/insured/product_insured_form.h"
#include "features/product/presentation/welcome/product_welcome_modal.h"
#include "tests/product/composed_travel_app.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/log_capture.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"
#include "features/product/product_routes.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace travel_screens;

namespace {
QString translated(const char* key) { return translate(QString::fromLatin1(key)); }

// The answer's exact text (a literal would also convert to a JSON string value).
TestBackend::Answer answer(const char* jsonText) { return TestBackend::json(QByteArray(jsonText)); }

QString text(const boost::json::value& v) {
    return v.is_string() ? QString::fromStdString(std::string(v.get_string())) : QString();
}
QStringList texts(const TestBackend::Request& r, const char* key) {
    const boost::json::value body = r.json();
    const auto* v = body.is_object() ? body.get_object().if_contains(key) : nullptr;
    QStringList out;
    if (v && v->is_array())
        for (const auto& e : v->get_array()) out << text(e);
    return out;
}
QString field(const TestBackend::Request& r, const char* key) {
    const boost::json::value body = r.json();
    const auto* v = body.is_object() ? body.get_object().if_contains(key) : nullptr;
    return v ? text(*v) : QStringLiteral("<no %1>").arg(QString::fromLatin1(key));
}

const QString kPreCalc = QUrl::fromPercentEncoding("/api/v1/ais/AgrTravelb2c/%D1%81alc");
const QString kSubjEdit = QStringLiteral("/api/v1/ais/subjEdit");
const QString kAgrCalc = QStringLiteral("/api/v1/ais/AgrTravelb2c/agrCalc");
const QString kConfirm = QStringLiteral("/api/v1/ais/agrConfirm");
const QString kApplication = QStringLiteral("/api/v1/feedback/send-for-pmz");
const QString kCardPage = QStringLiteral("https://pay.example.ru/form?id=31");
const QString kSums = QStringLiteral("/api/v1/productTravel/travel-sum-insured");
// Waits for pages and answers; generous, as the sanitized suite runs many processes on two cores.
constexpr int kLoadedWaitMs = 20000;
const char* const kRightCode = "4711";

// The trip steps only (no policyholder, travellers or price): what the steps would have saved.
ProductDraftUpdate tripSteps(ProductDraftEntity trip) {
    trip.productPreliminaryPriceState.reset();
    trip.productInsuredState.reset();
    trip.productTravelersState.reset();
    ProductDraftUpdate u = travel_samples::stepsOf(trip);
    u.isPassListener = true; // as a step saves
    return u;
}

// What an earlier run of this executable left in its own folders (settings, caches, data): each
// run starts as on a clean machine. Only folders named after the executable are touched.
void clearOwnState() {
    QSettings settings;
    settings.clear();
    settings.sync();
    const QString own = QCoreApplication::applicationName();
    for (const auto kind : {QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation,
                            QStandardPaths::CacheLocation, QStandardPaths::AppConfigLocation}) {
        const QString dir = QStandardPaths::writableLocation(kind);
        if (!own.isEmpty() && dir.endsWith(QLatin1Char('/') + own)) QDir(dir).removeRecursively();
    }
}
} // namespace

class TestProductTravelCheckoutFlow : public QObject {
    Q_OBJECT

    // The sample policyholder typed into the form (abroad also the name in Latin letters).
    static void fillPolicyholder(ProductInsuredForm& form, bool latinName) {
        const ProductInsuredState sample = travel_samples::policyholder();
        form.setText(ProductInsuredForm::LastName, sample.lastName);
        form.setText(ProductInsuredForm::FirstName, sample.firstName);
        form.setText(ProductInsuredForm::BirthDate, sample.birthDate);
        form.setText(ProductInsuredForm::Series, sample.series);
        form.setText(ProductInsuredForm::Number, sample.number);
        form.setText(ProductInsuredForm::IssuedBy, sample.issuedBy);
        form.setText(ProductInsuredForm::DepartmentCod, QStringLiteral("770001"));
        form.setText(ProductInsuredForm::DateOfIssue, sample.dateOfIssue);
        form.setText(ProductInsuredForm::RegistrationAddress, sample.registrationAddress);
        if (latinName) form.setText(ProductInsuredForm::LatinName, sample.surnameAndNameAsInThePassport);
        form.setText(ProductInsuredForm::Email, sample.email);
        form.setText(ProductInsuredForm::Phone, QStringLiteral("9001234567"));
        form.chooseGender(true);
    }
    std::unique_ptr<TestBackend> m_server;
    std::unique_ptr<ComposedTravelApp> m_app;
    ComposedTravelApp& app() { return *m_app; }

    // The top page's item of that name, once it shows and stands still.
    QQuickItem* shown(const QString& name) {
        QQuickItem* found = nullptr;
        if (!QTest::qWaitFor([&] { return (found = app().item(name)) && found->width() > 0; }, 5000)) return nullptr;
        return waitStill([&] { return app().item(name); }) ? app().item(name) : nullptr;
    }
    bool onTop(const QString& routeName) {
        return QTest::qWaitFor([&] { return app().topName() == routeName; }, 5000);
    }
    // Waits for the page to stand at its place (its push transition ended).
    bool settled(const QString& screen) {
        return QTest::qWaitFor([&] {
            QQuickItem* i = app().item(screen);
            return i && i->mapToScene(QPointF(0, 0)).x() == 0.0;
        }, 5000) && waitStill([&] { return app().item(screen); });
    }
    void type(const QString& name, const QString& value) {
        QQuickItem* target = shown(name);
        QVERIFY2(target, qPrintable(name));
        scrollIntoView(QStringLiteral("insuredList"), target);
        QVERIFY2(app().type(name, value), qPrintable(name));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(app().quick(), name), value, kLoadedWaitMs);
    }
    void scrollIntoView(const QString& flickableName, QQuickItem* target) {
        QQuickItem* flick = app().item(flickableName);
        if (!flick || !target) return;
        const QPointF inFlick = target->mapToItem(flick, QPointF(0, 0));
        if (inFlick.y() >= 0 && inFlick.y() + target->height() <= flick->height()) return;
        const qreal y = flick->property("contentY").toReal() + inFlick.y() - flick->height() / 3;
        const qreal maxY = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
        flick->setProperty("contentY", std::clamp(y, 0.0, maxY));
        QCoreApplication::processEvents();
    }
    void press(const QString& flickable, const QString& name) {
        QVERIFY2(shown(name), qPrintable(name));
        app().scrollToAndTap(flickable, name);
    }
    // The link as the app's link handling gets it: the entry sheet is the app's own hook.
    void openLink() {
        QVERIFY(app().show());
        LinkContext context;
        context.router = app().router;
        auto opening = RoutingUtils::openUrl(QStringLiteral("https://marlevo.ru/p?openProductType=agrTravelb2c"), context);
        Q_UNUSED(opening);
        QTRY_VERIFY_WITH_TIMEOUT(ProductWelcomeModal::instance().openSheet(), kLoadedWaitMs);
        QVERIFY(shown(QStringLiteral("abroadButton")));
        QVERIFY(waitStill([this] { return app().item(QStringLiteral("ProductWelcomeModal")); }));
    }
    // The travellers step's end: the travellers saved, back to a fresh price page of the draft.
    void travellersSaved(const ProductTravelersState& travellers) {
        ProductDraftUpdate u;
        u.productTravelersState = travellers;
        app().drafts->updateCurrentDraft(u);
        app().router->popUntilRouteWithName(ProductPreliminaryPriceRoute::name);
        auto fresh = app().router->replace(ProductPreliminaryPriceRoute({.id = app().drafts->currentDraft().id}));
        Q_UNUSED(fresh);
    }
    // On the root page with no payment page, no entry sheet coming back and no draft left, also
    // after a restart.
    void purchaseIsOver() {
        QCOMPARE(app().router->depth(), 1);
        QCOMPARE(app().webPages(), 0);
        QTest::qWait(200);
        QVERIFY(!ProductWelcomeModal::instance().openSheet());
        QCOMPARE(int(app().drafts->state().drafts.size()), 0);
        waitForTask(app().drafts->flushSaves());
        ProductDraftCubit restarted(*app().storage, *app().talker, app().clock);
        waitForTask(restarted.recoverState());
        QCOMPARE(int(restarted.state().drafts.size()), 0);
    }
    // The text of the top page's item of that name while it shows (empty otherwise: the price
    // page hides its total while it works the price out).
    QString shownText(const QString& name) {
        QQuickItem* i = app().item(name);
        return i ? i->property("text").toString() : QString();
    }
    int requests(const QString& path) const { return int(m_server->requestsTo(path).size()); }
    // The app's rating sheet, when it is open.
    static ModalHandle* ratingSheet() {
        for (QObject* o : OverlayService::instance().modals()->items())
            if (auto* m = qobject_cast<ModalHandle*>(o); m && m->content().toUrl().fileName() == QLatin1String("RateAppSheet.qml"))
                return m;
        return nullptr;
    }
    // Types into the date field of the card (each card has one).
    void typeIntoCard(const QString& card, const QString& value) {
        QQuickItem* c = shown(card);
        QVERIFY2(c, qPrintable(card));
        scrollIntoView(QStringLiteral("agesList"), c);
        QQuickItem* f = screen_test::findItem(c, QStringLiteral("insuredBirthDate"));
        QVERIFY(f);
        auto* input = f->property("field").value<QQuickItem*>();
        QVERIFY(input);
        screen_test::tap(app().quick(), input);
        if (!input->hasActiveFocus()) input->forceActiveFocus();
        typeText(app().quick(), value);
        QTRY_COMPARE_WITH_TIMEOUT(f->property("text").toString(), value, kLoadedWaitMs);
    }
    void toggle(QQuickItem* tile) {
        QVERIFY(tile);
        screen_test::tapRowSwitch(app().quick(), tile);
    }
    QQuickItem* inCard(const QString& card, const QString& name) {
        QQuickItem* c = app().item(card);
        return c ? screen_test::findItem(c, name) : nullptr;
    }
    // Leaves the page by its main button once the page stands still.
    void further(const QString& screen, const QString& next) {
        QVERIFY2(settled(screen), qPrintable(screen));
        app().tap(QStringLiteral("furtherButton"));
        QVERIFY2(onTop(next), qPrintable(next));
    }

private slots:
    void initTestCase() {
        clearOwnState();
        screen_test::setUp(QStringLiteral("en"));
    }
    void init() {
        screen_test::failOnWarnings();
        AppPlatformProfile::setCurrent(PlatformKind::android);
        m_server = std::make_unique<TestBackend>();
        m_server->on("POST", kPreCalc, answer("{\"data\":{\"PremiumSum\":\"1 520\"}}"));
        // Nobody is logged in: the travel calls carry no user token anyway. Built with the debug
        // tools, so the app installs its HTTP log (start-up clears the flag again).
        debug_tools::setEnabled(true);
        m_app = std::make_unique<ComposedTravelApp>(*m_server);
        QVERIFY(app().show());
    }
    void cleanup() {
        ProductWelcomeModal::instance().closeSheets();
        m_app.reset();
        m_server.reset();
        RoutingUtils::setShowProductWelcomeModal({});
        AppPlatformProfile::reset();
        debug_tools::setEnabled(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    void abroadPaidByCardAfterTheEmailCode() {
        LogCapture logs;
        logs.watch(*app().talker);
        m_server->on("POST", kSubjEdit, answer("{\"data\":{\"Answer\":{\"Subject\":{\"SubjectId\":\"S-501\"}}}}"));
        m_server->on("POST", kAgrCalc,
                     answer("{\"data\":{\"Answer\":{\"Contract\":{\"ContractId\":\"C-77\"},"
                                       "\"Calc\":{\"PremiumSum\":\"1 600\"}}}}"));
        // The first confirmation and every wrong code: the code is asked; the right one: the links.
        m_server->on("POST", kConfirm, TestBackend::Handler([](const TestBackend::Request& r) -> TestBackend::Answer {
            if (field(r, "email_valid_code") != QLatin1String(kRightCode))
                return answer("{\"data\":{\"email_validation\":true}}");
            return answer("{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.example.ru/form?id=31\","
                                     "\"QRText\":\"https%3A%2F%2Fqr.example.ru%2Fpay%3Fid%3D7\"}}}");
        }));

        // The link: the entry sheet; "abroad" starts a draft on the countries page.
        openLink();
        app().tap(QStringLiteral("abroadButton"));
        QVERIFY(onTop(ProductCountrySelectionRoute::name));
        const QString id = app().drafts->currentDraft().id;
        QCOMPARE(app().drafts->currentDraft().productType, ProductType::agrTravelb2c);
        QVERIFY(!app().drafts->currentDraft().inRussia);

        // The trip steps as they would save themselves, then the price page.
        app().drafts->updateCurrentDraft(tripSteps(travel_samples::tripDraft()));
        auto price = app().router->push(ProductPreliminaryPriceRoute({.id = id}));
        Q_UNUSED(price);
        QVERIFY(onTop(ProductPreliminaryPriceRoute::name));
        QVERIFY(settled(QStringLiteral("ProductPreliminaryPriceScreen")));
        QVERIFY(shown(QStringLiteral("designButton")));
        QCOMPARE(requests(kPreCalc), 1);
        const auto preCalc = m_server->requestsTo(kPreCalc).first();
        QCOMPARE(field(preCalc, "programm"), QStringLiteral("clsProgramBPlus"));
        QCOMPARE(field(preCalc, "limit_summ"), QStringLiteral("50000"));
        QCOMPARE(app().item(QStringLiteral("totalValue"))->property("text").toString(), QStringLiteral("1 520"));
        QCOMPARE(app().item(QStringLiteral("totalLabel"))->property("text").toString(), translated("preliminary_price"));
        QCOMPARE(app().drafts->draft(id)->productPreliminaryPriceState->calc.preliminaryPrice, QStringLiteral("1 520"));

        // "design": the policyholder, with a foreign passport, typed in by someone logged out.
        press(QStringLiteral("priceList"), QStringLiteral("designButton"));
        QVERIFY(onTop(ProductInsuredRoute::name));
        QVERIFY(settled(QStringLiteral("ProductInsuredScreen")));
        QVERIFY(shown(QStringLiteral("email")));
        press(QStringLiteral("insuredList"), QStringLiteral("identityDocument"));
        const QString foreign = ProductInsuredForm::documentNames()[1];
        QVERIFY(waitStill([&] { return screen_test::findAccessibleItem(app().quick()->contentItem(), foreign); }));
        QVERIFY(screen_test::tapAccessible(app().quick(), foreign));
        QTRY_VERIFY_WITH_TIMEOUT(!app().item(QStringLiteral("issuedBy")), kLoadedWaitMs);
        type(QStringLiteral("lastName"), QStringLiteral("Petrov"));
        type(QStringLiteral("firstName"), QStringLiteral("Petr"));
        type(QStringLiteral("birthDate"), QStringLiteral("05.06.1975"));
        type(QStringLiteral("series"), QStringLiteral("AB"));
        type(QStringLiteral("number"), QStringLiteral("123456789"));
        type(QStringLiteral("dateOfIssue"), QStringLiteral("07.08.2015"));
        type(QStringLiteral("latinName"), QStringLiteral("PETROV PETR"));
        type(QStringLiteral("email"), QStringLiteral("petrov@example.ru"));
        QVERIFY(shown(QStringLiteral("phone")));
        scrollIntoView(QStringLiteral("insuredList"), app().item(QStringLiteral("phone")));
        QVERIFY(app().type(QStringLiteral("phone"), QStringLiteral("9001234567")));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(app().quick(), QStringLiteral("phone")), QStringLiteral("+7 (900) 123-4567"), kLoadedWaitMs);
        press(QStringLiteral("insuredList"), QStringLiteral("genderMale"));
        app().screenshot(QStringLiteral("product_flow_policyholder"));
        press(QStringLiteral("insuredList"), QStringLiteral("furtherButton"));

        // The travellers list opens the first traveller's screen at once; the policyholder is in the draft.
        QVERIFY(onTop(ProductTravelerRoute::name));
        const ProductInsuredState holder = *app().drafts->draft(id)->productInsuredState;
        QCOMPARE(holder.docType, ProductPassport::kdPassportINO);
        QCOMPARE(holder.lastName, QStringLiteral("Petrov"));
        QCOMPARE(holder.number, QStringLiteral("123456789"));
        QCOMPARE(holder.email, QStringLiteral("petrov@example.ru"));
        QCOMPARE(holder.gender, ProductGenderType::male);
        travellersSaved(travel_samples::travelers());
        QVERIFY(onTop(ProductPreliminaryPriceRoute::name));
        QCOMPARE(app().router->depth(), 3); // root, countries, price
        QVERIFY(settled(QStringLiteral("ProductPreliminaryPriceScreen")));
        QVERIFY(shown(QStringLiteral("checkTheData")));
        QCOMPARE(requests(kPreCalc), 1); // the preliminary total still stands

        // Calculate: the policyholder registered, then the contract.
        press(QStringLiteral("priceList"), QStringLiteral("calculateButton"));
        QVERIFY(shown(QStringLiteral("paymentButton")));
        QCOMPARE(requests(kSubjEdit), 1);
        QCOMPARE(requests(kAgrCalc), 1);
        QCOMPARE(field(m_server->requestsTo(kAgrCalc).first(), "subject_id"), QStringLiteral("S-501"));
        QCOMPARE(app().item(QStringLiteral("totalValue"))->property("text").toString(), QStringLiteral("1 600"));
        QCOMPARE(app().item(QStringLiteral("totalLabel"))->property("text").toString(), translated("the_final_price"));
        app().screenshot(QStringLiteral("product_flow_priced"));

        // By card, then pay: the back office asks for the code sent to the e-mail.
        press(QStringLiteral("priceList"), QStringLiteral("selectPayment"));
        const QString card = translated("payment_values.by_card_online");
        QVERIFY(waitStill([&] { return screen_test::findAccessibleItem(app().quick()->contentItem(), card); }));
        QVERIFY(screen_test::tapAccessible(app().quick(), card));
        QTRY_COMPARE_WITH_TIMEOUT(app().item(QStringLiteral("paymentButton"))->property("text").toString(),
                     translated("payment_texts.by_card_online"), kLoadedWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(OverlayService::instance().modals()->rowCount(), 0, kLoadedWaitMs); // the picker's scrim is gone
        press(QStringLiteral("priceList"), QStringLiteral("paymentButton"));
        QTRY_COMPARE_WITH_TIMEOUT(requests(kConfirm), 1, kLoadedWaitMs);
        QVERIFY(onTop(ProductConfirmationOfPurchaseRoute::name));
        QVERIFY(settled(QStringLiteral("ProductConfirmationOfPurchaseScreen")));
        QCOMPARE(field(m_server->requestsTo(kConfirm).first(), "type_pay"), QStringLiteral("cTypePaySberbank"));
        QCOMPARE(field(m_server->requestsTo(kConfirm).first(), "contract_id"), QStringLiteral("C-77"));
        QCOMPARE(field(m_server->requestsTo(kConfirm).first(), "email_valid_code"), QStringLiteral("<no email_valid_code>"));

        // A wrong code: the banner, the page stays.
        QVERIFY(shown(QStringLiteral("codeField")));
        QVERIFY(app().type(QStringLiteral("codeField"), QStringLiteral("1111")));
        app().tap(QStringLiteral("confirmButton"));
        QTRY_VERIFY_WITH_TIMEOUT(bannerTitled(translated("not_valid_email_code")), kLoadedWaitMs);
        QCOMPARE(requests(kConfirm), 2);
        QCOMPARE(app().topName(), ProductConfirmationOfPurchaseRoute::name);
        QCOMPARE(app().webPages(), 0);

        // The right code: one payment page, the card's.
        QVERIFY(shown(QStringLiteral("codeField")));
        auto* input = app().item(QStringLiteral("codeField"))->property("field").value<QQuickItem*>();
        QVERIFY(input);
        input->setProperty("text", QString());
        QVERIFY(app().type(QStringLiteral("codeField"), QString::fromLatin1(kRightCode)));
        app().tap(QStringLiteral("confirmButton"));
        QTRY_VERIFY_WITH_TIMEOUT(app().paymentPage(), kLoadedWaitMs);
        QCOMPARE(requests(kConfirm), 3);
        QCOMPARE(field(m_server->requestsTo(kConfirm).last(), "email_valid_code"), QString::fromLatin1(kRightCode));
        QCOMPARE(app().paymentPage()->url(), QUrl(kCardPage));
        QTest::qWait(300); // nothing else opens meanwhile
        QCOMPARE(app().webPages(), 1);

        // The shop reports success: the root page, the banner, the draft gone.
        FakeWebPageBackend payment;
        payment.script = {QUrl(kCardPage), QUrl(QStringLiteral("https://bank.example.ru/3ds")),
                          QUrl(QStringLiteral("https://pay.example.ru/successful-payment?orderId=31"))};
        app().paymentPage()->attach(&payment);
        QTRY_COMPARE_WITH_TIMEOUT(app().router->depth(), 1, kLoadedWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(bannerTitled(translated("payment_was_successful")), kLoadedWaitMs);
        QVERIFY(!app().drafts->draft(id));
        purchaseIsOver();
        // The app asks for its rating after a payment (it follows on its own clock): closed here.
        QTRY_VERIFY_WITH_TIMEOUT(ratingSheet(), kLoadedWaitMs);
        OverlayService::instance().dismissAll();
        QTRY_COMPARE_WITH_TIMEOUT(OverlayService::instance().modals()->rowCount(), 0, kLoadedWaitMs);

        // The HTTP log wrote every call; no personal value typed or sent (the policyholder, the
        // travellers, their birth dates) and no e-mail code reached a log line.
        QVERIFY(logs.lines().filter(QStringLiteral("[http-request] [POST]")).size() >= 5);
        const QStringList leaks = logs.leaks(
            {QStringLiteral("123456789"), QString::fromLatin1(kRightCode), QStringLiteral("1111"), QStringLiteral("Petrov"),
             QStringLiteral("Petr"), QStringLiteral("PETROV PETR"), QStringLiteral("05.06.1975"), QStringLiteral("petrov@example.ru"),
             QStringLiteral("+79001234567"), QStringLiteral("+7 (900) 123-4567"), QStringLiteral("IVANOV IVAN"),
             QStringLiteral("IVANOVA MARIA"), QStringLiteral("01.02.1980"), QStringLiteral("03.04.2012")});
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join('\n')));
    }

    // Every trip step through its screen: the risks land on a price page above the root page, whose
    // pre-calculation carries the steps; after the policyholder the travellers are named (the
    // first screen opens at once, the second traveller is the policyholder) and a fresh price page
    // follows. The stored draft reads back equal after a restart.
    void tripStepsThroughTheirScreens() {
        m_server->on("GET", QStringLiteral("/api/v1/countries"),
                     answer("{\"data\":[{\"id\":12,\"short_name\":\"Франция\",\"code_okcm\":250},"
                            "{\"id\":31,\"short_name\":\"Беларусь\",\"code_okcm\":112}]}"));
        m_server->on("GET", kSums,
                     answer("{\"data\":[{\"trip_region\":\"abroad\",\"amount\":30000},"
                            "{\"trip_region\":\"abroad\",\"amount\":50000},"
                            "{\"trip_region\":\"russia\",\"amount\":100000}]}"));
        openLink();
        app().tap(QStringLiteral("abroadButton"));
        QVERIFY(onTop(ProductCountrySelectionRoute::name));
        const QString id = app().drafts->currentDraft().id;
        QVERIFY(settled(QStringLiteral("ProductCountrySelectionScreen")));

        // Countries: not abroad yet; France, then Belarus ("Шенген" first, then by name).
        app().tap(QStringLiteral("abroadNo"));
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("countryRow2")), kLoadedWaitMs);
        QVERIFY(shown(QStringLiteral("countryRow2")));
        app().tap(QStringLiteral("countryRow2"));
        app().tap(QStringLiteral("countryRow1"));
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("countryChip1")), kLoadedWaitMs);
        further(QStringLiteral("ProductCountrySelectionScreen"), ProductTravelDatesRoute::name);

        // Dates: one trip from ten days on.
        QVERIFY(settled(QStringLiteral("ProductTravelDatesScreen")));
        const QDate today = QDate::currentDate();
        QVERIFY(shown(QStringLiteral("startField")));
        QVERIFY(app().type(QStringLiteral("startField"), today.addDays(10).toString(QStringLiteral("dd.MM.yyyy"))));
        QVERIFY(shown(QStringLiteral("endField")));
        QVERIFY(app().type(QStringLiteral("endField"), today.addDays(20).toString(QStringLiteral("dd.MM.yyyy"))));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(app().quick(), QStringLiteral("endField")),
                                  today.addDays(20).toString(QStringLiteral("dd.MM.yyyy")), kLoadedWaitMs);
        further(QStringLiteral("ProductTravelDatesScreen"), ProductPurposeOfTheTripRoute::name);

        // Tourism; dollars, 50 000; program B+.
        QVERIFY(settled(QStringLiteral("ProductPurposeOfTheTripScreen")));
        app().tap(QStringLiteral("purposeRow0"));
        further(QStringLiteral("ProductPurposeOfTheTripScreen"), ProductSumInsuredRoute::name);
        QVERIFY(settled(QStringLiteral("ProductSumInsuredScreen")));
        QVERIFY(shown(QStringLiteral("sumRow1")));
        app().tap(QStringLiteral("currencyTab1"));
        app().tap(QStringLiteral("sumRow1"));
        further(QStringLiteral("ProductSumInsuredScreen"), ProductInsuranceProgramRoute::name);
        QVERIFY(settled(QStringLiteral("ProductInsuranceProgramScreen")));
        app().clock.advance(std::chrono::seconds(1));
        QVERIFY(shown(QStringLiteral("programCard2")));
        app().tap(QStringLiteral("programCard1"));
        press(QStringLiteral("programList"), QStringLiteral("furtherButton"));
        QVERIFY(onTop(ProductNumberAndAgeOfLampoonRoute::name));

        // Two birth dates.
        QVERIFY(settled(QStringLiteral("ProductNumberAndAgeOfLampoonScreen")));
        typeIntoCard(QStringLiteral("insuredCard0"), QStringLiteral("03.04.1985"));
        app().tap(QStringLiteral("addInsured"));
        typeIntoCard(QStringLiteral("insuredCard1"), QStringLiteral("05.06.2010"));
        further(QStringLiteral("ProductNumberAndAgeOfLampoonScreen"), ProductProgramsRoute::name);

        // Risks: baggage 750 (in dollars), two sports.
        QVERIFY(settled(QStringLiteral("ProductProgramsScreen")));
        app().clock.advance(std::chrono::seconds(1));
        QVERIFY(shown(QStringLiteral("riskCard2")));
        toggle(inCard(QStringLiteral("riskCard0"), QStringLiteral("riskSwitch")));
        QTRY_VERIFY_WITH_TIMEOUT(inCard(QStringLiteral("riskCard0"), QStringLiteral("riskValue"))->isVisible(), kLoadedWaitMs);
        screen_test::tap(app().quick(), inCard(QStringLiteral("riskCard0"), QStringLiteral("fieldInput")));
        QVERIFY(shown(QStringLiteral("pickerRow1")));
        app().tap(QStringLiteral("pickerRow1"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(app().quick(), QStringLiteral("riskValue")), QStringLiteral("750 $"), kLoadedWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(OverlayService::instance().modals()->rowCount(), 0, kLoadedWaitMs);
        scrollIntoView(QStringLiteral("risksList"), app().item(QStringLiteral("riskCard2")));
        toggle(inCard(QStringLiteral("riskCard2"), QStringLiteral("riskSwitch")));
        QTRY_VERIFY_WITH_TIMEOUT(inCard(QStringLiteral("riskCard2"), QStringLiteral("riskValue"))->isVisible(), kLoadedWaitMs);
        // The card grows with its field: scrolled to once it has its height.
        QVERIFY(waitStill([this] { return inCard(QStringLiteral("riskCard2"), QStringLiteral("riskValue")); }));
        scrollIntoView(QStringLiteral("risksList"), inCard(QStringLiteral("riskCard2"), QStringLiteral("riskValue")));
        QVERIFY(waitStill([this] { return inCard(QStringLiteral("riskCard2"), QStringLiteral("fieldInput")); }));
        screen_test::tap(app().quick(), inCard(QStringLiteral("riskCard2"), QStringLiteral("fieldInput")));
        QVERIFY(shown(QStringLiteral("selectableRow1")));
        app().tap(QStringLiteral("selectableRow0"));
        app().tap(QStringLiteral("selectableRow1"));
        QVERIFY(shown(QStringLiteral("selectableSave")));
        app().tap(QStringLiteral("selectableSave"));
        QTRY_COMPARE_WITH_TIMEOUT(OverlayService::instance().modals()->rowCount(), 0, kLoadedWaitMs);
        press(QStringLiteral("risksList"), QStringLiteral("furtherButton"));

        // The price page above the root page; the pre-calculation carries the steps.
        QVERIFY(onTop(ProductPreliminaryPriceRoute::name));
        QCOMPARE(app().router->depth(), 2);
        QVERIFY(settled(QStringLiteral("ProductPreliminaryPriceScreen")));
        QVERIFY(shown(QStringLiteral("designButton")));
        QTRY_COMPARE_WITH_TIMEOUT(requests(kPreCalc), 1, kLoadedWaitMs);
        const auto preCalc = m_server->requestsTo(kPreCalc).first();
        QCOMPARE(texts(preCalc, "countries"), QStringList({"12", "31"}));
        QCOMPARE(field(preCalc, "programm"), QStringLiteral("clsProgramBPlus"));
        QCOMPARE(field(preCalc, "risks_baggage"), QStringLiteral("Y"));
        QCOMPARE(field(preCalc, "risks_baggage_value"), QStringLiteral("750"));
        QTRY_COMPARE_WITH_TIMEOUT(shownText(QStringLiteral("totalValue")),
                                  QStringLiteral("1 520"), kLoadedWaitMs);
        app().screenshot(QStringLiteral("product_flow_steps_priced"));

        // The policyholder (a Russian passport, abroad also the name in Latin letters).
        press(QStringLiteral("priceList"), QStringLiteral("designButton"));
        QVERIFY(onTop(ProductInsuredRoute::name));
        auto* form = app().router->topPage()->properties().value(QStringLiteral("form")).value<ProductInsuredForm*>();
        QVERIFY(form);
        fillPolicyholder(*form, true);
        const ProductInsuredState sample = travel_samples::policyholder();
        QVERIFY(settled(QStringLiteral("ProductInsuredScreen")));
        press(QStringLiteral("insuredList"), QStringLiteral("furtherButton"));

        // The first traveller's screen opens at once over the list.
        QVERIFY(onTop(ProductTravelerRoute::name));
        QVERIFY(settled(QStringLiteral("ProductTravelerScreen")));
        QCOMPARE(textOf(app().quick(), QStringLiteral("travelerBirthDate")), QStringLiteral("03.04.1985"));
        QVERIFY(app().type(QStringLiteral("travelerFullName"), QStringLiteral("PETROVA ANNA")));
        app().tap(QStringLiteral("genderFemale"));
        app().tap(QStringLiteral("travelerSave"));
        QVERIFY(onTop(ProductTravelersRoute::name));
        QVERIFY(settled(QStringLiteral("ProductTravelersScreen")));
        // The second traveller is the policyholder.
        app().tap(QStringLiteral("travelerCard1"));
        QVERIFY(onTop(ProductTravelerRoute::name));
        QVERIFY(settled(QStringLiteral("ProductTravelerScreen")));
        toggle(app().item(QStringLiteral("insuredSwitch")));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(app().quick(), QStringLiteral("travelerFullName")),
                                  sample.surnameAndNameAsInThePassport, kLoadedWaitMs);
        app().tap(QStringLiteral("travelerSave"));
        QVERIFY(onTop(ProductTravelersRoute::name));
        further(QStringLiteral("ProductTravelersScreen"), ProductPreliminaryPriceRoute::name);
        QCOMPARE(app().router->depth(), 2);
        QVERIFY(settled(QStringLiteral("ProductPreliminaryPriceScreen")));

        const ProductDraftEntity stored = *app().drafts->draft(id);
        QVERIFY(stored.productTravelersState);
        QCOMPARE(stored.productTravelersState->insuredIndex, std::optional<int>(1));
        QCOMPARE(stored.productTravelersState->travelers[0].fullName, QStringLiteral("PETROVA ANNA"));
        QCOMPARE(stored.productTravelersState->travelers[1].fullName, sample.surnameAndNameAsInThePassport);
        // The ages step lists the travellers' dates.
        QCOMPARE(stored.productNumberAndAgeOfLampoonState->insureds,
                 QStringList({QStringLiteral("03.04.1985"), sample.birthDate}));

        // A restart reads the same draft back.
        waitForTask(app().drafts->flushSaves());
        ProductDraftCubit restarted(*app().storage, *app().talker, app().clock);
        waitForTask(restarted.recoverState());
        QVERIFY(restarted.draft(id));
        // The fresh price page may have stored its own run meanwhile: the draft as it stands now,
        // in its stored form.
        QCOMPARE(toJsonText(*restarted.draft(id)), toJsonText(*app().drafts->draft(id)));
        QCOMPARE(restarted.draft(id)->productTravelersState, stored.productTravelersState);
        QCOMPARE(restarted.draft(id)->productProgramInsuredState, stored.productProgramInsuredState);
    }

    // A filled draft's sum edited from its price page: the step shows the stored sums (no GET),
    // saving returns to the same price page, which works the price out again with the new sum.
    void sumEditedFromThePricePage() {
        m_server->on("GET", kSums, answer("{\"data\":[{\"trip_region\":\"abroad\",\"amount\":30000}]}"));
        m_server->onSequence("POST", kPreCalc, {answer("{\"data\":{\"PremiumSum\":\"1 520\"}}"),
                                                answer("{\"data\":{\"PremiumSum\":\"1 310\"}}")});
        QVERIFY(app().show());
        const QString id = app().addDraft(travel_samples::tripDraft());
        auto price = app().router->push(ProductPreliminaryPriceRoute({.id = id}));
        Q_UNUSED(price);
        QVERIFY(onTop(ProductPreliminaryPriceRoute::name));
        QVERIFY(settled(QStringLiteral("ProductPreliminaryPriceScreen")));
        QTRY_COMPARE_WITH_TIMEOUT(requests(kPreCalc), 1, kLoadedWaitMs);
        QCOMPARE(field(m_server->requestsTo(kPreCalc).first(), "limit_summ"), QStringLiteral("50000"));
        QTRY_COMPARE_WITH_TIMEOUT(shownText(QStringLiteral("totalValue")), QStringLiteral("1 520"), kLoadedWaitMs);
        const RoutePage* pricePage = app().router->topPage();
        const int depth = app().router->depth();

        // The sum card (fourth row) opens the step over the price page.
        press(QStringLiteral("priceList"), QStringLiteral("timelineCard4_0"));
        QVERIFY(onTop(ProductSumInsuredRoute::name));
        QVERIFY(settled(QStringLiteral("ProductSumInsuredScreen")));
        QVERIFY(shown(QStringLiteral("sumRow1")));
        QCOMPARE(app().item(QStringLiteral("sumRow1"))->property("isSelected").toBool(), true);
        app().tap(QStringLiteral("sumRow0"));
        further(QStringLiteral("ProductSumInsuredScreen"), ProductPreliminaryPriceRoute::name);
        QCOMPARE(app().router->topPage(), pricePage);
        QCOMPARE(app().router->depth(), depth);
        QCOMPARE(requests(kSums), 0);

        const ProductDraftEntity edited = *app().drafts->draft(id);
        const auto* sum = unionCase<ProductSumInsuredData>(*edited.productSumInsuredState);
        QVERIFY(sum);
        QCOMPARE(sum->currencySum, QStringLiteral("30 000"));
        QCOMPARE(sum->currencyType, ProductCurrencyType::eur);
        QTRY_COMPARE_WITH_TIMEOUT(requests(kPreCalc), 2, kLoadedWaitMs);
        QCOMPARE(field(m_server->requestsTo(kPreCalc).last(), "limit_summ"), QStringLiteral("30000"));
        QVERIFY(settled(QStringLiteral("ProductPreliminaryPriceScreen")));
        QTRY_COMPARE_WITH_TIMEOUT(shownText(QStringLiteral("totalValue")), QStringLiteral("1 310"), kLoadedWaitMs);
        // Found afresh each time: the timeline's rows are rebuilt with the draft.
        const auto sumCardValue = [this] {
            QQuickItem* value = inCard(QStringLiteral("timelineCard4_0"), QStringLiteral("timelineCardValue"));
            return value ? value->property("text").toString() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(sumCardValue(), QStringLiteral("30 000"), kLoadedWaitMs);
    }

    // A trip in Russia through every step screen: the entry sheet's "in Russia" passes the
    // countries by; the sums are the rouble ones without currency tabs; the price page follows.
    void inRussiaThroughTheStepScreens() {
        m_server->on("GET", kSums,
                     answer("{\"data\":[{\"trip_region\":\"abroad\",\"amount\":30000},"
                            "{\"trip_region\":\"russia\",\"amount\":100000},"
                            "{\"trip_region\":\"russia\",\"amount\":300000}]}"));
        openLink();
        app().tap(QStringLiteral("inRussiaButton"));
        QVERIFY(onTop(ProductTravelDatesRoute::name));
        const QString id = app().drafts->currentDraft().id;
        QVERIFY(app().drafts->currentDraft().inRussia);
        for (const RoutePage* p : app().router->pages())
            QVERIFY(p->routeName() != ProductCountrySelectionRoute::name);

        // Dates: one trip from ten days on.
        QVERIFY(settled(QStringLiteral("ProductTravelDatesScreen")));
        const QDate today = QDate::currentDate();
        const QString end = today.addDays(20).toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY(shown(QStringLiteral("startField")));
        QVERIFY(app().type(QStringLiteral("startField"), today.addDays(10).toString(QStringLiteral("dd.MM.yyyy"))));
        QVERIFY(shown(QStringLiteral("endField")));
        QVERIFY(app().type(QStringLiteral("endField"), end));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(app().quick(), QStringLiteral("endField")), end, kLoadedWaitMs);
        further(QStringLiteral("ProductTravelDatesScreen"), ProductPurposeOfTheTripRoute::name);

        // Tourism; the rouble sums only, no currency tabs.
        QVERIFY(settled(QStringLiteral("ProductPurposeOfTheTripScreen")));
        app().tap(QStringLiteral("purposeRow0"));
        further(QStringLiteral("ProductPurposeOfTheTripScreen"), ProductSumInsuredRoute::name);
        QVERIFY(settled(QStringLiteral("ProductSumInsuredScreen")));
        QVERIFY(shown(QStringLiteral("sumRow1")));
        QVERIFY(!app().item(QStringLiteral("sumRow2")));
        QVERIFY(!app().item(QStringLiteral("currencyTabs")));
        QVERIFY(!app().item(QStringLiteral("currencyTab0")));
        QCOMPARE(requests(kSums), 1);
        app().tap(QStringLiteral("sumRow0"));
        app().screenshot(QStringLiteral("product_flow_russia_sums"));
        further(QStringLiteral("ProductSumInsuredScreen"), ProductInsuranceProgramRoute::name);

        // A program; one birth date; no additional risk.
        QVERIFY(settled(QStringLiteral("ProductInsuranceProgramScreen")));
        app().clock.advance(std::chrono::seconds(1));
        QVERIFY(shown(QStringLiteral("programCard1")));
        app().tap(QStringLiteral("programCard1"));
        press(QStringLiteral("programList"), QStringLiteral("furtherButton"));
        QVERIFY(onTop(ProductNumberAndAgeOfLampoonRoute::name));
        QVERIFY(settled(QStringLiteral("ProductNumberAndAgeOfLampoonScreen")));
        typeIntoCard(QStringLiteral("insuredCard0"), QStringLiteral("03.04.1985"));
        further(QStringLiteral("ProductNumberAndAgeOfLampoonScreen"), ProductProgramsRoute::name);
        QVERIFY(settled(QStringLiteral("ProductProgramsScreen")));
        app().clock.advance(std::chrono::seconds(1));
        QVERIFY(shown(QStringLiteral("riskCard0")));
        press(QStringLiteral("risksList"), QStringLiteral("furtherButton"));

        // The price page above the root page, worked out in roubles for Russia.
        QVERIFY(onTop(ProductPreliminaryPriceRoute::name));
        QCOMPARE(app().router->depth(), 2);
        QVERIFY(settled(QStringLiteral("ProductPreliminaryPriceScreen")));
        QTRY_COMPARE_WITH_TIMEOUT(requests(kPreCalc), 1, kLoadedWaitMs);
        const auto preCalc = m_server->requestsTo(kPreCalc).first();
        QCOMPARE(texts(preCalc, "countries"), QStringList({"2570"})); // Russia, as the passed-by step stored it
        QCOMPARE(field(preCalc, "limit_summ"), QStringLiteral("100000"));
        QCOMPARE(field(preCalc, "currency"), QStringLiteral("RUR"));
        QTRY_COMPARE_WITH_TIMEOUT(shownText(QStringLiteral("totalValue")),
                                  QStringLiteral("1 520"), kLoadedWaitMs);
        const ProductDraftEntity stored = *app().drafts->draft(id);
        const auto* sum = unionCase<ProductSumInsuredData>(*stored.productSumInsuredState);
        QVERIFY(sum);
        QCOMPARE(sum->currencyType, ProductCurrencyType::rub);
        QCOMPARE(sum->currencySum, QStringLiteral("100 000"));
        QCOMPARE(stored.productNumberAndAgeOfLampoonState->insureds, QStringList({QStringLiteral("03.04.1985")}));
        app().screenshot(QStringLiteral("product_flow_russia_priced"));
    }

    // In Russia, one traveller aged 80: no online purchase, the application goes to the insurer.
    void inRussiaWithATravellerAged80EndsOnTheApplicationPage() {
        m_server->on("POST", kApplication, answer("{\"message\":\"ok\"}"));
        openLink();
        app().tap(QStringLiteral("inRussiaButton"));
        QVERIFY(onTop(ProductTravelDatesRoute::name)); // the countries step is passed by
        const QString id = app().drafts->currentDraft().id;
        QVERIFY(app().drafts->currentDraft().inRussia);

        ProductDraftEntity trip = travel_samples::tripDraft();
        trip.productCountrySelectionState.reset(); // set by the entry sheet
        trip.productNumberAndAgeOfLampoonState = travel_samples::birthDates({QStringLiteral("01.01.1945")});
        app().drafts->updateCurrentDraft(tripSteps(trip));
        auto price = app().router->push(ProductPreliminaryPriceRoute({.id = id}));
        Q_UNUSED(price);
        QVERIFY(onTop(ProductPreliminaryPriceRoute::name));
        QVERIFY(settled(QStringLiteral("ProductPreliminaryPriceScreen")));
        QVERIFY(shown(QStringLiteral("designButton")));
        QVERIFY(!app().drafts->draft(id)->applicationProcess); // nothing decided before the travellers

        // The policyholder through the form (a Russian passport, the address as typed).
        press(QStringLiteral("priceList"), QStringLiteral("designButton"));
        QVERIFY(onTop(ProductInsuredRoute::name));
        auto* form = app().router->topPage()->properties().value(QStringLiteral("form")).value<ProductInsuredForm*>();
        QVERIFY(form);
        QVERIFY(form->inRussia());
        fillPolicyholder(*form, false);
        QVERIFY(settled(QStringLiteral("ProductInsuredScreen")));
        press(QStringLiteral("insuredList"), QStringLiteral("furtherButton"));
        QVERIFY(onTop(ProductTravelerRoute::name));

        ProductTravelersState travellers;
        travellers.travelers = {travel_samples::traveler(QStringLiteral("ИВАНОВ ИВАН"), QStringLiteral("01.01.1945"),
                                                         ProductGenderType::male)};
        travellers.isTravelersValid = true;
        travellersSaved(travellers);
        QVERIFY(onTop(ProductPreliminaryPriceRoute::name));
        QVERIFY(app().drafts->draft(id)->applicationProcess);
        QVERIFY(settled(QStringLiteral("ProductPreliminaryPriceScreen")));
        QVERIFY(shown(QStringLiteral("applicationButton")));
        QVERIFY(!app().item(QStringLiteral("paymentButton")));
        QVERIFY(!app().item(QStringLiteral("calculateButton")));

        press(QStringLiteral("priceList"), QStringLiteral("applicationButton"));
        QVERIFY(onTop(ProductApplicationProcessRoute::name));
        QCOMPARE(requests(kApplication), 1);
        QCOMPARE(requests(kAgrCalc), 0);
        QCOMPARE(requests(kConfirm), 0);
        QVERIFY(!app().drafts->draft(id));
        QVERIFY(settled(QStringLiteral("ProductApplicationProcessScreen")));
        QVERIFY(screen_test::tapAccessible(app().quick(), translated("application_process.button")));
        QTRY_COMPARE_WITH_TIMEOUT(app().router->depth(), 1, kLoadedWaitMs);
        purchaseIsOver();
    }
};

QTEST_MAIN(TestProductTravelCheckoutFlow)
#include "tst_product_travel_checkout_flow.moc"
