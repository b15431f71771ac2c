// The entry sheet of product links offscreen, through the app's link handling, the real route
// table with its countries guard and the overlay: what the sheet shows per product and platform,
// the drafts its buttons start, the guard's redirect for a trip within Russia, the sheet coming
// back under the steps, and the delete dialog of the travel flow. Every test fails on any QML warning.

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "features/product/presentation/welcome/product_welcome_modal.h"
#include "features/product/presentation/widgets/product_modals.h"
#include "features/product/presentation/widgets/product_out_modal.h"
#include "tests/product/travel_app.h"
#include "tests/support/qml_warnings.h"
#include "features/product/product_routes.h"

#include <QtTest>

using namespace travel_screens;

namespace {
QString translated(const char* key) { return translate(QString::fromLatin1(key)); }
} // namespace

class TestProductWelcome : public QObject {
    Q_OBJECT
    std::unique_ptr<TravelApp> m_app;
    TravelApp& app() { return *m_app; }

    void openLink(const QString& url) {
        QVERIFY(app().show());
        ProductWelcomeModal::install();
        LinkContext context;
        context.router = app().router.get();
        auto opening = RoutingUtils::openUrl(url, context);
        Q_UNUSED(opening);
        QTRY_VERIFY(ProductWelcomeModal::instance().openSheet());
        QTRY_VERIFY(inWindow(QStringLiteral("abroadButton")));
        waitStill(QStringLiteral("ProductWelcomeModal"));
    }
    void waitStill(const QString& name) {
        QVERIFY(travel_screens::waitStill([this, name] { return app().item(name); }));
    }
    // On screen for the customer to use: a sheet on its way out is disabled and no longer counts.
    bool shown(const QString& name) {
        QQuickItem* i = app().item(name);
        return i && i->isEnabled();
    }
    // The item's centre is inside the window (a sheet coming back starts below it).
    bool inWindow(const QString& name) {
        QQuickItem* i = app().item(name);
        if (!i) return false;
        const QPointF c = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
        return c.y() >= 0 && c.y() < app().quick()->height();
    }
    // Walks the visual tree: the overlay's dialogs are created by Loaders and are items of the
    // window, not QObject children of its content item.
    static bool showsTextUnder(QQuickItem* item, const QString& text) {
        if (!item || !item->isVisible()) return false;
        if (item->property("text").toString() == text) return true;
        const auto children = item->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem* c) { return showsTextUnder(c, text); });
    }
    bool showsText(const QString& text) { return showsTextUnder(app().quick()->contentItem(), text); }
    QString textOfItem(const QString& name) {
        QQuickItem* i = app().item(name);
        return i ? i->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }

