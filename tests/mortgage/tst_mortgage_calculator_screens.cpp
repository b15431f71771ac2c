// The calculator, results and success pages and the draft card offscreen inside the mortgage flow
// on the loopback back end: which parts the bank's flags show, the checks of "calc" and their
// banners, the ticks that empty their fields, the results' blocks and the contact form's checks,
// one request per press, the home card and the delete-draft dialog. Every test fails on any QML
// warning; the pages leave their pictures in the build folder.

#include "foundation/localization/localization.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"
#include "features/mortgage/mortgage_calculator/presentation/calculator_page.h"
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"
#include "features/mortgage/presentation/widgets/mortgage_draft_actions.h"
#include "tests/mortgage/mortgage_flow_app.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/await_task.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/qml_warnings.h"
#include "features/mortgage/mortgage_routes.h"

#include <QtTest>

using namespace mortgage_flow;

// A QObject whose private slots QtTest runs in declaration order, with init before each test and
// cleanup after it, so every test builds its own FlowApp and draft store from nothing; only the
// helpers above the slots carry shared steps.
class TestMortgageCalculatorScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<FlowApp> m_app;
    // Dereferences m_app without a check, so it may be called only between init and cleanup, while
    // the unique_ptr holds an app.
    FlowApp& app() { return *m_app; }

    // The flow on a stored draft whose calculator shows that case.
    void openOn(const MortgageCommonDataState& snapshot) {
        // The draft is created and filled with the snapshot on the calculator page before the
        // push, because the route is built from the id of the then current draft.
        app().drafts->initialDraft();
        app().drafts->updateCurrentDraft(snapshot, MortgageFormPages::calculator);
        (void)app().router->push(MortgageFlowWrapperRoute({.draftId = app().drafts->getCurrentDraft().id}));
        // Waits, re-checking, until the top route of the flow is the calculator, under the name
        // the flow reports.
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QTRY_VERIFY(app().item(QStringLiteral("calcButton")));
        // A fixed pause after the button exists, so later taps and screenshots start from a page
        // that has finished appearing.
        QTest::qWait(300);
    }
    // Pushes the wrapper route with no draft id, so the flow starts from an empty case instead of
    // a stored one.
    void openFresh() {
        (void)app().router->push(MortgageFlowWrapperRoute());
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QTRY_VERIFY(app().item(QStringLiteral("calcButton")));
        QTest::qWait(300);
    }
    void calc() {
        // QVERIFY in a helper returns only from the helper: after a failure here the calling test
        // keeps running, though QtTest has already recorded the failure.
        QVERIFY(app().scrolledTo(QStringLiteral("calculatorForm"), QStringLiteral("calcButton")));
        app().tap(QStringLiteral("calcButton"));
    }
    // A bank with every flag and life insurance with a co-borrower; the field brought into view.
    QQuickItem* openOnHealthAt(const QString& field) {
        // health(true) is the sample with a co-borrower, so both persons' life-and-health forms
        // are on the page.
        MortgageCommonDataState s;
        s.bank = mortgage_samples::bank();
        s.city = mortgage_samples::city();
        s.healthInsurance = mortgage_samples::health(true);
        openOn(s);
        // Returns null when the field cannot be brought into view; every caller checks the pointer
        // before using it.
        return app().scrolledTo(QStringLiteral("calculatorForm"), field);
    }
    bool shown(const QString& name) { return app().item(name) != nullptr; }
    // Returns the field's errorText, or a marker naming the field when no item has that name, so a
    // missing field fails the comparison with a readable value instead of dereferencing null.
    QString errorUnder(const QString& field) {
        QQuickItem* f = app().item(field);
        return f ? f->property("errorText").toString() : QStringLiteral("<no %1>").arg(field);
    }
    // A bank with only a name, an aisId and isActive set; every other member keeps its default,
    // and the tests use it as the bank with every flag off.
    static BankEntity bankWithout() {
        BankEntity b;
        b.name = QStringLiteral("Бета");
        b.aisId = 12;
        b.isActive = 1;
        return b;
    }
    // Expected texts go through the same translation as the pages, so they follow the "ru" locale
    // chosen in initTestCase.
    static QString key(const char* k) { return translate(QString::fromLatin1(k)); }

