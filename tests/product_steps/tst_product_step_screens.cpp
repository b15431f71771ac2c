// The trip step screens offscreen through the real route table: each opens from the current draft,
// shows its holder's state, takes taps and leaves by its button; any QML warning fails the test,
// and each step leaves a picture under the build folder.

#include "app/localization/localization.h"
#include "tests/product/travel_app.h"
#include "tests/support/qml_warnings.h"

#include <QtTest>

using namespace travel_screens;
using namespace std::chrono_literals;

namespace {
QString translated(const char* key) { return translate(QString::fromLatin1(key)); }
} // namespace

class TestProductStepScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TravelApp> m_app;
    TravelApp& app() { return *m_app; }

    // A new travel draft, the window shown and the step pushed on top of the root page.
    void open(const PageRouteInfo& route, bool inRussia = false) {
        app().drafts->initialDraft(std::nullopt, ProductType::agrTravelb2c, inRussia);
        QVERIFY(app().show());
        auto push = app().router->push(route);
        Q_UNUSED(push);
    }
    // Waits until the screen stands in the window.
    void waitFor(const char* screen) {
        const QString name = QString::fromLatin1(screen);
        QTRY_VERIFY(app().item(name));
        QTRY_COMPARE(app().item(name)->mapToScene(QPointF(0, 0)).x(), 0.0);
    }