private slots:
    void initTestCase() { screen_test::setUp(QStringLiteral("en")); }
    void init() {
        screen_test::failOnWarnings();
        m_app = std::make_unique<TravelApp>();
    }
    void cleanup() {
        ProductWelcomeModal::instance().closeSheets();
        m_app.reset();
        RoutingUtils::setShowProductWelcomeModal({});
        AppPlatformProfile::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    void contentByProductAndPlatform_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("texts");
        QTest::addColumn<bool>("conditions");
        const int travel = int(ProductType::agrTravelb2c), student = int(ProductType::agrStudent);
        QTest::newRow("travel, Android") << travel << int(PlatformKind::android) << true << true;
        QTest::newRow("travel, iOS") << travel << int(PlatformKind::ios) << true << true;
        QTest::newRow("travel, this platform") << travel << int(PlatformKind::other) << true << false;
        QTest::newRow("another product") << student << int(PlatformKind::android) << false << false;
    }
    void contentByProductAndPlatform() {
        QFETCH(int, type);
        QFETCH(int, platform);
        const ProductWelcomeContent c = productWelcomeContent(ProductType(type), PlatformKind(platform));
        QTEST(c.texts, "texts");
        QTEST(c.conditions, "conditions");
    }

    // The conditions card opens the document through the platform; when that cannot be done the
    // customer reads why in the error snack bar.
    void conditionsCardThatCannotOpenShowsTheError_data() {
        QTest::addColumn<bool>("opens");
        QTest::newRow("opens") << true;
        QTest::newRow("cannot open") << false;
    }
    void conditionsCardThatCannotOpenShowsTheError() {
        QFETCH(bool, opens);
        AppPlatformProfile::setCurrent(PlatformKind::android);
        app().launcher->canOpen = opens;
        openLink(QStringLiteral("https://marlevo.ru/p?openProductType=agrTravelb2c"));
        QVERIFY(shown(QStringLiteral("conditionsCard")));
        const int before = bannerCount();
        app().tap(QStringLiteral("conditionsCard"));
        if (opens) {
            QTRY_COMPARE(app().launcher->launched.size(), 1);
            QVERIFY(app().launcher->launched.first().endsWith(QStringLiteral("/insurance_conditions.pdf")));
            QTest::qWait(100);
            QCOMPARE(bannerCount(), before);
            return;
        }
        QTRY_VERIFY(bannerTitled(translated("link_not_opened")));
        QVERIFY(app().launcher->launched.isEmpty());
    }

    void travelLinkStartsADraftAbroad() {
        AppPlatformProfile::setCurrent(PlatformKind::android);
        openLink(QStringLiteral("https://marlevo.ru/p?openProductType=agrTravelb2c"));
        QCOMPARE(textOfItem(QStringLiteral("welcomeTitle")), translated("product_travel_welcome_title").toUpper());
        QVERIFY(shown(QStringLiteral("conditionsCard")));
        app().screenshot(QStringLiteral("product_welcome_travel"));
        app().tap(QStringLiteral("abroadButton"));
        QTRY_COMPARE(app().topName(), ProductCountrySelectionRoute::name);
        QCOMPARE(int(app().drafts->state().drafts.size()), 1);
        const ProductDraftEntity d = app().drafts->currentDraft();
        QCOMPARE(d.productType, ProductType::agrTravelb2c);
        QCOMPARE(d.remoteApplicationProcess, std::optional<bool>(false));
        QVERIFY(!d.inRussia);
        QVERIFY(!ProductWelcomeModal::instance().openSheet()); // out of the way of the step
        // Back from the step: the sheet is there again.
        app().router->pop();
        QTRY_VERIFY(ProductWelcomeModal::instance().openSheet());
        QTRY_VERIFY(shown(QStringLiteral("abroadButton")));
    }

    // The sheet belongs to its purchase: once the draft is gone (paid, or sent as an application,
    // whichever of root page and removal comes first) or the purchase is left through the leave
    // dialog, the root page shows without it.
    void purchaseEndedAtTheRootLeavesNoSheet_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("draftKept");
        QTest::newRow("paid: the root page, then the draft goes") << "paid" << false;
        QTest::newRow("applied for: the draft goes, then the root page") << "applied" << false;
        QTest::newRow("left through the leave dialog") << "left" << true;
    }
    void purchaseEndedAtTheRootLeavesNoSheet() {
        QFETCH(QString, how);
        QFETCH(bool, draftKept);
        AppPlatformProfile::setCurrent(PlatformKind::android);
        openLink(QStringLiteral("https://marlevo.ru/p?openProductType=agrTravelb2c"));
        app().tap(QStringLiteral("abroadButton"));
        QTRY_COMPARE(app().topName(), ProductCountrySelectionRoute::name);
        auto price = app().router->push(ProductPreliminaryPriceRoute({.id = app().drafts->currentDraft().id}));
        Q_UNUSED(price);
        QTRY_COMPARE(app().router->depth(), 3);
        const QString id = app().drafts->currentDraft().id;
        if (how == QLatin1String("paid")) {
            app().router->popUntilRoot();
            app().drafts->removeDraft(id);
        } else if (how == QLatin1String("applied")) {
            app().drafts->removeDraft(id);
            app().router->popUntilRoot();
        } else {
            showProductOutModal(app().router->topPage()->router());
            QTRY_VERIFY(shown(QStringLiteral("dialogActionout")));
            waitStill(QStringLiteral("dialogActionout"));
            app().tap(QStringLiteral("dialogActionout"));
        }
        QTRY_COMPARE(app().router->depth(), 1);
        QTest::qWait(200);
        QVERIFY(!ProductWelcomeModal::instance().openSheet());
        QVERIFY(!shown(QStringLiteral("abroadButton")));
        QCOMPARE(bool(app().drafts->draft(id)), draftKept);
    }

    // The guard through the router: each press starts a draft set to Russia, on the dates step.
    void inRussiaTwiceStartsTwoDraftsInRussia() {
        openLink(QStringLiteral("https://marlevo.ru/p?openProductType=agrTravelb2c&applicationProcess=true"));
        QVERIFY(!shown(QStringLiteral("conditionsCard"))); // not on this platform
        for (int round = 1; round <= 2; ++round) {
            QTRY_VERIFY(inWindow(QStringLiteral("inRussiaButton")));
            waitStill(QStringLiteral("ProductWelcomeModal"));
            app().tap(QStringLiteral("inRussiaButton"));
            QTRY_COMPARE(app().topName(), ProductTravelDatesRoute::name);
            QCOMPARE(int(app().drafts->state().drafts.size()), round);
            const ProductDraftEntity d = app().drafts->currentDraft();
            QVERIFY(d.inRussia);
            QCOMPARE(d.remoteApplicationProcess, std::optional<bool>(true));
            QVERIFY(d.productCountrySelectionState);
            QCOMPARE(d.productCountrySelectionState->selectedCountries.size(), 1);
            app().router->pop();
            QTRY_VERIFY(ProductWelcomeModal::instance().openSheet());
            QTRY_VERIFY(shown(QStringLiteral("inRussiaButton")));
        }
        QCOMPARE(app().router->depth(), 1);
    }

    void otherProductShowsPictureAndButtonsOnly() {
        AppPlatformProfile::setCurrent(PlatformKind::android);
        openLink(QStringLiteral("https://marlevo.ru/p?openProductType=agrStudent"));
        QCOMPARE(textOfItem(QStringLiteral("welcomeTitle")), QString());
        QCOMPARE(textOfItem(QStringLiteral("welcomeText")), QString());
        QVERIFY(!shown(QStringLiteral("conditionsCard")));
        QVERIFY(shown(QStringLiteral("welcomeBanner")));
        app().screenshot(QStringLiteral("product_welcome_other"));
        app().tap(QStringLiteral("abroadButton"));
        QTRY_COMPARE(app().topName(), ProductCountrySelectionRoute::name);
        QCOMPARE(app().drafts->currentDraft().productType, ProductType::agrStudent);
    }

    void closeCrossEndsTheSheet() {
        openLink(QStringLiteral("https://marlevo.ru/p?openProductType=agrTravelb2c"));
        QVERIFY(screen_test::tapAccessible(app().quick(), translated("a11y.close")));
        QTRY_VERIFY(!ProductWelcomeModal::instance().openSheet());
        QCOMPARE(int(app().drafts->state().drafts.size()), 0);
    }

    void conditionsCardOpensTheDocument() {
        AppPlatformProfile::setCurrent(PlatformKind::ios);
        openLink(QStringLiteral("https://marlevo.ru/p?openProductType=agrTravelb2c"));
        app().tap(QStringLiteral("conditionsCard"));
        QTRY_COMPARE(app().launcher->launched.size(), 1);
        QVERIFY(app().launcher->launched.first().endsWith(QLatin1String("/insurance_conditions.pdf")));
    }

    // The delete dialog: the travel warning, "cancel" keeps, "delete" runs the action and closes.
    void removeDialog() {
        QVERIFY(app().show());
        int confirmed = 0;
        showProductRemoveModal([&confirmed] { ++confirmed; }, translated("remove_draft"));
        QTRY_VERIFY(shown(QStringLiteral("dialogActiondelete")));
        QVERIFY(showsText(translated("all_entered_information_will_be_deleted")));
        QVERIFY(showsText(translated("remove_draft")));
        app().tap(QStringLiteral("dialogActioncancel"));
        QTRY_VERIFY(!shown(QStringLiteral("dialogActiondelete")));
        QCOMPARE(confirmed, 0);
        showProductRemoveModal([&confirmed] { ++confirmed; }, translated("remove_draft"));
        QTRY_VERIFY(shown(QStringLiteral("dialogActiondelete")));
        app().tap(QStringLiteral("dialogActiondelete"));
        QTRY_VERIFY(!shown(QStringLiteral("dialogActiondelete")));
        QCOMPARE(confirmed, 1);
    }
};

QTEST_MAIN(TestProductWelcome)
#include "tst_product_welcome.moc"
