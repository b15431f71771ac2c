// The trip step screens offscreen through the real route table: each opens from the current draft,
// shows its holder's state, takes taps and leaves by its button; any QML warning fails the test,
// and each step leaves a picture under the build folder.

#include "foundation/localization/localization.h"
#include "features/product/domain/product_country_selection_cubit.h"
#include "features/product/domain/product_insured_cubit.h"
#include "features/product/domain/product_number_and_age_of_lampoon_cubit.h"
#include "features/product/domain/product_program_insured_cubit.h"
#include "features/product/domain/product_travelers_cubit.h"
#include "tests/product/travel_app.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/qml_warnings.h"
#include "features/product/product_routes.h"
#include "foundation/routing/root_route.h"

#include <QtTest>

using namespace travel_screens;
using namespace std::chrono_literals;

namespace {
// Looks the key up through translate(), so expected texts follow the locale set in initTestCase
// rather than hard-coded Russian strings.
QString translated(const char* key) { return translate(QString::fromLatin1(key)); }
// A null item gives an empty string, so a missing item shows up as a failed comparison instead of
// a null dereference.
QString textProperty(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
} // namespace

// Each test slot gets a new TravelApp from init() and loses it in cleanup(), so drafts, router
// pages and repository settings never carry from one test into the next.
class TestProductStepScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TravelApp> m_app;
    // Valid only between init() and cleanup(); every helper below reaches the app through it.
    TravelApp& app() { return *m_app; }

    // A new travel draft, the window shown and the step pushed on top of the root page.
    void open(const PageRouteInfo& route, bool inRussia = false) {
        // Starts a new initial travel draft; inRussia selects the variant that the
        // *InRussiaShowNoTabs tests check for missing tabs.
        app().drafts->initialDraft(std::nullopt, ProductType::agrTravelb2c, inRussia);
        QVERIFY(app().show());
        // The push result is not awaited; callers follow with waitFor() to know when the page is
        // in place.
        auto push = app().router->push(route);
        Q_UNUSED(push);
    }
    // Waits until the screen stands in the window.
    void waitFor(const char* screen) {
        const QString name = QString::fromLatin1(screen);
        // Existence alone is not enough, because a pushed page can be in the item tree while still
        // offset sideways.
        QTRY_VERIFY(app().item(name));
        // Only once the screen's origin maps to scene x 0 do later taps aim at positions where the
        // items will stay.
        QTRY_COMPARE(app().item(name)->mapToScene(QPointF(0, 0)).x(), 0.0);
    }