private slots:
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() {
        screen_test::failOnWarnings();
        m_app = std::make_unique<TravelApp>();
        app().repository->clock = &app().clock;
        app().repository->catalogue = true;
    }
    void cleanup() { m_app.reset(); }

    void programs() {
        open(ProductInsuranceProgramRoute());
        waitFor("ProductInsuranceProgramScreen");
        QVERIFY(!app().item(QStringLiteral("programCard0")));
        app().clock.advance(1s);
        QTRY_VERIFY(app().item(QStringLiteral("programCard2")));
        app().tap(QStringLiteral("programCard1"));
        app().screenshot(QStringLiteral("product_programs"));
        // The information button shows the cover lines and leaves the choice.
        QQuickItem* info = app().item(QStringLiteral("programCard0"))->findChild<QQuickItem*>(QStringLiteral("programInfo"));
        QVERIFY(info);
        screen_test::tap(app().quick(), info);
        QTRY_VERIFY(app().item(QStringLiteral("programDetails")));
        QVERIFY(waitStill([this] { return app().item(QStringLiteral("programDetails")); }));
        app().screenshot(QStringLiteral("product_program_details"));
        TravelApp::clearOverlays();
        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE(app().topName(), QString(ProductNumberAndAgeOfLampoonRoute::name));
        const auto* d = unionCase<ProductInsuranceProgramData>(*app().drafts->currentDraft().productInsuranceProgramState);
        QCOMPARE(d->programType, ProductProgramType::clsProgramBPlus);
    }

    void sums() {
        app().repository->sums = {ProductSumEntity{QStringLiteral("30 000"), 30000},
                                  ProductSumEntity{QStringLiteral("50 000"), 50000}};
        open(ProductSumInsuredRoute());
        waitFor("ProductSumInsuredScreen");
        QTRY_VERIFY(app().item(QStringLiteral("sumRow1")));
        QVERIFY(app().item(QStringLiteral("currencyTabs")));
        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE(OverlayService::instance().snackBars()->rowCount(), 1);
        TravelApp::clearOverlays();
        app().tap(QStringLiteral("currencyTab1"));
        app().tap(QStringLiteral("sumRow1"));
        app().screenshot(QStringLiteral("product_sum_insured"));
        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE(app().topName(), QString(ProductInsuranceProgramRoute::name));
        const auto* d = unionCase<ProductSumInsuredData>(*app().drafts->currentDraft().productSumInsuredState);
        QCOMPARE(d->currencySum, QStringLiteral("50 000"));
        QCOMPARE(d->currencyType, ProductCurrencyType::usd);
    }

    void sumsInRussiaShowNoTabs() {
        app().repository->sumsRussia = {ProductSumEntity{QStringLiteral("100 000"), 100000}};
        open(ProductSumInsuredRoute(), true);
        waitFor("ProductSumInsuredScreen");
        QTRY_VERIFY(app().item(QStringLiteral("sumRow0")));
        QVERIFY(!app().item(QStringLiteral("currencyTabs")));
        app().screenshot(QStringLiteral("product_sum_insured_russia"));
    }

    void countries() {
        app().repository->countries = {ProductCountryEntity{650855857, QStringLiteral("Шенген"), 0, false},
                                       ProductCountryEntity{31, QStringLiteral("Беларусь"), 112, false},
                                       ProductCountryEntity{12, QStringLiteral("Франция"), 250, false}};
        app().repository->countriesFailures = 1;
        open(ProductCountrySelectionRoute());
        waitFor("ProductCountrySelectionScreen");
        QVERIFY(app().item(QStringLiteral("abroadQuestion")));
        QVERIFY(!app().item(QStringLiteral("furtherButton")));
        app().screenshot(QStringLiteral("product_countries_question"));
        app().tap(QStringLiteral("abroadNo"));
        // The first load fails: one banner and the retry button.
        QTRY_VERIFY(app().item(QStringLiteral("retryCountries")));
        QCOMPARE(OverlayService::instance().snackBars()->rowCount(), 1);
        TravelApp::clearOverlays();
        app().tap(QStringLiteral("retryCountries"));
        QTRY_VERIFY(app().item(QStringLiteral("countryRow2")));
        QVERIFY(!app().item(QStringLiteral("retryCountries")));
        QVERIFY(typeInto(app().quick(), QStringLiteral("countrySearch"), QStringLiteral("zzz")));
        QTRY_VERIFY(app().item(QStringLiteral("productNotFound")));
        app().screenshot(QStringLiteral("product_countries_not_found"));
        for (int i = 0; i < 3; ++i) QTest::keyClick(app().quick(), Qt::Key_Backspace);
        QTRY_VERIFY(app().item(QStringLiteral("countryRow2")));
        app().tap(QStringLiteral("countryRow2"));
        app().tap(QStringLiteral("countryRow1"));
        QTRY_VERIFY(app().item(QStringLiteral("countryChip1")));
        app().screenshot(QStringLiteral("product_countries"));
        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE(app().topName(), QString(ProductTravelDatesRoute::name));
        QList<qint64> ids;
        for (const auto& c : app().drafts->currentDraft().productCountrySelectionState->selectedCountries) ids << c.id;
        QCOMPARE(ids, (QList<qint64>{12, 31}));
    }

    void ages() {
        open(ProductNumberAndAgeOfLampoonRoute());
        waitFor("ProductNumberAndAgeOfLampoonScreen");
        QVERIFY(app().item(QStringLiteral("insuredCard0")));
        app().tap(QStringLiteral("furtherButton")); // the empty card refuses
        QCOMPARE(app().topName(), QString(ProductNumberAndAgeOfLampoonRoute::name));
        for (int i = 0; i < 4; ++i) app().tap(QStringLiteral("addInsured"));
        QTRY_VERIFY(app().item(QStringLiteral("insuredCard4")));
        QVERIFY(!app().item(QStringLiteral("addInsured")));
        QVERIFY(app().item(QStringLiteral("agesLimitHint")));
        app().screenshot(QStringLiteral("product_ages_five"));
    }

    void purposeWithProfessionPicker() {
        open(ProductPurposeOfTheTripRoute());
        waitFor("ProductPurposeOfTheTripScreen");
        QVERIFY(!app().item(QStringLiteral("professionField")));
        app().tap(QStringLiteral("purposeRow3"));
        QTRY_VERIFY(app().item(QStringLiteral("professionField")));
        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE(OverlayService::instance().snackBars()->rowCount(), 1);
        TravelApp::clearOverlays();
        app().tap(QStringLiteral("professionField"));
        QTRY_VERIFY(app().item(QStringLiteral("productSearchPicker")));
        QVERIFY(waitStill([this] { return app().item(QStringLiteral("productSearchPicker")); }));
        QVERIFY(typeInto(app().quick(), QStringLiteral("pickerSearch"), QStringLiteral("СВАР")));
        QTRY_VERIFY(!app().item(QStringLiteral("pickerEntry2")));
        app().screenshot(QStringLiteral("product_profession_picker"));
        app().tap(QStringLiteral("pickerEntry0"));
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("professionField")), QStringLiteral("Сварщик"));
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
        app().screenshot(QStringLiteral("product_purpose"));
        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE(app().topName(), QString(ProductSumInsuredRoute::name));
        QCOMPARE(app().drafts->currentDraft().productPurposeOfTheTripState->productPurposeOfTheTripType,
                 ProductPurposeOfTheTripType::clsWork3);
    }

    void dates() {
        app().clock.setNow(QDateTime(QDate(2025, 3, 10), QTime(12, 0)));
        open(ProductTravelDatesRoute());
        waitFor("ProductTravelDatesScreen");
        QVERIFY(app().item(QStringLiteral("kindTabs")));
        QVERIFY(!app().item(QStringLiteral("daysField")));
        QVERIFY(app().item(QStringLiteral("endField")));
        app().tap(QStringLiteral("kindTab1"));
        QTRY_VERIFY(app().item(QStringLiteral("daysField")));
        QCOMPARE(textOf(app().quick(), QStringLiteral("daysField")), QStringLiteral("365"));
        QVERIFY(!app().item(QStringLiteral("endField"))); // no valid start yet
        app().tap(QStringLiteral("furtherButton"));
        QCOMPARE(app().topName(), QString(ProductTravelDatesRoute::name));
        app().screenshot(QStringLiteral("product_dates_refused"));
    }

    void datesInRussiaShowNoTabs() {
        open(ProductTravelDatesRoute(), true);
        waitFor("ProductTravelDatesScreen");
        QVERIFY(!app().item(QStringLiteral("kindTabs")));
        app().screenshot(QStringLiteral("product_dates_russia"));
    }
};

QTEST_MAIN(TestProductStepScreens)
#include "tst_product_step_screens.moc"
