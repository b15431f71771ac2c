// The travel price page and the application page offscreen, through the real route table and
// overlay on the fake travel repository: what each stage of a purchase shows, the payment-method
// picker, the manual application and the remove row. Every test fails on any QML warning and
// leaves a picture under the build folder.

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "features/product/presentation/price/product_preliminary_price_view_model.h"
#include "features/product/presentation/widgets/product_draft_actions.h"
#include "tests/product/travel_app.h"
#include "tests/support/fixed_documents.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/wait_for_task.h"
#include "features/product/product_routes.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlExpression>
#include <QtTest>

using namespace travel_screens;
using namespace std::chrono_literals;

namespace {
// Turns a Latin-1 key into its text in the language that initTestCase sets, so that each expected
// label follows the same translation the screens use.
QString translated(const char* key) { return translate(QString::fromLatin1(key)); }

// Opens a swipe row the way a finished swipe to the left leaves it. A row that closed a moment ago
// ignores the call until its closing transition has ended: asked again until it moves.
bool swipeOpen(QQuickItem* row) {
    // A row without a swipe object cannot be opened, so the helper reports failure rather than
    // waiting for nothing.
    QObject* swipe = row->property("swipe").value<QObject*>();
    if (!swipe) return false;
    // Makes at most 10 attempts, and only while the position is still exactly 0. A row already
    // moving or open skips the loop and goes straight to the final wait.
    for (int attempt = 0; attempt < 10 && swipe->property("position").toReal() == 0.0; ++attempt) {
        // The open call is evaluated as QML in the row's own context, so `swipe` resolves to this
        // row's swipe group and not to one from another component.
        QQmlExpression open(qmlContext(row), row, QStringLiteral("swipe.open(-1)")); // SwipeDelegate.Right
        open.evaluate();
        // A QML evaluation error means the row has no usable `swipe.open`, and retrying would not
        // change that.
        if (open.hasError()) return false;
        // A negative position is the sign that the call took effect. After 200 ms without one, the
        // loop asks again, which covers a row that is still finishing its closing transition.
        QTest::qWaitFor([swipe] { return swipe->property("position").toReal() < 0; }, 200);
    }
    // Success needs the swipe to report `complete` within 3 s, so a row that only started moving
    // still counts as a failure. The worst case is about 10 × 200 ms of retries plus this wait.
    return QTest::qWaitFor([swipe] { return swipe->property("complete").toBool(); }, 3000);
}
} // namespace