    QQuickItem* inItem(const QString& parent, const QString& name) {
        QQuickItem* p = app().item(parent);
        // Searches only beneath the named parent, so names repeated in every card, such as
        // riskValue, resolve to that card's item; returns null when the parent is absent.
        return p ? screen_test::findItem(p, name) : nullptr;
    }
    void toggle(QQuickItem* tile) {
        QVERIFY(tile);
        // Goes through tapRowSwitch rather than a plain tap on the tile.
        screen_test::tapRowSwitch(app().quick(), tile);
    }
    // Scrolls the flickable so the item stands in its upper third.
    void scrollTo(const QString& flickableName, QQuickItem* target) {
        QQuickItem* flick = app().item(flickableName);
        QVERIFY(flick && target);
        const QPointF inFlick = target->mapToItem(flick, QPointF(0, 0));
        // Target scroll puts the item one third down the flickable. Example: contentY 100, item
        // 400 below the flickable's top, height 600 gives 100 + 400 - 200 = 300; with
        // contentHeight 1000, maxY is 400, so 300 stands and the item ends 200 below the top.
        const qreal y = flick->property("contentY").toReal() + inFlick.y() - flick->height() / 3;
        // When the content is shorter than the flickable, maxY is 0 and the clamp leaves the list
        // unscrolled.
        const qreal maxY = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
        flick->setProperty("contentY", std::clamp(y, 0.0, maxY));
        // Lets the scene react to the new contentY before the caller maps or taps the target.
        QCoreApplication::processEvents();
    }
    // Scrolls to the item until it stands inside the window (the list may still be laying out
    // a field just shown), then taps it.
    void tapInList(const QString& flickableName, const QString& name) {
        // Both items are looked up again on each call because the list may recreate them while
        // laying out; the same one-third scroll as scrollTo is applied, then the target's centre
        // is checked against the window height.
        const auto inWindow = [&] {
            QQuickItem* flick = app().item(flickableName);
            QQuickItem* target = app().item(name);
            if (!flick || !target) return false;
            const QPointF inFlick = target->mapToItem(flick, QPointF(0, 0));
            const qreal y = flick->property("contentY").toReal() + inFlick.y() - flick->height() / 3;
            const qreal maxY = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
            flick->setProperty("contentY", std::clamp(y, 0.0, maxY));
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            return centre.y() > 0 && centre.y() < app().quick()->height();
        };
        std::optional<QPointF> last;
        // Up to 200 rounds of 50 ms, about ten seconds, before the test fails.
        for (int i = 0; i < 200; ++i) {
            const bool inside = inWindow();
            // The wait lets layout and scrolling move on before the centre is sampled again.
            QTest::qWait(50);
            QQuickItem* target = app().item(name);
            // While the target is out of view, last keeps its value, so the next in-view sample is
            // compared with the previous in-view one.
            if (!inside || !target) continue;
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            // Taps only after two successive samples give the same in-window centre, and never on
            // the first round because last starts empty. Example: (187, 420) then (187, 420) taps;
            // (187, 480) then (187, 420) waits another round.
            if (last == centre && centre.y() > 0 && centre.y() < app().quick()->height()) {
                screen_test::tap(app().quick(), centre.toPoint());
                return;
            }
            last = centre;
        }
        // Reached only when the target never held the same position inside the window twice in a
        // row.
        QFAIL(qPrintable(name + QStringLiteral(" never stood still inside the window")));
    }
    // The risks step of a draft abroad whose sums are in dollars, before its catalogue has come.
    void openRisksInDollars() {
        // Dropping the sample's programs state leaves the screen to build its list from the
        // catalogue.
        auto sample = travel_samples::tripDraft();
        sample.productProgramInsuredState.reset();
        // The dollar sum is what makes the picker's amounts carry the "$" sign that the tests
        // check.
        sample.productSumInsuredState = travel_samples::sumInsured(QStringLiteral("50 000"), ProductCurrencyType::usd);
        // Uses addDraft instead of open(), which would call initialDraft rather than use this
        // sample.
        app().addDraft(sample);
        QVERIFY(app().show());
        auto push = app().router->push(ProductProgramsRoute());
        Q_UNUSED(push);
        // The catalogue is still held back by the test clock here; callers advance it to make the
        // cards appear.
        waitFor("ProductProgramsScreen");
    }
    template <class T>
    T* topProperty(const char* name) {
        // QVariant::value yields nullptr when the key is missing or holds another type, so callers
        // check the result with QVERIFY.
        return app().router->topPage()->properties().value(QString::fromLatin1(name)).value<T*>();
    }
    QStringList stack() const {
        QStringList out;
        // Route names in the order pages() returns them; the assertions expect the root first.
        for (RoutePage* p : m_app->router->pages()) out << p->routeName();
        return out;
    }

private slots:
    // Runs once for the whole class; every translated() expectation depends on this locale.
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() {
        // Armed for each test, so any QML warning raised while it runs fails it.
        screen_test::failOnWarnings();
        m_app = std::make_unique<TravelApp>();
        // Repository loads follow the app's test clock, so screens stay without data until a test
        // advances or sets the clock.
        app().repository->clock = &app().clock;
        app().repository->catalogue = true;
    }
    // Destroys the app with its window and pages before the next init() builds a new one.
    void cleanup() { m_app.reset(); }