private slots:
    // Runs once for the whole case, before the first init.
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() {
        // Armed before the app is built, so warnings raised while FlowApp is created and shown
        // count against this test too.
        screen_test::failOnWarnings();
        m_app = std::make_unique<FlowApp>();
        QVERIFY(app().show());
    }
    void cleanup() {
        // The app is destroyed first; flushing DeferredDelete then deletes objects scheduled with
        // deleteLater now, so warnings they raise while dying are charged to this test and not to
        // the next one.
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    void bankFlagsDecideTheParts_data() {
        QTest::addColumn<bool>("allFlags");
        // Two rows: the sample bank with every flag, and bankWithout with none.
        QTest::newRow("every flag on") << true;
        QTest::newRow("every flag off") << false;
    }
    void bankFlagsDecideTheParts() {
        QFETCH(bool, allFlags);
        MortgageCommonDataState s;
        s.bank = allFlags ? mortgage_samples::bank() : bankWithout();
        s.city = mortgage_samples::city();
        s.healthInsurance = HealthInsuranceEntity{};
        // A flat, so of the bank's building ticks the built-up-to-1980 one is the one that can
        // show.
        s.propertyInsurance = PropertyInsuranceEntity{};
        s.propertyInsurance->type = PropertyType::flat;
        openOn(s);
        // scrolledTo returns null for a part the page does not build, so each part must be found
        // exactly when the flags are on; the failure message names the part.
        for (const char* name : {"interestRateField", "agreementDateField", "agreementCityField", "titleSwitch",
                                 "coborrowerSwitch"})
            QVERIFY2((app().scrolledTo(QStringLiteral("calculatorForm"), QString::fromLatin1(name)) != nullptr) == allFlags, name);
        // The ticks of the bank follow too (a flat shows the built-up-to-1980 tick, not the townhouse one).
        QCOMPARE(screen_test::findAccessibleItem(app().quick()->contentItem(), key("year_of_construction_to_1980_inclusive")) != nullptr,
                 allFlags);
        // The townhouse tick must be absent in both rows, since the property is a flat.
        QVERIFY(!screen_test::findAccessibleItem(app().quick()->contentItem(), key("type_of_building_townhouse")));
        QCOMPARE(app().textOf(QStringLiteral("bankField")), s.bank->name);
        // The sample city shows under its display name.
        QCOMPARE(app().textOf(QStringLiteral("cityField")), QStringLiteral("Тверь"));
        // Each row leaves its own picture, so the two screenshots do not overwrite each other.
        app().screenshot(allFlags ? QStringLiteral("mortgage_calculator_all_flags") : QStringLiteral("mortgage_calculator_no_flags"));
    }

    // Each tick of the calculator is one check box named by its text, read once, and ticks on
    // the press action: no second box for its text.
    void eachTickIsOneCheckBox() {
        MortgageCommonDataState s;
        s.bank = mortgage_samples::bank();
        s.city = mortgage_samples::city();
        s.healthInsurance = HealthInsuranceEntity{};
        s.propertyInsurance = PropertyInsuranceEntity{};
        s.propertyInsurance->type = PropertyType::flat;
        openOn(s);
        QStringList boxes;
        // Gathers the accessible name of every shown check box, so a tick exposed twice under one
        // text would count two.
        for (QAccessibleInterface* n : assistive::shownNodes(app().quick()))
            if (n->role() == QAccessible::CheckBox) boxes << n->text(QAccessible::Name);
        const QString tick = key("year_of_construction_to_1980_inclusive");
        // On failure the message lists every box name found.
        QVERIFY2(boxes.count(tick) == 1, qPrintable(boxes.join(" | ")));
        QCOMPARE(boxes.count(key("i_dont_know_interest_rate")), 1);
        // The contract's tick stands under its date and under its city: one box in each place.
        QVERIFY(app().item(QStringLiteral("notConcludedTick")) && app().item(QStringLiteral("notConcludedCityTick")));
        // This text appears twice by design, once under the agreement date and once under its
        // city, and the item check above proves both boxes exist.
        QCOMPARE(boxes.count(key("loan_agreement_has_not_been_concluded_yet")), 2);
        // Comparing with an engaged optional fails both when the box is ticked and when checked()
        // yields no value.
        QCOMPARE(assistive::checked(app().quick(), tick), std::optional<bool>(false));
        QVERIFY(assistive::press(app().quick(), tick));
        // QTRY allows the state to change after the press action returns.
        QTRY_COMPARE(assistive::checked(app().quick(), tick), std::optional<bool>(true));
    }

    // A phone shows the keyboard a field asks for: the rate and the co-borrower's share need the
    // decimal point, the other number fields digits only.
    void numberKeyboards_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("decimals");
        // Two decimal rows and three digits-only rows.
        QTest::newRow("interest rate") << "interestRateField" << true;
        QTest::newRow("co-borrower share") << "coborrowerPercentageField" << true;
        QTest::newRow("loan amount") << "loanAmountField" << false;
        QTest::newRow("height") << "heightField" << false;
        QTest::newRow("co-borrower weight") << "coborrowerWeightField" << false;
    }
    void numberKeyboards() {
        QFETCH(QString, field);
        QFETCH(bool, decimals);
        QQuickItem* item = openOnHealthAt(field);
        QVERIFY(item);
        // The hint sits on the inner input that the field item exposes through its "field"
        // property, not on the field item itself.
        auto* input = item->property("field").value<QQuickItem*>();
        QVERIFY(input);
        // The property comes back as an int and is turned back into flags before testing single
        // bits.
        const auto hints = Qt::InputMethodHints(input->property("inputMethodHints").toInt());
        // Exactly one of the two flags is set: decimal fields carry FormattedNumbersOnly without
        // DigitsOnly, the others the reverse.
        QCOMPARE(hints.testFlag(Qt::ImhFormattedNumbersOnly), decimals);
        QCOMPARE(hints.testFlag(Qt::ImhDigitsOnly), !decimals);
        // Digits-only rows end here; only decimal fields get the typing check.
        if (!decimals) return;
        // What such a keyboard gives is taken and passes the check.
        item->setProperty("text", QString());
        QVERIFY(app().type(field, QStringLiteral("7.5")));
        QCOMPARE(app().textOf(field), QStringLiteral("7.5"));
        QCOMPARE(item->property("errorText").toString(), QString());
    }

    // The decimal keyboard may offer a comma in place of the point: the rate and the share read it
    // as the point, and the page keeps (and checks) the value with the point.
    void aCommaIsTheDecimalPoint_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("accepted");
        // Pairs each field's object name with its CalculatorForm enumerator, passed through an int
        // column and turned back into a Field in the test.
        const struct {
            const char* name;
            const char* field;
            int value;
        } fields[] = {{"rate", "interestRateField", CalculatorForm::InterestRate},
                      {"share", "coborrowerPercentageField", CalculatorForm::CoborrowerPercentage}};
        for (const auto& f : fields) {
            // Adds one row per field and input, named like "rate 7,5", giving ten rows over the
            // two fields.
            auto row = [&](const char* typed, const char* kept, bool accepted) {
                QTest::addRow("%s %s", f.name, typed) << QString::fromLatin1(f.field) << f.value << QString::fromLatin1(typed)
                                                      << QString::fromLatin1(kept) << accepted;
            };
            row("7,5", "7.5", true);
            row("7.5", "7.5", true);
            // A trailing separator is kept and still passes: "7," becomes "7.".
            row("7,", "7.", true);
            // A leading separator too: ",5" becomes ".5".
            row(",5", ".5", true);
            // Every comma is turned into a point, so "7,5,1" is kept as "7.5.1", and the check
            // rejects that value for having two points.
            row("7,5,1", "7.5.1", false);
        }
    }
    void aCommaIsTheDecimalPoint() {
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, accepted);
        QQuickItem* item = openOnHealthAt(field);
        QVERIFY(item);
        item->setProperty("text", QString());
        QVERIFY(app().type(field, typed));
        QCOMPARE(app().textOf(field), kept);
        // The item's "page" property leads to the page object behind the form, so the kept text
        // and its error can be read in the page as well as on screen.
        auto* page = item->property("page").value<MortgageCalculatorPage*>();
        QVERIFY(page);
        // The page must hold the value with the point, the same text the field shows.
        QCOMPARE(page->field(CalculatorForm::Field(value))->text(), kept);
        // Accepted rows leave both the page's error and the field's errorText empty; rejected rows
        // fill both.
        QCOMPARE(page->field(CalculatorForm::Field(value))->error().isEmpty(), accepted);
        QCOMPARE(item->property("errorText").toString().isEmpty(), accepted);
    }

    // With a co-borrower the two life-and-health forms ask the same: a screen reader hears every
    // field with its person, and the loan agreement's city with its block, so no two fields read
    // alike (the gender options and the danger ticks neither).
    void fieldNamesSayTheirBlock() {
        MortgageCommonDataState s;
        s.bank = mortgage_samples::bank(); // every flag on: the agreement's city and the danger ticks show
        s.city = mortgage_samples::city();
        s.healthInsurance = mortgage_samples::health(true);
        openOn(s);
        // Scrolled to the co-borrower form so that its fields are among the shown nodes gathered
        // below.
        QVERIFY(app().scrolledTo(QStringLiteral("calculatorForm"), QStringLiteral("coborrowerForm")));
        QStringList fields;
        QSet<QString> options;
        QSet<QString> dangerTicks;
        for (QAccessibleInterface* node : assistive::shownNodes(app().quick())) {
            const QString name = node->text(QAccessible::Name);
            // Only editable text nodes count as fields; gender options and danger ticks are
            // matched by the ending of their names.
            if (node->role() == QAccessible::EditableText) fields << name;
            if (node->role() == QAccessible::RadioButton && (name.endsWith(key("man")) || name.endsWith(key("women")))) options << name;
            if (node->role() == QAccessible::CheckBox && name.endsWith(key("high_risk_profession"))) dangerTicks << name;
        }
        const QString fieldList = fields.join(QStringLiteral(" | "));
        // Turning the list into a set drops duplicates, so equal sizes mean no two fields share a
        // name.
        QCOMPARE(QSet<QString>(fields.cbegin(), fields.cend()).size(), fields.size());
        // Names in a block read "<person>: <label>", for example borrower prefix plus the height
        // label.
        const QString borrower = key("a11y.borrower") + QStringLiteral(": ");
        const QString coborrower = key("a11y.coborrower") + QStringLiteral(": ");
        for (const char* label : {"date_of_birth", "height", "weight"}) {
            QVERIFY2(fields.contains(borrower + key(label)), qPrintable(fieldList));
            QVERIFY2(fields.contains(coborrower + key(label)), qPrintable(fieldList));
        }
        QVERIFY2(fields.contains(coborrower + key("percentage_of_participation")), qPrintable(fieldList));
        // The flow's own city reads without a prefix, while the agreement's city below carries its
        // block's prefix.
        QVERIFY2(fields.contains(key("city")), qPrintable(fieldList));
        QVERIFY2(fields.contains(key("a11y.loan_agreement") + QStringLiteral(": ") + key("city")), qPrintable(fieldList));
        // Options read "<person>: <gender>, <option>", four names in all.
        const QString gender = key("gender") + QStringLiteral(", ");
        QCOMPARE(options, (QSet<QString>{borrower + gender + key("man"), borrower + gender + key("women"),
                                         coborrower + gender + key("man"), coborrower + gender + key("women")}));
        QCOMPARE(dangerTicks, (QSet<QString>{borrower + key("high_risk_profession"), coborrower + key("high_risk_profession")}));
    }

    void infoIconsOpenTheirExplanations() {
        MortgageCommonDataState s;
        s.bank = mortgage_samples::bank();
        // Health insurance chosen and no property, with the flagged bank so the title and danger
        // icons show.
        s.healthInsurance = HealthInsuranceEntity{};
        openOn(s);
        QVERIFY(app().scrolledTo(QStringLiteral("calculatorForm"), QStringLiteral("titleInfo")));
        app().tap(QStringLiteral("titleInfo"));
        QTRY_VERIFY(app().item(QStringLiteral("detailedInfoText")));
        // The title icon shows its explanation in an item whose text is the translated
        // title-insurance info.
        QCOMPARE(app().item(QStringLiteral("detailedInfoText"))->property("text").toString(), key("info_about_title_insurance"));
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_title_info"));
        // Closes the first explanation, so the modal count checked next comes from the danger icon
        // alone.
        account_screens::ScreenApp::clearOverlays();
        QTest::qWait(300);

        QVERIFY(app().scrolledTo(QStringLiteral("calculatorForm"), QStringLiteral("dangerInfo")));
        app().tap(QStringLiteral("dangerInfo"));
        // Exactly one modal after the danger icon.
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 1);
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_danger_info"));
        // The danger explanation shows one bullet per line of its translated text, so a text of
        // three lines must give three bullet items.
        QTRY_COMPARE(screen_test::findItems(app().quick()->contentItem(), QStringLiteral("bulletItem")).size(),
                     int(key("high_risk_activity_info").split(QLatin1Char('\n')).size()));
    }

    void calcChecksBeforeAnything_data() {
        QTest::addColumn<bool>("health");
        QTest::addColumn<QString>("banner");
        // With no insurance chosen the banner asks what to insure; with health data but no gender
        // it asks for the gender.
        QTest::newRow("nothing chosen") << false << key("necessary_to_specify_what_to_insure");
        QTest::newRow("no gender") << true << key("necessary_to_specify_the_gender");
    }
    void calcChecksBeforeAnything() {
        QFETCH(bool, health);
        QFETCH(QString, banner);
        MortgageCommonDataState s;
        s.bank = bankWithout();
        s.city = mortgage_samples::city();
        s.loanAgreement = LoanAgreementEntity{};
        // A filled loan amount, with spaces grouping the digits, so the banner is not about an
        // empty amount.
        s.loanAgreement->loanAmount = QStringLiteral("1 000 000");
        if (health) {
            HealthInsuranceEntity h;
            // Birth date, height and weight are filled and the gender left unset, so the gender is
            // the only thing missing in that row.
            h.birthDate = QStringLiteral("01.01.1990");
            h.height = QStringLiteral("180");
            h.weight = QStringLiteral("80");
            s.healthInsurance = h;
        }
        openOn(s);
        calc();
        QTRY_VERIFY(account_screens::bannerTitled(banner));
        // Only one banner, the one for the first missing choice.
        QCOMPARE(account_screens::bannerCount(), 1);
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        // The checks stop the press on the page: no request reaches the loopback server.
        QVERIFY(app().server.requests().isEmpty());
        app().screenshot(QStringLiteral("mortgage_calculator_check_banner"));
    }

    void invalidFieldsShowTheirMessages() {
        openFresh();
        QVERIFY(app().scrolledTo(QStringLiteral("calculatorForm"), QStringLiteral("healthSwitch")));
        // Turning health on builds the life-and-health fields, among them the weight field awaited
        // next.
        app().tapSwitch(QStringLiteral("calculatorForm"), QStringLiteral("healthSwitch"));
        QTRY_VERIFY(app().item(QStringLiteral("weightField")));
        // A weight with a leading zero, which the check rejects as invalid rather than empty.
        QVERIFY(app().typeIn(QStringLiteral("calculatorForm"), QStringLiteral("weightField"), QStringLiteral("075")));
        calc();
        // The empty-field message is compared with a leading space, the form in which the fields
        // report it.
        const QString empty = QLatin1Char(' ') + key("error_empty_field");
        // QTRY only for the first message; the others are checked directly once it has appeared.
        QTRY_COMPARE(errorUnder(QStringLiteral("bankField")), empty);
        QCOMPARE(errorUnder(QStringLiteral("cityField")), empty);
        QCOMPARE(errorUnder(QStringLiteral("loanAmountField")), empty);
        QCOMPARE(errorUnder(QStringLiteral("weightField")), key("invalid_value"));
        QVERIFY(app().server.requests().isEmpty());
        // Scrolled back to the top field so the screenshot shows the messages.
        QVERIFY(app().scrolledTo(QStringLiteral("calculatorForm"), QStringLiteral("bankField")));
        app().screenshot(QStringLiteral("mortgage_calculator_field_errors"));
    }

    void ticksEmptyTheirFields() {
        MortgageCommonDataState s;
        s.bank = mortgage_samples::bank();
        openOn(s);
        const QString form = QStringLiteral("calculatorForm");
        QVERIFY(app().typeIn(form, QStringLiteral("interestRateField"), QStringLiteral("7.5")));
        QTRY_COMPARE(app().textOf(QStringLiteral("interestRateField")), QStringLiteral("7.5"));
        QVERIFY(app().scrolledTo(form, QStringLiteral("unknownInterestRateTick")));
        // The tick is tapped by its accessible name.
        QVERIFY(screen_test::tapAccessible(app().quick(), key("i_dont_know_interest_rate")));
        QTRY_COMPARE(app().textOf(QStringLiteral("interestRateField")), QString());
        // The ticked rate field is emptied and also made read-only.
        QVERIFY(app().item(QStringLiteral("interestRateField"))->property("readOnly").toBool());
        QVERIFY(app().typeIn(form, QStringLiteral("agreementDateField"), QStringLiteral("01022023")));
        // Eight typed digits are shown with points as a date: "01022023" becomes "01.02.2023".
        QTRY_COMPARE(app().textOf(QStringLiteral("agreementDateField")), QStringLiteral("01.02.2023"));
        QVERIFY(app().scrolledTo(form, QStringLiteral("notConcludedTick")));
        QVERIFY(screen_test::tapAccessible(app().quick(), key("loan_agreement_has_not_been_concluded_yet")));
        QTRY_COMPARE(app().textOf(QStringLiteral("agreementDateField")), QString());
        // One mark: both ticks show it, and the agreement city takes no taps.
        QVERIFY(app().item(QStringLiteral("notConcludedTick"))->property("checked").toBool());
        QVERIFY(app().item(QStringLiteral("notConcludedCityTick"))->property("checked").toBool());
        app().tap(QStringLiteral("agreementCityField"));
        // A fixed wait, since the absence of a change cannot be awaited with QTRY; the calculator
        // must still be on top.
        QTest::qWait(200);
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        app().screenshot(QStringLiteral("mortgage_calculator_ticks"));
    }

    void resultsWithoutPricesShowTheNotice() {
        // The calculation for bank 42 answers 500 with a JSON message.
        app().server.on("POST", QStringLiteral("/api/v1/ais/IpotekByBankId/42/calc"),
                        TestBackend::json(QByteArray("{\"message\":\"down\"}"), 500));
        PropertyInsuranceEntity p = mortgage_samples::propertyRecord();
        // Runs the property precalculation directly so its state ends in an error before the flow
        // is opened.
        auto run = app().precalculation->fetchPropertyInsurancePrecalculation(p, 42, QStringLiteral("1"), QStringLiteral("1"), {});
        awaitTask(run);
        QVERIFY(app().precalculation->state().hasError());
        openFresh();
        // Entering from the store cleared the prices: the notice either way.
        (void)app().flow()->push(MortageCalculatorContactInfoRoute());
        QTRY_VERIFY(app().item(QStringLiteral("resultsNotice")));
        // No prices block, yet the submit button is still offered.
        QVERIFY(!app().item(QStringLiteral("prices")));
        QVERIFY(app().item(QStringLiteral("submitButton")));
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_results_notice"));
    }

    void contactChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("phoneError");
        // A Latin name and an eight-digit phone are both rejected.
        QTest::newRow("latin name, short phone") << "Ivanov Ivan" << "91234567" << key("invalid_cyrillic_full_name")
                                                  << key("invalid_phone_number");
        // A ten-digit phone passes, so only the name, which ends in a digit, gets a message.
        QTest::newRow("name ends in a digit") << "Иванов 2" << "9123456789" << key("invalid_cyrillic_full_name") << "";
        // Both fields left empty give the empty-field message under each.
        QTest::newRow("empty") << "" << "" << QString(QLatin1Char(' ') + key("error_empty_field"))
                               << QString(QLatin1Char(' ') + key("error_empty_field"));
    }
    void contactChecks() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, nameError);
        QFETCH(QString, phoneError);
        openFresh();
        (void)app().flow()->push(MortageCalculatorContactInfoRoute());
        QTRY_VERIFY(app().item(QStringLiteral("submitButton")));
        QTest::qWait(300);
        const QString form = QStringLiteral("resultsForm");
        // The empty row types nothing, leaving both fields blank.
        if (!name.isEmpty()) QVERIFY(app().typeIn(form, QStringLiteral("fullNameField"), name));
        if (!phone.isEmpty()) QVERIFY(app().typeIn(form, QStringLiteral("phoneField"), phone));
        // A valid email in every row, so only the name and the phone differ between rows.
        QVERIFY(app().typeIn(form, QStringLiteral("emailField"), QStringLiteral("ivan@example.test")));
        QVERIFY(app().scrolledTo(form, QStringLiteral("submitButton")));
        app().tap(QStringLiteral("submitButton"));
        QTRY_COMPARE(errorUnder(QStringLiteral("fullNameField")), nameError);
        QCOMPARE(errorUnder(QStringLiteral("phoneField")), phoneError);
        // A short wait, then no feedback request may have been sent.
        QTest::qWait(100);
        QVERIFY(app().requestsTo(QStringLiteral("/api/v1/feedback/send-for-ipoteka")).isEmpty());
    }

    void oneRequestPerPress() {
        // The feedback reply is held back 600 ms, keeping the first request in flight while the
        // button is pressed again.
        app().server.on("POST", QStringLiteral("/api/v1/feedback/send-for-ipoteka"),
                        TestBackend::json(QByteArray("{}")).after(std::chrono::milliseconds(600)));
        MortgageCommonDataState s;
        s.contactInfo = ContactDataEntity{QStringLiteral("ivan@example.test"), QStringLiteral("+7 (912) 345-6789")};
        s.personalInfo = mortgage_samples::personalInfo();
        // Contacts and personal data are placed in the shared data so the contact form opens
        // filled and valid.
        app().data->replaceState(s);
        openFresh(); // clears the case: fill it again as a later step would have
        app().data->replaceState(s);
        (void)app().flow()->push(MortageCalculatorContactInfoRoute());
        QTRY_VERIFY(app().item(QStringLiteral("submitButton")));
        QTest::qWait(300);
        // Opened with contacts and personal data, the form starts filled.
        QCOMPARE(app().textOf(QStringLiteral("emailField")), QStringLiteral("ivan@example.test"));
        QVERIFY(!app().textOf(QStringLiteral("fullNameField")).isEmpty());
        QVERIFY(app().scrolledTo(QStringLiteral("resultsForm"), QStringLiteral("submitButton")));
        app().tap(QStringLiteral("submitButton"));
        // The button turns disabled once the first press sends the request.
        QTRY_VERIFY(!app().item(QStringLiteral("submitButton"))->isEnabled());
        // A second press on the disabled button.
        app().tap(QStringLiteral("submitButton"));
        // Checked at once, while the delayed reply is still outstanding: the form is still on top.
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorContactInfoRoute"));
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorSuccessRoute"));
        // Two presses, one request.
        QCOMPARE(app().requestsTo(QStringLiteral("/api/v1/feedback/send-for-ipoteka")).size(), 1);
    }

    // The property questionnaire block: loads once per visit, numbers its cards, records "no" for
    // every unanswered question, and a tap on "yes" answers only that question.
    void propertyQuestionnaireBlock() {
        const QString path = QStringLiteral("/api/v1/productIpoteka/list-mortgage-property-questions");
        // The question list answers with the sample, which yields three questions.
        app().server.on("GET", path, TestBackend::json(QByteArray(mortgage_samples::kQuestionsAnswer)));
        // The cubit is declared before the windows, so they are destroyed first and never outlive
        // the object their QML holds.
        QuestionsListCubit questions(locator().get<IMortageCalc>());
        // Builds a new window around the question block from inline QML each call, with the cubit
        // passed as a required property; calling it twice shows the block a second time in the
        // same visit.
        auto makeBlock = [&] {
            return std::unique_ptr<QObject>(screen_test::create(*app().engine, QByteArray(
                "import QtQuick\n"
                "import QtQuick.Window\n"
                "import Marlevo\n"
                "Window {\n"
                "    id: win\n"
                "    width: 375; height: 600\n"
                "    color: AppTheme.white\n"
                "    required property QuestionsListCubit cubit\n"
                "    MortgagePropertyQuestions { x: 16; y: 16; width: 343; questions: win.cubit }\n"
                "}\n"),
                {{QStringLiteral("cubit"), QVariant::fromValue(&questions)}}));
        };
        std::unique_ptr<QObject> window = makeBlock();
        auto* quick = qobject_cast<QQuickWindow*>(window.get());
        QVERIFY(quick && screen_test::exposed(quick));
        QTRY_COMPARE(screen_test::findItems(quick->contentItem(), QStringLiteral("questionCard")).size(), 3);
        const auto cards = screen_test::findItems(quick->contentItem(), QStringLiteral("questionCard"));
        // Titles are numbered from one: the first card's title starts with "1. ".
        QCOMPARE(screen_test::findItem(cards[0], QStringLiteral("questionTitle"))->property("text").toString(),
                 QStringLiteral("1. Болеете?"));
        // The first sample question shows its description and the second hides it.
        QVERIFY(screen_test::findItem(cards[0], QStringLiteral("questionDescription"))->isVisible());
        QVERIFY(!screen_test::findItem(cards[1], QStringLiteral("questionDescription"))->isVisible());
        // Shown: every question answered "no", as the ticked boxes say.
        QTRY_COMPARE(questions.propertyQuestions().size(), 3);
        for (const auto& q : questions.propertyQuestions()) QCOMPARE(q.answerCode(), QStringLiteral("N"));
        // The folder is created beside the executable, and this window is grabbed directly, since
        // it is not the app's window.
        QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
        quick->grabWindow().save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/mortgage_property_questions.png"));

        screen_test::tap(quick, screen_test::findItem(cards[1], QStringLiteral("answerYes")));
        // "Y" on the second card changes only the answer at index 1.
        QTRY_COMPARE(questions.propertyQuestions().at(1).answerCode(), QStringLiteral("Y"));
        QCOMPARE(questions.propertyQuestions().at(0).answerCode(), QStringLiteral("N"));
        // The ticked box again: nothing changes.
        screen_test::tap(quick, screen_test::findItem(cards[1], QStringLiteral("answerYes")));
        QTest::qWait(50);
        QCOMPARE(questions.propertyQuestions().at(1).answerCode(), QStringLiteral("Y"));

        // Shown again in the same visit: no second request, the answers stay.
        window.reset();
        window = makeBlock();
        QTRY_COMPARE(screen_test::findItems(qobject_cast<QQuickWindow*>(window.get())->contentItem(), QStringLiteral("questionCard")).size(), 3);
        // Still one request to the questions path: the second block reuses the loaded list.
        QCOMPARE(app().requestsTo(path).size(), 1);
        QCOMPARE(questions.propertyQuestions().at(1).answerCode(), QStringLiteral("Y"));
    }

    // The home card of a mortgage draft: its texts, a tap resumes the draft, delete asks first.
    void draftCardResumesAndDeletes() {
        // Creates a draft holding a bank on the calculator page and keeps a copy of it.
        app().drafts->initialDraft();
        MortgageCommonDataState s;
        s.bank = mortgage_samples::bank();
        app().drafts->updateCurrentDraft(s, MortgageFormPages::calculator);
        const MortgageDraftEntity draft = app().drafts->getCurrentDraft();
        // A second initialDraft makes another draft current, so the tap below must switch drafts.
        app().drafts->initialDraft(); // another draft is current
        // The draft card alone in its own window, bound to the app router, the draft's id and its
        // creation time.
        std::unique_ptr<QObject> window(screen_test::create(*app().engine, QByteArray(
            "import QtQuick\n"
            "import QtQuick.Window\n"
            "import Marlevo\n"
            "Window {\n"
            "    id: win\n"
            "    width: 375; height: 200\n"
            "    color: AppTheme.pageBackground\n"
            "    required property var appRouter\n"
            "    required property string cardId\n"
            "    required property string created\n"
            "    MortgageDraft { x: 16; y: 40; width: 343; router: win.appRouter; draftId: win.cardId;\n"
            "                    dateTimeCreate: win.created }\n"
            "}\n"),
            {{QStringLiteral("appRouter"), QVariant::fromValue<QObject*>(app().router.get())},
             {QStringLiteral("cardId"), draft.id}, {QStringLiteral("created"), draft.dateTimeCreate}}));
        auto* cardWindow = qobject_cast<QQuickWindow*>(window.get());
        QVERIFY(cardWindow);
        QVERIFY(screen_test::exposed(cardWindow));
        // The card is found by an object name made of a prefix and the draft id.
        QQuickItem* card = account_screens::visibleItem(cardWindow, QStringLiteral("mortgageDraft_") + draft.id);
        QVERIFY(card);
        QCOMPARE(account_screens::visibleItem(cardWindow, QStringLiteral("draftTitle"))->property("text").toString(),
                 key("policyholder_form.caption"));
        // The date is compared with draftDateText applied to the same creation time.
        QCOMPARE(account_screens::visibleItem(cardWindow, QStringLiteral("draftDate"))->property("text").toString(),
                 MortgageDraftActions::instance().draftDateText(draft.dateTimeCreate));
        QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
        cardWindow->grabWindow().save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/mortgage_draft_card.png"));

        screen_test::tap(cardWindow, card);
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        // Resuming makes the card's draft current again and loads its bank into the shared data.
        QCOMPARE(app().drafts->getCurrentDraft().id, draft.id);
        QCOMPARE(app().data->state().bank, s.bank);
        // Back to the root before the delete dialogs.
        app().router->popUntilRoot();
        QTRY_COMPARE(app().topName(), QStringLiteral("RootRoute"));

        // Delete asks; cancel keeps the draft, delete removes it.
        for (const QString& answer : {QStringLiteral("dialogActioncancel"), QStringLiteral("dialogActiondelete")}) {
            // removeDraft asks with a dialog before removing anything.
            MortgageDraftActions::instance().removeDraft(draft.id);
            QTRY_VERIFY(app().item(answer));
            QTest::qWait(300);
            // Only the first pass leaves a picture of the dialog.
            if (answer == QLatin1String("dialogActioncancel")) app().screenshot(QStringLiteral("mortgage_draft_remove_dialog"));
            app().tap(answer);
            QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
            // The draft is still stored after cancel and gone after delete.
            QCOMPARE(app().drafts->state().indexOf(draft.id).has_value(), answer == QLatin1String("dialogActioncancel"));
        }
        // Only the second draft made above remains.
        QCOMPARE(app().drafts->state().drafts.size(), 1);
    }

    void deleteDraftDialogRemovesTheCurrentDraft() {
        // Opening fresh makes a current draft, whose id is kept.
        openFresh();
        const QString id = app().drafts->getCurrentDraft().id;
        MortgageCommonDataState s;
        s.bank = mortgage_samples::bank();
        // The shared data gets a bank, so the last check can compare it.
        app().data->replaceState(s);
        showDeleteDraftDialog(app().flow());
        QTRY_VERIFY(app().item(QStringLiteral("MortgageDeleteDraftDialog")));
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_delete_draft_dialog"));
        // Buttons are matched by their translated text in upper case.
        QVERIFY(screen_test::tapAccessible(app().quick(), key("cancel").toUpper()));
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
        // Cancel keeps the current draft.
        QVERIFY(app().drafts->state().indexOf(id));
        showDeleteDraftDialog(app().flow());
        QTRY_VERIFY(app().item(QStringLiteral("MortgageDeleteDraftDialog")));
        QTest::qWait(300);
        // Choosing to leave goes back to the root and removes the current draft.
        QVERIFY(screen_test::tapAccessible(app().quick(), key("out").toUpper()));
        QTRY_COMPARE(app().topName(), QStringLiteral("RootRoute"));
        QVERIFY(!app().drafts->state().indexOf(id));
        // Leaving so keeps the shared data.
        QCOMPARE(app().data->state(), s);
    }
};

// QTEST_MAIN supplies main, creating the application and running the slots; the moc include is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestMortgageCalculatorScreens)
#include "tst_mortgage_calculator_screens.moc"