// Each test function gets a fresh TravelApp from init() and loses it in cleanup(), so no route
// stack, draft or overlay carries over between tests or data rows.
class TestProductPriceScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TravelApp> m_app;
    // Valid only between init() and cleanup(). Outside them m_app is null and dereferencing it is
    // undefined.
    TravelApp& app() { return *m_app; }

    // Opens the price page of a draft and waits until it stands still: its price request answered
    // and the scroll to the page's end that follows it finished.
    void openPrice(const QString& id) {
        // The window must be shown before the push, because the route table renders into it.
        QVERIFY(app().show());
        auto push = app().router->push(ProductPreliminaryPriceRoute({.id = id}));
        Q_UNUSED(push);
        // Waits for the page to be in place before checking the progress items, so a page still
        // sliding in is not mistaken for one that finished loading.
        settle(QStringLiteral("ProductPreliminaryPriceScreen"));
        // Both progress items must be gone: one covers the page's own price request and the other
        // the action buttons. QTRY retries until that holds or the default timeout runs out.
        QTRY_VERIFY(!shown(QStringLiteral("pageProgress")) && !shown(QStringLiteral("actionsProgress")));
        QVERIFY(waitStill([this] { return app().item(QStringLiteral("timeline")); }));
    }
    // Waits until the page of that name is on screen at its place (its push transition ended).
    void settle(const QString& page) {
        QTRY_VERIFY(app().item(page));
        // A scene x of 0 means the push transition has carried the page fully into place. During
        // the slide x is non-zero, and taps would land on the wrong item.
        QTRY_COMPARE(app().item(page)->mapToScene(QPointF(0, 0)).x(), 0.0);
    }
    QString textOfItem(const QString& name) {
        QQuickItem* i = app().item(name);
        // The placeholder names the missing item, so a failed QCOMPARE shows which object was
        // absent instead of an empty string that might equal an expected empty text.
        return i ? i->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    bool shown(const QString& name) { return app().item(name) != nullptr; }

private slots:
    // English is set once for the whole run, so every translated() call and the on-screen texts
    // use the same language.
    void initTestCase() { screen_test::setUp(QStringLiteral("en")); }
    void init() {
        // Armed before the app is built, so warnings raised while constructing the screens also
        // fail the test.
        screen_test::failOnWarnings();
        m_app = std::make_unique<TravelApp>();
    }
    void cleanup() {
        // Order matters here. The app is destroyed first, the platform profile is reset after the
        // Android test changed it, and deferred deletions are then flushed so warnings raised
        // while QML objects are torn down are caught by the check that follows.
        m_app.reset();
        AppPlatformProfile::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    void preliminaryPriceLeadsToThePolicyholder() {
        // The draft carries no price, so opening its page sends a pre-calculation whose answer
        // this value becomes.
        app().repository->preCalc.answer.preliminaryPrice = QStringLiteral("1 520");
        const QString id = app().addDraft(travel_samples::tripDraft());
        openPrice(id);
        QTRY_VERIFY(shown(QStringLiteral("designButton")));
        // The total shows the repository's text exactly as given, with its space, and the label
        // marks it as preliminary.
        QCOMPARE(textOfItem(QStringLiteral("totalValue")), QStringLiteral("1 520"));
        QCOMPARE(textOfItem(QStringLiteral("totalLabel")), translated("preliminary_price"));
        QVERIFY(!shown(QStringLiteral("checkTheData")));
        // A trip draft fills timeline rows up to 7 only. The full draft in
        // checkTheDataBeforeCalculating also shows row 8.
        QVERIFY(shown(QStringLiteral("timelineRow7")));
        QVERIFY(!shown(QStringLiteral("timelineRow8")));
        app().screenshot(QStringLiteral("product_price_preliminary"));
        app().scrollToAndTap(QStringLiteral("priceList"), QStringLiteral("designButton"));
        // Tapping the design button pushes the policyholder step on top of the price page.
        QTRY_COMPARE(app().topName(), ProductInsuredRoute::name);
    }

    // A tap on a timeline card opens its step for the draft; a dimmed card (the countries of a trip
    // in Russia) opens nothing.
    void timelineCardsOpenTheirSteps_data() {
        // Only the region changes between rows. It decides whether the countries card can be
        // tapped.
        QTest::addColumn<bool>("inRussia");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("opens"); // empty: the price page stays
        // The dates card of a single-trip draft opens the travel dates step.
        QTest::newRow("dates") << false << "timelineCard2_0" << ProductTravelDatesRoute::name;
        // A card index after the underscore above 0 picks a later card in the same row, here the
        // second traveller's birth date of a group trip.
        QTest::newRow("second birth date of a group") << false << "timelineCard6_1"
                                                       << ProductNumberAndAgeOfLampoonRoute::name;
        QTest::newRow("countries abroad") << false << "timelineCard1_0" << ProductCountrySelectionRoute::name;
        QTest::newRow("countries in Russia: dimmed") << true << "timelineCard1_0" << QString();
    }
    // Each draft is added already priced, so openPrice needs no pre-calculation answer.
    void timelineCardsOpenTheirSteps() {
        QFETCH(bool, inRussia);
        QFETCH(QString, card);
        QFETCH(QString, opens);
        ProductDraftEntity d = travel_samples::tripDraft();
        d.inRussia = inRussia;
        const QString id = app().addDraft(d, travel_samples::price(QStringLiteral("1 520")));
        openPrice(id);
        QTRY_VERIFY(shown(card));
        app().scrollToAndTap(QStringLiteral("priceList"), card);
        if (opens.isEmpty()) {
            // Nothing is expected to happen, and QTRY cannot prove that something did not happen.
            // A fixed 200 ms wait gives a wrongly enabled card time to push before the check.
            QTest::qWait(200);
            QCOMPARE(app().topName(), ProductPreliminaryPriceRoute::name);
            return;
        }
        QTRY_COMPARE(app().topName(), opens);
        // Depth 3 is the root, the price page and the opened step, which shows that the step was
        // pushed and did not replace the price page.
        QCOMPARE(app().router->depth(), 3);
    }

    void checkTheDataBeforeCalculating() {
        app().repository->calc.answer.finalPrice = QStringLiteral("1 600");
        app().repository->calc.answer.contractId = QStringLiteral("C-1");
        // The calculation answer is held back for 50 ms on the app's virtual clock, set on the
        // next line. The page therefore stays in its loading state until the test advances that
        // clock.
        app().repository->calc.delay = 50ms;
        app().repository->clock = &app().clock;
        const QString id = app().addDraft(travel_samples::fullDraft(), travel_samples::price(QStringLiteral("1 520")));
        openPrice(id);
        // A full draft that has a preliminary price but no final one lands on the "check the data"
        // stage instead of the design stage.
        QVERIFY(shown(QStringLiteral("checkTheData")));
        QCOMPARE(textOfItem(QStringLiteral("checkTheData")), translated("check_the_data").toUpper());
        QVERIFY(shown(QStringLiteral("calculateButton")));
        QVERIFY(shown(QStringLiteral("timelineRow8")));
        // No total is shown before the final calculation, which separates this stage from the
        // priced one.
        QVERIFY(!shown(QStringLiteral("total")));
        app().screenshot(QStringLiteral("product_price_check_data"));
        app().scrollToAndTap(QStringLiteral("priceList"), QStringLiteral("calculateButton"));
        // The progress item must show while the delayed request is pending. This only works
        // because the virtual clock has not yet reached 50 ms.
        QTRY_VERIFY(shown(QStringLiteral("pageProgress")));
        // Advancing exactly the configured delay lets the calculation answer arrive, after which
        // the total appears with the final price "1 600".
        app().clock.advance(50ms);
        QTRY_VERIFY(shown(QStringLiteral("total")));
        QCOMPARE(textOfItem(QStringLiteral("totalValue")), QStringLiteral("1 600"));
        // The finished request scrolls the page to its end, where the price is.
        QQuickItem* list = app().item(QStringLiteral("priceList"));
        // The bottom scroll position is the content height minus the view height, with a floor at
        // 0. For example, 1400 px of content in an 800 px view gives 600.
        const auto end = [list] {
            return std::max(0.0, list->property("contentHeight").toReal() - list->height());
        };
        // If the content fit the view, end() would be 0 and the scroll check below would pass
        // without any scroll happening.
        QVERIFY(end() > 0);
        QTRY_COMPARE(list->property("contentY").toReal(), end());
        // This platform pays nowhere in the app.
        QVERIFY(!shown(QStringLiteral("paymentButton")));
        QVERIFY(!shown(QStringLiteral("paymentMethod")));
    }

    void pricedOnAndroidPaysWithTheChosenMethod() {
        // Switches the platform before the app builds the page, so the Android payment controls
        // are created. cleanup() resets the profile for the next test.
        AppPlatformProfile::setCurrent(PlatformKind::android);
        const QString id = app().addDraft(travel_samples::fullDraft(),
                                          travel_samples::price(QStringLiteral("1 520"), QStringLiteral("1 600")));
        openPrice(id);
        QTRY_VERIFY(shown(QStringLiteral("paymentButton")));
        QCOMPARE(textOfItem(QStringLiteral("paymentButton")), translated("payment_texts.pay_with_sbp"));
        QCOMPARE(textOfItem(QStringLiteral("totalLabel")), translated("the_final_price"));
        app().screenshot(QStringLiteral("product_price_priced"));
        app().scrollToAndTap(QStringLiteral("priceList"), QStringLiteral("selectPayment"));
        // First waits until the picker's card row exists at all. The next check then waits until
        // it is inside the window.
        QTRY_VERIFY(screen_test::findAccessibleItem(app().quick()->contentItem(), translated("payment_values.by_card_online")));
        // The picker slides up: tap its row once it stands inside the window (under load it is still below).
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     QQuickItem* row = screen_test::findAccessibleItem(
                                         app().quick()->contentItem(), translated("payment_values.by_card_online"));
                                     if (!row) return false;
                                     const QRectF r = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
                                     return r.bottom() <= app().quick()->height() && r.top() >= 0;
                                 }()),
                                 20000);
        // A short pause after the row is inside the window, before tapping it.
        QTest::qWait(200);
        QVERIFY(screen_test::tapAccessible(app().quick(), translated("payment_values.by_card_online")));
        QTRY_COMPARE(textOfItem(QStringLiteral("paymentButton")), translated("payment_texts.by_card_online"));
        // The picker writes the choice into the stored draft. "By card online" is kept as
        // cTypePaySberbank.
        QCOMPARE(app().drafts->draft(id)->productPreliminaryPriceState->paymentType, ProductPaymentType::cTypePaySberbank);
        // A priced draft is not re-priced when its page opens, so no pre-calculation request
        // reached the repository.
        QCOMPARE(app().repository->count(QStringLiteral("preCalc")), 0);
    }

    void manualApplicationEndsOnTheApplicationPage() {
        ProductDraftEntity d = travel_samples::fullDraft();
        d.remoteApplicationProcess = true; // the link asked for a manual application
        const QString id = app().addDraft(d, travel_samples::price(QStringLiteral("1 520"), QStringLiteral("1 600")));
        // Setting remoteApplicationProcess is enough for addDraft to yield a draft whose
        // applicationProcess flag is set, which switches the page to the application path.
        QVERIFY(app().drafts->draft(id)->applicationProcess);
        openPrice(id);
        QTRY_VERIFY(shown(QStringLiteral("applicationButton")));
        QVERIFY(!shown(QStringLiteral("paymentButton")));
        app().screenshot(QStringLiteral("product_price_manual"));
        app().scrollToAndTap(QStringLiteral("priceList"), QStringLiteral("applicationButton"));
        QTRY_COMPARE(app().topName(), ProductApplicationProcessRoute::name);
        settle(QStringLiteral("ProductApplicationProcessScreen"));
        // Once the application page is shown, the draft is no longer in the store.
        QVERIFY(!app().drafts->draft(id));
        app().screenshot(QStringLiteral("product_application_process"));
        QVERIFY(screen_test::tapAccessible(app().quick(), translated("application_process.button")));
        // The application page's button returns straight to the root, leaving depth 1.
        QTRY_COMPARE(app().router->depth(), 1);
    }

    // The agreement link under "calculate" opens the insurer's document; a document that cannot be
    // opened, or no document list at all, shows the error snack bar.
    void agreementLinkOpensTheDocument_data() {
        // When false, no DataGlobalCubit with documents is registered, so the screen has no
        // document list to take the link from.
        QTest::addColumn<bool>("documents");
        QTest::addColumn<bool>("opens");
        QTest::newRow("opens") << true << true;
        QTest::newRow("cannot be opened") << true << false;
        // The launcher could open a link here, yet the error is still expected, because there is
        // no link to give it.
        QTest::newRow("no document list") << false << true;
    }
    void agreementLinkOpensTheDocument() {
        QFETCH(bool, documents);
        QFETCH(bool, opens);
        const QString pdf = QStringLiteral("https://docs.example/personal.pdf");
        if (documents) {
            // The documents come from a fixed list holding the personal-data agreement under the
            // pdf address. They are loaded before the cubit is registered, so the screen finds
            // them already there.
            auto data = std::make_shared<DataGlobalCubit>(
                std::make_shared<FixedDocuments>(QList<DocumentEntity>{document(QStringLiteral("agreement_personal_data"), pdf)}),
                *app().storage, app().talker);
            waitForTask(data->loadDocuments(QStringLiteral("en")));
            locator().registerSingleton<DataGlobalCubit>(data);
        }
        // Decides whether the fake launcher accepts the link. When it refuses, launched stays
        // empty.
        app().launcher->canOpen = opens;
        const QString id = app().addDraft(travel_samples::fullDraft(), travel_samples::price(QStringLiteral("1 520")));
        openPrice(id);
        QTRY_VERIFY(shown(QStringLiteral("agreement")));
        // Banners are counted before the tap, so the success row can show that opening the
        // document added none.
        const int before = bannerCount();
        // The row must stop moving before the tap, otherwise the tap could land beside the link.
        QVERIFY(waitStill([this] { return app().item(QStringLiteral("agreement")); }));
        app().scrollToAndTap(QStringLiteral("priceList"), QStringLiteral("agreement")); // its link fills it
        if (documents && opens) {
            QTRY_COMPARE(app().launcher->launched, QStringList{pdf});
            // Gives a late error banner 100 ms to appear before checking that none did.
            QTest::qWait(100);
            QCOMPARE(bannerCount(), before);
            return;
        }
        QTRY_VERIFY(bannerTitled(translated("exc_checking_net")));
        QVERIFY(app().launcher->launched.isEmpty());
        // On failure the page stays where it was and nothing else is pushed.
        QCOMPARE(app().topName(), ProductPreliminaryPriceRoute::name);
    }

    void removeRowAsksThenReturnsToRoot() {
        const QString id = app().addDraft(travel_samples::tripDraft());
        openPrice(id);
        app().scrollToAndTap(QStringLiteral("priceList"), QStringLiteral("removeDraft"));
        // The remove row asks first. Nothing is removed until the dialog is answered.
        QTRY_VERIFY(shown(QStringLiteral("dialogActiondelete")));
        app().screenshot(QStringLiteral("product_remove_dialog"));
        app().tap(QStringLiteral("dialogActioncancel"));
        QTRY_VERIFY(!shown(QStringLiteral("dialogActiondelete")));
        // Cancel closes the dialog and leaves the draft in the store.
        QVERIFY(app().drafts->draft(id));
        app().scrollToAndTap(QStringLiteral("priceList"), QStringLiteral("removeDraft"));
        QTRY_VERIFY(shown(QStringLiteral("dialogActiondelete")));
        app().tap(QStringLiteral("dialogActiondelete"));
        // Confirming deletes the draft and returns to the root page.
        QTRY_COMPARE(app().router->depth(), 1);
        QVERIFY(!app().drafts->draft(id));
    }

    // The home list's card of a travel draft: its texts, a tap reopens the draft's price page, a
    // swipe reveals "delete", cancel keeps the draft and delete removes it.
    void draftCardOpensSwipesAndDeletes() {
        const QString id = app().addDraft(travel_samples::tripDraft());
        // Set before the tap further down opens the price page of this unpriced draft, which then
        // asks for a pre-calculation.
        app().repository->preCalc.answer.preliminaryPrice = QStringLiteral("1 520");
        QVERIFY(app().show());
        // The card is given the draft's own creation time, so its date text can be compared with
        // what the shared helper formats from that value.
        const QString created = app().drafts->draft(id)->dateTimeCreate;
        // A separate 375×200 window holds just one draft card, 343 px wide at x 16. The card is
        // built on the app's own engine and router, so its navigation acts on the app's route
        // stack.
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
            "    ProductDraft { x: 16; y: 40; width: 343; router: win.appRouter; draftId: win.cardId;\n"
            "                   productType: \"agrTravelb2c\"; dateTimeCreate: win.created }\n"
            "}\n"),
            {{QStringLiteral("appRouter"), QVariant::fromValue<QObject*>(app().router.get())},
             {QStringLiteral("cardId"), id}, {QStringLiteral("created"), created}}));
        auto* cardWindow = qobject_cast<QQuickWindow*>(window.get());
        QVERIFY(cardWindow);
        QVERIFY(screen_test::exposed(cardWindow));
        // The card's object name is "productDraft_" followed by the draft id.
        QQuickItem* card = visibleItem(cardWindow, QStringLiteral("productDraft_") + id);
        QVERIFY(card);
        QCOMPARE(visibleItem(cardWindow, QStringLiteral("draftTitle"))->property("text").toString(),
                 translated("decor") + QLatin1Char(' ') + translated("product_name.agrTravelb2c"));
        const QString date = visibleItem(cardWindow, QStringLiteral("draftDate"))->property("text").toString();
        QVERIFY(!date.isEmpty());
        // The card and the check use the same formatting helper, so this compares the card against
        // that helper's output and not against a fixed date.
        QCOMPARE(date, ProductDraftActions::instance().draftDateText(created));
        // Creates the screenshots folder if it is missing, because saving the grab into a folder
        // that does not exist would fail.
        QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
        cardWindow->grabWindow().save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/product_draft_card.png"));

        // Tap: the price page of this draft.
        screen_test::tap(cardWindow, card);
        QTRY_COMPARE(app().topName(), ProductPreliminaryPriceRoute::name);
        // Beyond the route name, the pushed page must carry this draft's id in its arguments.
        QCOMPARE(app().router->topPage()->route().args<ProductPreliminaryPriceRouteArgs>()->id.get(), id);
        settle(QStringLiteral("ProductPreliminaryPriceScreen"));
        // Goes back to the root before swiping, so the delete dialog opens over the root page.
        app().router->pop();
        QTRY_COMPARE(app().router->depth(), 1);

        // Swipe: "delete" shows; cancel keeps, delete removes. The row is swiped open the way a
        // finished swipe leaves it (the offscreen synthetic drag does not carry it fully open).
        for (const QString& answer : {QStringLiteral("dialogActioncancel"), QStringLiteral("dialogActiondelete")}) {
            QObject* swipe = card->property("swipe").value<QObject*>();
            QVERIFY(swipe);
            QVERIFY(swipeOpen(card));
            // -1 is the fully open position that a finished swipe to the left leaves.
            QCOMPARE(swipe->property("position").toReal(), -1.0);
            QQuickItem* action = screen_test::findAccessibleItem(cardWindow->contentItem(), translated("delete"));
            QVERIFY(action);
            // The card ends at x 16 + 343 = 359. The delete action's right edge must reach that
            // edge, within 0.5 px, before it is tapped, so the reveal animation has finished.
            QTRY_VERIFY(action->mapToScene(QPointF(action->width(), 0)).x() <= 359.5);
            cardWindow->grabWindow().save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/product_draft_card_swiped.png"));
            QVERIFY(screen_test::tapAccessible(cardWindow, translated("delete")));
            QTRY_VERIFY(app().item(answer));
            app().tap(answer);
            // The dialog is gone only when no modal remains in the overlay service.
            QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
            // The next pass relies on a closed row, and swipeOpen only starts while the position
            // is 0.
            QTRY_COMPARE(swipe->property("position").toReal(), 0.0); // the row closed again
            if (answer == QLatin1String("dialogActioncancel")) QVERIFY(app().drafts->draft(id));
        }
        // After the second pass the delete answer has removed the draft.
        QVERIFY(!app().drafts->draft(id));
    }
};

// A full application with windows is needed for the offscreen QML screens.
QTEST_MAIN(TestProductPriceScreens)
#include "tst_product_price_screens.moc"