    // The risks step on a draft abroad in dollars: the picker's amounts carry the sign, the stored
    // amount does not; the sports sheet keeps the order picked; the button refuses an empty field
    // and then lands on the price screen above the existing root page.
    void risks() {
        openRisksInDollars();
        // The clock has not moved yet, so the catalogue has not come and no card exists.
        QVERIFY(!app().item(QStringLiteral("riskCard0")));
        // One second on the test clock releases the catalogue load.
        app().clock.advance(1s);
        // Waiting for the third card makes sure riskCard2, used for the sports sheet below,
        // exists.
        QTRY_VERIFY(app().item(QStringLiteral("riskCard2")));
        auto* cubit = topProperty<ProductProgramInsuredCubit>("cubit");
        QVERIFY(cubit);
        // The value row stays hidden until the risk is switched on.
        QVERIFY(!inItem(QStringLiteral("riskCard0"), QStringLiteral("riskValue"))->isVisible());
        app().screenshot(QStringLiteral("product_risks"));

        toggle(inItem(QStringLiteral("riskCard0"), QStringLiteral("riskSwitch")));
        QTRY_VERIFY(inItem(QStringLiteral("riskCard0"), QStringLiteral("riskValue"))->isVisible());
        // The switched-on risk still has no value, so the step must stay on top and mark the
        // field.
        tapInList(QStringLiteral("risksList"), QStringLiteral("furtherButton"));
        QCOMPARE(app().topName(), QString(ProductProgramsRoute::name));
        QTRY_COMPARE(textProperty(inItem(QStringLiteral("riskCard0"), QStringLiteral("fieldError"))),
                     translated("error_empty_field"));

        // The amount picker: the amounts with the dollar sign; the stored amount without it.
        app().item(QStringLiteral("risksList"))->setProperty("contentY", 0);
        // tapInList scrolled the list; contentY was set back to 0 so the first card's field is in
        // view for this tap.
        screen_test::tap(app().quick(), inItem(QStringLiteral("riskCard0"), QStringLiteral("fieldInput")));
        QTRY_VERIFY(app().item(QStringLiteral("pickerRow1")));
        // The sheet exists before it stops moving; tapping a row earlier could miss it.
        QVERIFY(waitStill([this] { return app().item(QStringLiteral("pickerRow1")); }));
        app().screenshot(QStringLiteral("product_risks_amount_picker"));
        app().tap(QStringLiteral("pickerRow1"));
        // The shown value carries " $" from the dollar sum, while the holder's state keeps the
        // bare amount.
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("riskValue")), QStringLiteral("750 $"));
        QCOMPARE(unionCase<ProductProgramInsuredData>(cubit->state())->programs[0].selectedValue, QStringLiteral("750"));
        // The modal count back at zero shows the picker closed after the choice.
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);

        // The sports sheet: ticked A, C, B come back in that order.
        scrollTo(QStringLiteral("risksList"), inItem(QStringLiteral("riskCard2"), QStringLiteral("riskSwitch")));
        // toggle taps the switch where it stands, so the card was scrolled into view first.
        toggle(inItem(QStringLiteral("riskCard2"), QStringLiteral("riskSwitch")));
        QTRY_VERIFY(inItem(QStringLiteral("riskCard2"), QStringLiteral("riskValue"))->isVisible());
        scrollTo(QStringLiteral("risksList"), inItem(QStringLiteral("riskCard2"), QStringLiteral("riskValue")));
        screen_test::tap(app().quick(), inItem(QStringLiteral("riskCard2"), QStringLiteral("fieldInput")));
        QTRY_VERIFY(app().item(QStringLiteral("productSelectable")));
        QVERIFY(waitStill([this] { return app().item(QStringLiteral("productSelectable")); }));
        // The save button is absent while nothing is ticked.
        QVERIFY(!app().item(QStringLiteral("selectableSave")));
        // Rows are ticked 0, 2, 1; the stored list below follows this tap order, not the row
        // order.
        app().tap(QStringLiteral("selectableRow0"));
        app().tap(QStringLiteral("selectableRow2"));
        app().tap(QStringLiteral("selectableRow1"));
        // A third chip shows that all three ticks reached the sheet.
        QTRY_VERIFY(app().item(QStringLiteral("selectableChip2")));
        app().screenshot(QStringLiteral("product_risks_sports_sheet"));
        // A search that finds nothing while sports are chosen: no rows and no not-found view.
        QVERIFY(typeInto(app().quick(), QStringLiteral("selectableSearch"), QStringLiteral("zzz")));
        // The rows vanish because nothing matches; the not-found view stays away because sports
        // are chosen.
        QTRY_VERIFY(!app().item(QStringLiteral("selectableRow0")));
        QVERIFY(!app().item(QStringLiteral("productNotFound")));
        // Saving still keeps all three ticks although the search hides their rows.
        app().tap(QStringLiteral("selectableSave"));
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
        const auto& sports = unionCase<ProductProgramInsuredData>(cubit->state())->programs[2].selectedInsuredValues;
        QCOMPARE(sports.size(), 3);
        // The shown value is the Russian names joined by ", " in the stored order.
        QCOMPARE(textProperty(inItem(QStringLiteral("riskCard2"), QStringLiteral("riskValue"))),
                 QStringList({sports[0].textRu, sports[1].textRu, sports[2].textRu}).join(QStringLiteral(", ")));
        QCOMPARE(sports[0].value, QStringLiteral("running"));
        QCOMPARE(sports[1].value, QStringLiteral("swimming"));
        QCOMPARE(sports[2].value, QStringLiteral("cycling"));
        app().screenshot(QStringLiteral("product_risks_chosen"));

        tapInList(QStringLiteral("risksList"), QStringLiteral("furtherButton"));
        // With both values filled, the button now leaves the step.
        QTRY_COMPARE(app().topName(), QString(ProductPreliminaryPriceRoute::name));
        // Only the root stays below the price page; the risks page is not kept beneath it.
        QCOMPARE(stack(), QStringList({RootRoute::name, ProductPreliminaryPriceRoute::name}));
        // The draft itself, not only the holder, must carry the chosen values once the step is
        // left.
        const auto* stored = unionCase<ProductProgramInsuredData>(*app().drafts->currentDraft().productProgramInsuredState);
        QVERIFY(stored);
        QCOMPARE(stored->programs[0].selectedValue, QStringLiteral("750"));
        QCOMPARE(stored->programs[2].selectedInsuredValues, sports);
    }

    // "close" on the amount picker reports the marked amount: an amount the catalogue no longer
    // offers (nothing marked) is emptied, so the step asks for a new one; a marked one stays.
    void amountPickerClose_data() {
        // stored is the amount set straight on the holder; after is what the holder must hold once
        // the picker is closed.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("after");
        // No picker row is marked for 600, so closing empties the value.
        QTest::newRow("amount no longer offered: emptied") << "600" << "";
        QTest::newRow("marked amount: kept") << "750" << "750";
    }
    void amountPickerClose() {
        QFETCH(QString, stored);
        QFETCH(QString, after);
        openRisksInDollars();
        app().clock.advance(1s);
        QTRY_VERIFY(app().item(QStringLiteral("riskCard0")));
        auto* cubit = topProperty<ProductProgramInsuredCubit>("cubit");
        QVERIFY(cubit);
        toggle(inItem(QStringLiteral("riskCard0"), QStringLiteral("riskSwitch")));
        // Sets the value on the holder directly, skipping the picker, so amounts the picker does
        // not offer can be tried.
        cubit->setItemValue(0, stored);
        // The screen shows the holder's value with the dollar sign.
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("riskValue")), stored + QStringLiteral(" $"));
        // Resetting contentY brings the first card's field into view before the tap.
        app().item(QStringLiteral("risksList"))->setProperty("contentY", 0);
        screen_test::tap(app().quick(), inItem(QStringLiteral("riskCard0"), QStringLiteral("fieldInput")));
        QTRY_VERIFY(app().item(QStringLiteral("sheetCloseButton")));
        // Waits for the sheet to settle so the close button is tapped where it stays.
        QVERIFY(waitStill([this] { return app().item(QStringLiteral("sheetCloseButton")); }));
        app().tap(QStringLiteral("sheetCloseButton"));
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
        // QTRY because the holder changes only after the sheet has closed.
        QTRY_COMPARE(unionCase<ProductProgramInsuredData>(cubit->state())->programs[0].selectedValue, after);
        // An emptied value shows no text at all, not a bare " $".
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("riskValue")), after.isEmpty() ? QString() : after + QStringLiteral(" $"));
    }

    // The travellers list from two birth dates: the first traveller's screen opens at once; the
    // second becomes the policyholder; the button leads to a fresh price screen.
    void travellers() {
        auto sample = travel_samples::tripDraft();
        // The draft's policyholder matches the one given to the local holder below.
        sample.productInsuredState = travel_samples::policyholder();
        app().addDraft(sample);
        QVERIFY(app().show());
        // The holder lives on this function's stack, and the route keeps a HolderRef to it.
        ProductInsuredCubit insured(travel_samples::policyholder());
        // With dates in the draft and isDraft false, the travellers route goes straight on to the
        // first traveller's page, which is checked next.
        auto push = app().router->push(
            ProductTravelersRoute({.productInsuredCubit = HolderRef<ProductInsuredCubit>(&insured), .isDraft = false}));
        Q_UNUSED(push);
        QTRY_COMPARE(app().topName(), QString(ProductTravelerRoute::name));
        waitFor("ProductTravelerScreen");
        QVERIFY(app().item(QStringLiteral("insuredSwitch")));
        // The birth date comes from the dates stored in the sample draft.
        QCOMPARE(textOf(app().quick(), QStringLiteral("travelerBirthDate")), QStringLiteral("01.02.1980"));
        // Saving without a name or a gender is refused.
        app().tap(QStringLiteral("travelerSave"));
        // The gender caption shows the refusal message and the page stays on top.
        QTRY_COMPARE(textProperty(app().item(QStringLiteral("genderCaption"))), translated("specify_gender"));
        QCOMPARE(app().topName(), QString(ProductTravelerRoute::name));
        // Abroad the name takes Latin letters only.
        QVERIFY(typeInto(app().quick(), QStringLiteral("travelerFullName"), QStringLiteral("PetrovЖ Petr")));
        // The Cyrillic letter is dropped as typed; the Latin letters and the space are kept.
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("travelerFullName")), QStringLiteral("Petrov Petr"));
        app().tap(QStringLiteral("genderMale"));
        app().screenshot(QStringLiteral("product_traveler"));
        app().tap(QStringLiteral("travelerSave"));
        QTRY_COMPARE(app().topName(), QString(ProductTravelersRoute::name));
        waitFor("ProductTravelersScreen");
        // A card shows the name and the birth date joined by " • ".
        QTRY_COMPARE(textProperty(inItem(QStringLiteral("travelerCard0"), QStringLiteral("travelerName"))),
                     QStringLiteral("Petrov Petr • 01.02.1980"));

        // The second traveller is the policyholder.
        app().tap(QStringLiteral("travelerCard1"));
        QTRY_COMPARE(app().topName(), QString(ProductTravelerRoute::name));
        waitFor("ProductTravelerScreen");
        // Turning the switch on fills the page from the policyholder, replacing both name and
        // birth date.
        toggle(app().item(QStringLiteral("insuredSwitch")));
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("travelerFullName")), QStringLiteral("IVANOV IVAN"));
        QCOMPARE(textOf(app().quick(), QStringLiteral("travelerBirthDate")), QStringLiteral("01.02.1980"));
        app().screenshot(QStringLiteral("product_traveler_policyholder"));
        app().tap(QStringLiteral("travelerSave"));
        QTRY_COMPARE(app().topName(), QString(ProductTravelersRoute::name));
        waitFor("ProductTravelersScreen");
        auto* cubit = topProperty<ProductTravelersCubit>("cubit");
        QVERIFY(cubit);
        // insuredIndex records which traveller is the policyholder, here the second.
        QCOMPARE(cubit->state().insuredIndex, std::optional<int>(1));
        QVERIFY(cubit->state().travelers[1].isInsuredIsTheInsured);
        QVERIFY(cubit->state().isTravelersValid);
        app().screenshot(QStringLiteral("product_travelers"));

        // The first traveller's screen no longer offers the switch.
        app().tap(QStringLiteral("travelerCard0"));
        QTRY_COMPARE(app().topName(), QString(ProductTravelerRoute::name));
        waitFor("ProductTravelerScreen");
        // Once another traveller is the policyholder, this page hides the switch.
        QVERIFY(!app().item(QStringLiteral("insuredSwitch")));
        // Leaves without saving, so the first traveller stays as it was.
        auto back = app().router->pop();
        Q_UNUSED(back);
        QTRY_COMPARE(app().topName(), QString(ProductTravelersRoute::name));
        waitFor("ProductTravelersScreen");

        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE(app().topName(), QString(ProductPreliminaryPriceRoute::name));
        // As in risks(), only the root stays below the price page.
        QCOMPARE(stack(), QStringList({RootRoute::name, ProductPreliminaryPriceRoute::name}));
        // The travellers' state reaches the draft when the step is left.
        const auto& stored = app().drafts->currentDraft().productTravelersState;
        QVERIFY(stored);
        QCOMPARE(stored->insuredIndex, std::optional<int>(1));
        QCOMPARE(stored->travelers[0].fullName, QStringLiteral("Petrov Petr"));
    }

    // No dates and no stored travellers: only the add row; a new traveller shows the button.
    void travellersFromNothing() {
        auto sample = travel_samples::tripDraft();
        // An empty list of birth dates leaves no traveller to build.
        sample.productNumberAndAgeOfLampoonState = travel_samples::birthDates({});
        app().addDraft(sample);
        QVERIFY(app().show());
        ProductInsuredCubit insured(travel_samples::policyholder());
        auto push = app().router->push(
            ProductTravelersRoute({.productInsuredCubit = HolderRef<ProductInsuredCubit>(&insured), .isDraft = true}));
        Q_UNUSED(push);
        waitFor("ProductTravelersScreen");
        QVERIFY(app().item(QStringLiteral("addTraveler")));
        // The button is absent until there is a traveller.
        QVERIFY(!app().item(QStringLiteral("furtherButton")));
        QCOMPARE(app().topName(), QString(ProductTravelersRoute::name));
        app().screenshot(QStringLiteral("product_travelers_empty"));
        app().tap(QStringLiteral("addTraveler"));
        QTRY_COMPARE(app().topName(), QString(ProductTravelerRoute::name));
        waitFor("ProductTravelerScreen");
        // Digits typed without separators come back formatted as dd.MM.yyyy.
        QVERIFY(typeInto(app().quick(), QStringLiteral("travelerBirthDate"), QStringLiteral("07082001")));
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("travelerBirthDate")), QStringLiteral("07.08.2001"));
        // Choosing the policyholder replaces the typed date with the policyholder's date.
        toggle(app().item(QStringLiteral("insuredSwitch")));
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("travelerFullName")), QStringLiteral("IVANOV IVAN"));
        QCOMPARE(textOf(app().quick(), QStringLiteral("travelerBirthDate")), QStringLiteral("01.02.1980"));
        app().tap(QStringLiteral("travelerSave"));
        QTRY_COMPARE(app().topName(), QString(ProductTravelersRoute::name));
        QTRY_VERIFY(app().item(QStringLiteral("travelerCard0")));
        QTRY_VERIFY(app().item(QStringLiteral("furtherButton")));
        // Here the button reads the translated "save" key.
        QCOMPARE(textProperty(app().item(QStringLiteral("furtherButton"))), translated("save"));
    }

    // A traveller entered the way a screen reader (or autofill) enters one: the name and the birth
    // date written whole into their fields through the accessibility interface, the gender and
    // "save" pressed; the traveller saved is the one the fields show.
    void travellerByAssistiveTechnology() {
        auto sample = travel_samples::tripDraft();
        sample.productNumberAndAgeOfLampoonState = travel_samples::birthDates({});
        app().addDraft(sample);
        QVERIFY(app().show());
        ProductInsuredCubit insured(travel_samples::policyholder());
        auto push = app().router->push(
            ProductTravelersRoute({.productInsuredCubit = HolderRef<ProductInsuredCubit>(&insured), .isDraft = true}));
        Q_UNUSED(push);
        waitFor("ProductTravelersScreen");
        app().tap(QStringLiteral("addTraveler"));
        QTRY_COMPARE(app().topName(), QString(ProductTravelerRoute::name));
        waitFor("ProductTravelerScreen");

        QQuickWindow* window = app().quick();
        // Fields are found by their accessible name, the translated label, and the whole text is
        // set in one call, unlike typeInto.
        QVERIFY(assistive::setText(window, translated("surname_and_name_in_latin"), QStringLiteral("petrov petr")));
        QVERIFY(assistive::setText(window, translated("date_of_birth"), QStringLiteral("07082001")));
        QTRY_COMPARE(textOf(window, QStringLiteral("travelerBirthDate")), QStringLiteral("07.08.2001"));
        // Lower-case input is shown with each word capitalised.
        QCOMPARE(textOf(window, QStringLiteral("travelerFullName")), QStringLiteral("Petrov Petr"));
        QCOMPARE(assistive::checked(window, translated("man")), std::nullopt); // a choice, not a check box
        // Pressed through the accessibility action, not a pointer tap.
        QVERIFY(assistive::press(window, translated("man")));
        // Reading the radio state back through accessibility shows that the press reached the
        // gender choice.
        QTRY_VERIFY(assistive::find(window, translated("man"), QAccessible::RadioButton)->state().checked);
        QVERIFY(assistive::press(window, translated("save")));
        QTRY_COMPARE(app().topName(), QString(ProductTravelersRoute::name));
        waitFor("ProductTravelersScreen");
        // The saved card carries what the fields showed: the capitalised name and the formatted
        // date.
        QTRY_COMPARE(textProperty(inItem(QStringLiteral("travelerCard0"), QStringLiteral("travelerName"))),
                     QStringLiteral("Petrov Petr • 07.08.2001"));
    }

    // The plain field: the caller's function decides the message; the suffix sits after the text.
    void textFieldWithCallback() {
        // Inline QML: the validator gives "short" under three characters and null otherwise;
        // forcedValidation makes the message show before any input.
        const QByteArray qml = "import QtQuick\nimport QtQuick.Window\nimport Marlevo\n"
                               "Window { width: 375; height: 200; color: AppTheme.white\n"
                               "  CheckedFormTextField { objectName: \"plain\"; x: 16; y: 16; width: 343\n"
                               "    label: \"code\"; forcedValidation: true\n"
                               "    validator: value => value.length < 3 ? \"short\" : null\n"
                               "    suffix: Component { AppText { objectName: \"plainSuffix\"; text: \"%\" } } } }";
        auto engine = screen_test::makeEngine();
        // root is declared after engine, so it is destroyed first and the window goes before its
        // engine.
        std::unique_ptr<QObject> root(screen_test::create(*engine, qml));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window && screen_test::exposed(window));
        QQuickItem* field = screen_test::findItem(window->contentItem(), QStringLiteral("plain"));
        QVERIFY(field);
        QVERIFY(screen_test::findItem(window->contentItem(), QStringLiteral("plainSuffix")));
        // The empty starting text is under three characters, so the message is present at once.
        QCOMPARE(field->property("errorText").toString(), QStringLiteral("short"));
        field->setProperty("text", QStringLiteral("1234"));
        // Checked without QTRY: the test expects errorText to clear synchronously; "1234" has four
        // characters, so the validator returns null.
        QCOMPARE(field->property("errorText").toString(), QString());
    }

    void programs() {
        open(ProductInsuranceProgramRoute());
        waitFor("ProductInsuranceProgramScreen");
        // No program card exists before the clock releases the catalogue.
        QVERIFY(!app().item(QStringLiteral("programCard0")));
        app().clock.advance(1s);
        QTRY_VERIFY(app().item(QStringLiteral("programCard2")));
        // Card 1 is the choice kept; the stored programType at the end belongs to it.
        app().tap(QStringLiteral("programCard1"));
        app().screenshot(QStringLiteral("product_programs"));
        // The information button shows the cover lines and leaves the choice.
        QQuickItem* info = app().item(QStringLiteral("programCard0"))->findChild<QQuickItem*>(QStringLiteral("programInfo"));
        QVERIFY(info);
        screen_test::tap(app().quick(), info);
        QTRY_VERIFY(app().item(QStringLiteral("programDetails")));
        QVERIFY(waitStill([this] { return app().item(QStringLiteral("programDetails")); }));
        app().screenshot(QStringLiteral("product_program_details"));
        // Drops the details sheet so the button below can be tapped.
        TravelApp::clearOverlays();
        app().tap(QStringLiteral("furtherButton"));
        // The next step is the number and age page.
        QTRY_COMPARE(app().topName(), QString(ProductNumberAndAgeOfLampoonRoute::name));
        const auto* d = unionCase<ProductInsuranceProgramData>(*app().drafts->currentDraft().productInsuranceProgramState);
        QCOMPARE(d->programType, ProductProgramType::clsProgramBPlus);
    }

    void sums() {
        // Two sums, so sumRow1 is "50 000".
        app().repository->sums = {ProductSumEntity{QStringLiteral("30 000"), 30000},
                                  ProductSumEntity{QStringLiteral("50 000"), 50000}};
        open(ProductSumInsuredRoute());
        waitFor("ProductSumInsuredScreen");
        QTRY_VERIFY(app().item(QStringLiteral("sumRow1")));
        QVERIFY(app().item(QStringLiteral("currencyTabs")));
        // Tapping the button before any sum is picked is refused with one snack bar.
        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE(OverlayService::instance().snackBars()->rowCount(), 1);
        // Clears the snack bar so later overlay counts and taps start clean.
        TravelApp::clearOverlays();
        // Tab 1 together with sumRow1 gives the stored usd currency and "50 000".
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
        // The domestic list is a separate repository list from sums.
        app().repository->sumsRussia = {ProductSumEntity{QStringLiteral("100 000"), 100000}};
        open(ProductSumInsuredRoute(), true);
        waitFor("ProductSumInsuredScreen");
        QTRY_VERIFY(app().item(QStringLiteral("sumRow0")));
        // With the draft in Russia, the screen shows no currency tabs.
        QVERIFY(!app().item(QStringLiteral("currencyTabs")));
        app().screenshot(QStringLiteral("product_sum_insured_russia"));
    }

    void countries() {
        app().repository->countries = {ProductCountryEntity{650855857, QStringLiteral("Шенген"), 0, false},
                                       ProductCountryEntity{31, QStringLiteral("Беларусь"), 112, false},
                                       ProductCountryEntity{12, QStringLiteral("Франция"), 250, false}};
        // One failure is queued: the first country load fails and the retry succeeds.
        app().repository->countriesFailures = 1;
        open(ProductCountrySelectionRoute());
        waitFor("ProductCountrySelectionScreen");
        // The screen first asks the abroad question; rows and the button come only after an
        // answer.
        QVERIFY(app().item(QStringLiteral("abroadQuestion")));
        QVERIFY(!app().item(QStringLiteral("furtherButton")));
        app().screenshot(QStringLiteral("product_countries_question"));
        // Answering starts the country load, which meets the queued failure.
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
        // Three backspaces remove "zzz", bringing back the full list.
        for (int i = 0; i < 3; ++i) QTest::keyClick(app().quick(), Qt::Key_Backspace);
        QTRY_VERIFY(app().item(QStringLiteral("countryRow2")));
        // Row 2 then row 1 are ticked; the stored ids 12 then 31 follow this tap order.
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

    // Ids past 32 bits reach the holder whole from a row's tick and a chip's removal.
    void countryIdsBeyond32Bits() {
        // Both ids exceed 32 bits, and the larger is below 2^53 = 9007199254740992, so a double
        // can still hold it exactly.
        const qint64 big = 5000000001LL, bigger = 9007199254740000LL;
        app().repository->countries = {ProductCountryEntity{big, QStringLiteral("Франция"), 250, false},
                                       ProductCountryEntity{bigger, QStringLiteral("Италия"), 380, false}};
        open(ProductCountrySelectionRoute());
        waitFor("ProductCountrySelectionScreen");
        app().tap(QStringLiteral("abroadNo"));
        QTRY_VERIFY(app().item(QStringLiteral("countryRow1")));
        auto* cubit = topProperty<ProductCountrySelectionCubit>("cubit");
        QVERIFY(cubit);
        // Rereads the holder's selection on each call, so QTRY sees changes.
        const auto ids = [cubit] {
            QList<qint64> out;
            for (const auto& c : cubit->state().selectedCountries) out << c.id;
            return out;
        };
        app().tap(QStringLiteral("countryRow0"));
        app().tap(QStringLiteral("countryRow1"));
        QTRY_COMPARE(ids().size(), 2);
        const QList<qint64> picked = ids();
        // Compared as sets, so the check does not depend on the order in which rows add their ids.
        QCOMPARE(QSet<qint64>(picked.begin(), picked.end()), (QSet<qint64>{big, bigger}));
        QTRY_VERIFY(app().item(QStringLiteral("countryChip1")));
        // The last id selected; removing chip 0 must leave exactly this one, which shows the
        // removal carried the right id.
        const qint64 kept = ids().last();
        app().tap(QStringLiteral("countryChip0"));
        QTRY_COMPARE(ids(), QList<qint64>{kept});
    }

    void ages() {
        open(ProductNumberAndAgeOfLampoonRoute());
        waitFor("ProductNumberAndAgeOfLampoonScreen");
        // The page starts with one empty card.
        QVERIFY(app().item(QStringLiteral("insuredCard0")));
        app().tap(QStringLiteral("furtherButton")); // the empty card refuses
        QCOMPARE(app().topName(), QString(ProductNumberAndAgeOfLampoonRoute::name));
        // The card's date field takes typed digits over its placeholder and stores the full date.
        QVERIFY(typeInto(app().quick(), QStringLiteral("insuredBirthDate"), QStringLiteral("03041985")));
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("insuredBirthDate")), QStringLiteral("03.04.1985"));
        // The holder stores the formatted date string, one entry per card.
        QCOMPARE(topProperty<ProductNumberAndAgeOfLampoonCubit>("cubit")->state().insureds,
                 QStringList({QStringLiteral("03.04.1985")}));
        // Four taps make five cards; the add row then goes away and the limit hint appears.
        for (int i = 0; i < 4; ++i) app().tap(QStringLiteral("addInsured"));
        QTRY_VERIFY(app().item(QStringLiteral("insuredCard4")));
        QVERIFY(!app().item(QStringLiteral("addInsured")));
        QVERIFY(app().item(QStringLiteral("agesLimitHint")));
        app().screenshot(QStringLiteral("product_ages_five"));
    }

    void purposeWithProfessionPicker() {
        open(ProductPurposeOfTheTripRoute());
        waitFor("ProductPurposeOfTheTripScreen");
        // The profession field is absent until a purpose that needs it is picked.
        QVERIFY(!app().item(QStringLiteral("professionField")));
        // Row 3 is the purpose stored below as clsWork3.
        app().tap(QStringLiteral("purposeRow3"));
        QTRY_VERIFY(app().item(QStringLiteral("professionField")));
        // Without a profession the step refuses with one snack bar.
        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE(OverlayService::instance().snackBars()->rowCount(), 1);
        TravelApp::clearOverlays();
        app().tap(QStringLiteral("professionField"));
        QTRY_VERIFY(app().item(QStringLiteral("productSearchPicker")));
        QVERIFY(waitStill([this] { return app().item(QStringLiteral("productSearchPicker")); }));
        // After this search fewer than three entries remain, and entry 0 is "Сварщик".
        QVERIFY(typeInto(app().quick(), QStringLiteral("pickerSearch"), QStringLiteral("СВАР")));
        QTRY_VERIFY(!app().item(QStringLiteral("pickerEntry2")));
        app().screenshot(QStringLiteral("product_profession_picker"));
        app().tap(QStringLiteral("pickerEntry0"));
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("professionField")), QStringLiteral("Сварщик"));
        // The picker closes after the pick.
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
        app().screenshot(QStringLiteral("product_purpose"));
        app().tap(QStringLiteral("furtherButton"));
        // The next step is the sum page.
        QTRY_COMPARE(app().topName(), QString(ProductSumInsuredRoute::name));
        QCOMPARE(app().drafts->currentDraft().productPurposeOfTheTripState->productPurposeOfTheTripType,
                 ProductPurposeOfTheTripType::clsWork3);
    }

    void dates() {
        // A fixed clock time, so what the date fields show does not depend on the day the test
        // runs.
        app().clock.setNow(QDateTime(QDate(2025, 3, 10), QTime(12, 0)));
        open(ProductTravelDatesRoute());
        waitFor("ProductTravelDatesScreen");
        // The default kind shows the end date field and no days field.
        QVERIFY(app().item(QStringLiteral("kindTabs")));
        QVERIFY(!app().item(QStringLiteral("daysField")));
        QVERIFY(app().item(QStringLiteral("endField")));
        app().tap(QStringLiteral("kindTab1"));
        QTRY_VERIFY(app().item(QStringLiteral("daysField")));
        // The second kind starts with 365 days.
        QCOMPARE(textOf(app().quick(), QStringLiteral("daysField")), QStringLiteral("365"));
        QVERIFY(!app().item(QStringLiteral("endField"))); // no valid start yet
        app().tap(QStringLiteral("furtherButton"));
        // With no start date given, the button leaves the page on top.
        QCOMPARE(app().topName(), QString(ProductTravelDatesRoute::name));
        app().screenshot(QStringLiteral("product_dates_refused"));
    }

    void datesInRussiaShowNoTabs() {
        open(ProductTravelDatesRoute(), true);
        waitFor("ProductTravelDatesScreen");
        // With the draft in Russia, the kind tabs are not shown.
        QVERIFY(!app().item(QStringLiteral("kindTabs")));
        app().screenshot(QStringLiteral("product_dates_russia"));
    }
};

QTEST_MAIN(TestProductStepScreens)
#include "tst_product_step_screens.moc"
