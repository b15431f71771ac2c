// The travel price page without QML: its rules (conditions, what is shown on which platform, the
// timeline cards of seeded drafts, the proceed action, the listener) and its view model over the
// app-wide drafts, the fake travel repository and the real route table with plain pages.

#include "features/product/product_module.h"
#include "foundation/data/storage/storage_keys.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/app_auto_router.h"
#include "features/product/product_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/di/service_locator.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/presentation/price/product_preliminary_price_view_model.h"
#include "features/product/presentation/price/product_price_rules.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/talker_service/talker_service.h"
#include "tests/osago/osago_samples.h"
#include "tests/support/fake_product_repository.h"
#include "tests/support/fake_scan_document_repository.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/travel_samples.h"
#include "tests/support/virtual_clock.h"
#include "features/data_from_api/data_from_api_module.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace ProductPrice;
using namespace std::chrono_literals;

// Lets listener_data put whole price states into QTest columns.
Q_DECLARE_METATYPE(ProductPreliminaryPriceState)

namespace {
// Tests compare with translated text, so they hold for whatever translations initTestCase loaded.
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// The three snapshot kinds the listener compares: waiting, done with no connection state and no
// error, and failed with a message.
ProductPreliminaryPriceState::Snapshot waitingSnapshot() { return ProductPreliminaryPriceState::Snapshot::waiting(); }
ProductPreliminaryPriceState::Snapshot doneSnapshot() {
    return ProductPreliminaryPriceState::Snapshot{ConnectionState::none, std::nullopt, std::nullopt};
}
ProductPreliminaryPriceState::Snapshot errorSnapshot(const QString& message) {
    ErrorModel e;
    e.message = message;
    return ProductPreliminaryPriceState::Snapshot::withError(ConnectionState::none, e);
}

// The shown flags as a short list, for readable tables.
QString flags(const Shown& s) {
    // Flags are added in a fixed order so the expected strings in shownActions_data compare
    // exactly; the preliminaryPrice flag is written as "design".
    QStringList out;
    if (s.fullPageProgress) out << QStringLiteral("fullPageProgress");
    if (s.checkTheData) out << QStringLiteral("checkTheData");
    if (s.progress) out << QStringLiteral("progress");
    if (s.gap) out << QStringLiteral("gap");
    if (s.selectPayment) out << QStringLiteral("selectPayment");
    if (s.total) out << QStringLiteral("total");
    if (s.preliminaryPrice) out << QStringLiteral("design");
    if (s.calculateCost) out << QStringLiteral("calculateCost");
    if (s.payment) out << QStringLiteral("payment");
    if (s.applicationProcess) out << QStringLiteral("application");
    return out.join(QLatin1Char(','));
}

ProductDraftEntity draftWith(bool complete, bool manual = false) {
    // complete picks the sample with the policyholder and travellers entered; manual marks the
    // draft as one sent as an application.
    ProductDraftEntity d = complete ? travel_samples::fullDraft() : travel_samples::tripDraft();
    d.applicationProcess = manual;
    return d;
}

// The drafts, the fake repository and a router of plain pages but the travel pages of this work.
struct PriceFixture {
    // The clock is declared before the drafts so it exists when the drafts store is made in the
    // constructor.
    InMemorySecureStorage storage;
    TalkerService talker;
    VirtualClock clock{QDateTime(QDate(2026, 1, 15), QTime(12, 0))};
    std::shared_ptr<ProductDraftCubit> drafts;
    std::shared_ptr<FakeProductRepository> repository = std::make_shared<FakeProductRepository>();
    ScreenRegistry screens;
    std::unique_ptr<AppAutoRouter> router;

    PriceFixture() {
        talker.setEchoToStderr(false);
        repository->clock = &clock;
        drafts = std::make_shared<ProductDraftCubit>(storage, talker, clock);
        // The locator is global, so it is cleared first to keep one test's registrations out of
        // the next.
        locator().reset();
        // The fixture owns the clock, so the locator gets it with a no-op deleter.
        locator().registerSingleton<Clock>(std::shared_ptr<Clock>(&clock, [](Clock*) {}));
        locator().registerSingleton<ProductDraftCubit>(drafts);
        installProductHelpers();
        std::shared_ptr<ProductRepository> repo = repository;
        // Each resolve returns the same repository, so the test sees every call the page makes and
        // can change its answers.
        locator().registerFactory<ProductRepository>([repo] { return repo; });
        std::shared_ptr<ScanDocumentRepository> scan = std::make_shared<FakeScanDocumentRepository>();
        locator().registerFactory<ScanDocumentRepository>([scan] { return scan; });
        registerDocumentLinks(locator()); // the insurer's documents' links, as the app's module sets them
        // Screens are registered before the router is made and started, so it can build the pages
        // it pushes.
        registerAppScreens(screens);
        router = std::make_unique<AppAutoRouter>(&screens);
        router->start();
    }
    ~PriceFixture() {
        // The router goes first, so its pages are gone before the locator drops the services they
        // took from it.
        router.reset();
        locator().reset();
    }
    // A new draft holding the steps of `sample` (and its price), made current; its id.
    QString add(const ProductDraftEntity& sample, std::optional<ProductPreliminaryPriceState> price = std::nullopt) {
        return travel_samples::seed(*drafts, sample, std::move(price));
    }
    // Opens the price page of that draft; its view model.
    ProductPreliminaryPriceViewModel* open(const QString& id) {
        // The push is ignored and the top page is polled every 10 ms for up to 5 s of real time; a
        // null result, when the price page never came up, makes the caller's QVERIFY fail.
        auto push = router->push(ProductPreliminaryPriceRoute({.id = id}));
        Q_UNUSED(push);
        QElapsedTimer timer;
        timer.start();
        while (top() != ProductPreliminaryPriceRoute::name && timer.elapsed() < 5000) QTest::qWait(10);
        RoutePage* page = router->topPage();
        if (!page || page->routeName() != ProductPreliminaryPriceRoute::name) return nullptr;
        // The view model is read from the page's "viewModel" property.
        return page->properties().value(QStringLiteral("viewModel")).value<ProductPreliminaryPriceViewModel*>();
    }
    // An empty name when no page is shown.
    QString top() const { return router->topPage() ? router->topPage()->routeName() : QString(); }
};

int snackBars() { return OverlayService::instance().snackBars()->rowCount(); }
// The titles of the snack bars shown since `before`.
QStringList snackBarsSince(int before) {
    QStringList titles;
    auto* bars = OverlayService::instance().snackBars();
    for (int i = before; i < bars->rowCount(); ++i) titles << bars->at(i)->property("title").toString();
    return titles;
}
} // namespace

class TestProductPriceModel : public QObject {
    Q_OBJECT
    VirtualClock m_overlayClock;

private slots:
    void initTestCase() {
        // English translations, an empty engine URL for web view pages and a virtual clock for
        // overlays, so snack bars leave only when a test moves that clock.
        osago_samples::useShippedTranslations(QStringLiteral("en"));
        AppWebViewPage::setEngineViewForTests(QUrl());
        OverlayService::instance().setClock(&m_overlayClock);
    }
    void cleanup() {
        // Modals are dismissed and each snack bar is tapped, then the overlay clock moves 2 s so
        // they finish leaving; the platform profile is reset so a test's setCurrent does not carry
        // over.
        OverlayService::instance().dismissAll();
        auto* bars = OverlayService::instance().snackBars();
        for (QObject* o : bars->items())
            if (auto* b = qobject_cast<TopSnackBarEntry*>(o)) b->tap();
        m_overlayClock.advance(2s);
        AppPlatformProfile::reset();
    }

    // ---- rules ------------------------------------------------------------------------------
    void conditions_data() {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("finalPrice");
        QTest::addColumn<QString>("contract");
        QTest::addColumn<bool>("waiting");
        // For example "0110" is a complete draft with a final price and a contract, neither manual
        // nor waiting.
        QTest::addColumn<QString>("expected"); // manual,complete,priced,waiting as 0/1
        QTest::newRow("trip only") << false << false << QString() << QString() << false << "0000";
        QTest::newRow("with policyholder") << true << false << QString() << QString() << false << "0100";
        QTest::newRow("priced") << true << false << "1600" << "C-1" << false << "0110";
        // A final price or a contract alone is not priced; both are needed.
        QTest::newRow("price without contract") << true << false << "1600" << QString() << false << "0100";
        QTest::newRow("contract without price") << true << false << QString() << "C-1" << false << "0100";
        // A manual draft with only the trip steps is still not complete.
        QTest::newRow("manual waiting") << false << true << QString() << QString() << true << "1001";
    }
    void conditions() {
        QFETCH(bool, complete);
        QFETCH(bool, manual);
        QFETCH(QString, finalPrice);
        QFETCH(QString, contract);
        QFETCH(bool, waiting);
        QFETCH(QString, expected);
        ProductPreliminaryPriceState s;
        s.calc.finalPrice = finalPrice;
        s.calc.contractId = contract;
        // The waiting snapshot alone makes the conditions report waiting.
        if (waiting) s.asyncSnapshot = waitingSnapshot();
        const Conditions c = ProductPrice::conditions(draftWith(complete, manual), s);
        const QString got = QString::number(c.manual) + QString::number(c.complete) + QString::number(c.priced)
            + QString::number(c.waiting);
        QCOMPARE(got, expected);
    }

    void shownActions_data() {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("priced");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<QString>("preliminary");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("expected");
        // The platform goes into the table as an int and back to PlatformKind in shownActions.
        const int android = int(PlatformKind::android), ios = int(PlatformKind::ios), other = int(PlatformKind::other);
        QTest::newRow("new draft, no price yet") << false << false << false << false << "" << android << "";
        QTest::newRow("preliminary price") << false << false << false << false << "1520" << android
                                           << "gap,total,design";
        // With no policyholder yet, a running request shows only the small progress.
        QTest::newRow("pre-calculation running") << false << false << false << true << "" << android << "progress";
        QTest::newRow("check the data") << false << true << false << false << "1520" << android
                                        << "checkTheData,gap,calculateCost";
        // With the data complete and no final price, a running request covers the whole page.
        QTest::newRow("calculation running: whole page") << false << true << false << true << "1520" << android
                                                         << "fullPageProgress";
        QTest::newRow("priced, Android") << false << true << true << false << "1520" << android
                                         << "gap,selectPayment,total,payment";
        QTest::newRow("priced, iOS") << false << true << true << false << "1520" << ios
                                     << "gap,selectPayment,total,payment";
        // The payment choice and the pay button are shown only on Android and iOS; elsewhere a
        // priced page shows just its total.
        QTest::newRow("priced, this platform: no way to pay") << false << true << true << false << "1520" << other
                                                              << "gap,total";
        // A request running on a priced page, a confirmation, shows only the progress.
        QTest::newRow("priced, confirming") << false << true << true << true << "1520" << android << "progress";
        // A manual draft shows the application action whatever its data and price.
        QTest::newRow("manual, whatever the price") << true << true << true << false << "1520" << android
                                                    << "gap,total,application";
        QTest::newRow("manual, trip only") << true << false << false << false << "1520" << android
                                           << "gap,total,application";
    }
    void shownActions() {
        QFETCH(bool, manual);
        QFETCH(bool, complete);
        QFETCH(bool, priced);
        QFETCH(bool, waiting);
        QFETCH(QString, preliminary);
        QFETCH(int, platform);
        QFETCH(QString, expected);
        // The final price "1600" stands for priced in the state; rows with priced false leave it
        // empty.
        ProductPreliminaryPriceState s = travel_samples::price(preliminary, priced ? QStringLiteral("1600") : QString());
        if (waiting) s.asyncSnapshot = waitingSnapshot();
        const Conditions c = ProductPrice::conditions(draftWith(complete, manual), s);
        QCOMPARE(flags(shown(c, s, PlatformKind(platform))), expected);
    }

    void totals() {
        // An empty calc has no total label; a preliminary price alone is labelled as preliminary
        // and shown as it is.
        QCOMPARE(totalLabel(travel_samples::price({}).calc), QString());
        QCOMPARE(totalLabel(travel_samples::price(QStringLiteral("1520")).calc), t("preliminary_price"));
        QCOMPARE(totalValue(travel_samples::price(QStringLiteral("1520")).calc), QStringLiteral("1520"));
        // Once there is a final price, the label is the final one and the value is the final
        // price.
        const auto priced = travel_samples::price(QStringLiteral("1520"), QStringLiteral("1 600,50")).calc;
        QCOMPARE(totalLabel(priced), t("the_final_price"));
        QCOMPARE(totalValue(priced), QStringLiteral("1 600,50")); // as the server wrote it
    }

    void cardsOfATripAbroad() {
        // A trip draft without a policyholder and false as the second argument; items are indexed
        // by step: 0 countries, 1 dates, 3 the sum, 4 the program, 5 the travellers, 6 the risks.
        const QList<Item> items = timeline(travel_samples::tripDraft(), false);
        QCOMPARE(items.size(), 7); // five steps, the travellers, the risks; no policyholder yet
        QCOMPARE(items[0].cards[0].title, t("travel_countries_title").toUpper());
        QCOMPARE(items[0].cards[0].value, QStringLiteral("Шенген, Турция"));
        QVERIFY(items[0].cards[0].enabled);
        // The dates card joins the translated "from" and "to" pieces around the two dates.
        QCOMPARE(items[1].cards[0].value, t("between_dates.from") + QStringLiteral("01.06.2026 ") + t("between_dates.to")
                                              + QStringLiteral("15.06.2026"));
        QCOMPARE(items[3].cards[0].value, QStringLiteral("50 000"));
        QCOMPARE(items[3].cards[0].suffix, QStringLiteral(" €"));
        QCOMPARE(items[4].cards[0].value, QStringLiteral("Программа В+"));
        QVERIFY(items[5].group);
        QCOMPARE(items[6].cards[0].value, QStringLiteral("Страхование багажа"));
        QVERIFY(items[6].cards[0].optional);
        // The risks card opens the programs step as a draft.
        QCOMPARE(items[6].cards[0].target->routeName(), ProductProgramsRoute::name);
        QVERIFY(items[6].cards[0].target->args<ProductProgramsRouteArgs>()->isDraft);
    }

    void countriesDimmedInRussia() {
        ProductDraftEntity d = travel_samples::tripDraft();
        // For a trip inside Russia the countries card shows the country but cannot be tapped.
        d.inRussia = true;
        d.productCountrySelectionState = travel_samples::countries({travel_samples::country(1, QStringLiteral("Россия"), 643)});
        const Card c = timeline(d, false).first().cards.first();
        QVERIFY(!c.enabled);
        QCOMPARE(c.value, QStringLiteral("Россия"));
    }

    void travellerCards_data() {
        QTest::addColumn<QStringList>("births");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("paddings");
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("valid");
        const QString n = t("is_insured").toUpper();
        // Without birth dates there is one ungrouped card titled with the plural word, and it is
        // not valid; three dates give three numbered cards as a valid group.
        QTest::newRow("no birth dates") << QStringList() << QStringList{t("insureds").toUpper()} << QList<int>{0} << false << false;
        QTest::newRow("three") << QStringList{QStringLiteral("01.02.1980"), QStringLiteral("03.04.2012"), QStringLiteral("05.06.1950")}
                               << QStringList{n + QStringLiteral(" 1"), n + QStringLiteral(" 2"), n + QStringLiteral(" 3")}
                               << QList<int>{8, 8, 0} << true << true;
    }
    void travellerCards() {
        QFETCH(QStringList, births);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, paddings);
        QFETCH(bool, group);
        ProductDraftEntity d = travel_samples::tripDraft();
        d.productNumberAndAgeOfLampoonState = travel_samples::birthDates(births);
        // Item 5 is the travellers item in a trip draft.
        const Item item = timeline(d, false)[5];
        QCOMPARE(item.group, group);
        QStringList gotTitles;
        QList<int> gotPaddings;
        for (const Card& c : item.cards) {
            gotTitles << c.title;
            gotPaddings << c.bottomPadding;
            // Each traveller card opens the number-and-age step.
            QCOMPARE(c.target->routeName(), ProductNumberAndAgeOfLampoonRoute::name);
        }
        QCOMPARE(gotTitles, titles);
        QCOMPARE(gotPaddings, paddings);
        QTEST(item.valid(), "valid"); // a group is red; a lone empty card grey
    }

    void emptyCardsAndBadges() {
        ProductDraftEntity d = travel_samples::tripDraft();
        // An empty list of birth dates gives an empty required card.
        d.productNumberAndAgeOfLampoonState = travel_samples::birthDates({});
        const Item single = timeline(d, false)[5];
        QVERIFY(!single.valid()); // an empty card that must be filled: grey
        QCOMPARE(single.cards[0].shownValue(), t("there_is_no_data"));
        // Risks are optional, so an empty risks card is still valid and shows the optional empty
        // text.
        d.productProgramInsuredState = travel_samples::risks({travel_samples::risk(ProductProgramInsuredType::risksNs)});
        const Item risks = timeline(d, false)[6];
        QVERIFY(risks.valid()); // optional: red even when empty
        QCOMPARE(risks.cards[0].shownValue(), t("there_is_no_data_optional"));
        // No sum chosen: no risks card.
        d.productSumInsuredState = ProductSumInsuredState{UnionLoading{}};
        QCOMPARE(timeline(d, false).size(), 6);
    }

    void policyholderCardOnceComplete() {
        // With a full draft and true, the policyholder card is added last, giving 8 items; its
        // value joins name, birth date and document parts with bullets.
        const QList<Item> items = timeline(travel_samples::fullDraft(), true);
        QCOMPARE(items.size(), 8);
        const Card c = items.last().cards.first();
        QCOMPARE(c.title, t("insured").toUpper());
        QCOMPARE(c.value, QStringLiteral("Иванов И. И. • 01.02.1980 • 4510 • 123456"));
        QCOMPARE(c.target->routeName(), ProductInsuredRoute::name);
    }

    void proceedAction_data() {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("finalPrice");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("qr");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("expected");
        const int sbp = int(ProductPaymentType::cTypePaySBPElplat), card = int(ProductPaymentType::cTypePaySberbank);
        // The order tried: a stored link of either method pays, even before the policyholder; else
        // no policyholder opens its form; else no final price calculates; else a priced draft
        // confirms.
        QTest::newRow("no policyholder") << false << "" << "" << "" << sbp << int(Proceed::policyholder);
        QTest::newRow("complete, not priced") << true << "" << "" << "" << sbp << int(Proceed::calc);
        QTest::newRow("priced") << true << "1600" << "" << "" << sbp << int(Proceed::confirm);
        QTest::newRow("card link stored") << true << "1600" << "https://pay/1" << "" << card << int(Proceed::pay);
        QTest::newRow("QR stored") << true << "1600" << "" << "https://qr/1" << sbp << int(Proceed::pay);
        // The back office answered the fast payment with the card page only: it is paid there,
        // not confirmed again and again.
        QTest::newRow("only the other method's link") << true << "1600" << "https://pay/1" << "" << sbp
                                                      << int(Proceed::pay);
        QTest::newRow("link before the policyholder") << false << "" << "https://pay/1" << "" << card
                                                      << int(Proceed::pay);
    }
    void proceedAction() {
        QFETCH(bool, complete);
        QFETCH(QString, finalPrice);
        QFETCH(QString, url);
        QFETCH(QString, qr);
        QFETCH(int, method);
        QFETCH(int, expected);
        ProductPreliminaryPriceState s = travel_samples::price(QStringLiteral("1520"), finalPrice,
                                                               ProductPaymentType(method));
        s.calc.paymentUrl = url;
        s.calc.qrText = qr;
        // draftWith(complete) is never manual, so only the data and the stored price decide.
        QCOMPARE(int(proceed(draftWith(complete), s)), expected);
    }

    void listener_data() {
        QTest::addColumn<ProductPreliminaryPriceState>("previous");
        QTest::addColumn<ProductPreliminaryPriceState>("next");
        QTest::addColumn<bool>("reacts");
        QTest::addColumn<bool>("applicationDone");
        QTest::addColumn<bool>("askCode");
        QTest::addColumn<QString>("payLink");
        QTest::addColumn<QString>("error");
        // Every row but the last three starts from this running request and ends it in one way.
        ProductPreliminaryPriceState running = travel_samples::price(QStringLiteral("1520"), QStringLiteral("1600"));
        running.asyncSnapshot = waitingSnapshot();
        auto done = [](ProductPreliminaryPriceState s) {
            s.asyncSnapshot = doneSnapshot();
            return s;
        };
        // A successful application wins over its payment link.
        ProductPreliminaryPriceState application = done(running);
        application.applicationProcessSuccess = true;
        application.calc.paymentUrl = QStringLiteral("https://pay/1");
        // When the answer asks for a code, no payment link is given, even with a QR text stored.
        ProductPreliminaryPriceState code = done(running);
        code.calc.emailValidate = true;
        code.calc.qrText = QStringLiteral("https://qr/1");
        // The card method takes the card page, the fast method the QR text, when both are there.
        ProductPreliminaryPriceState card = done(running);
        card.paymentType = ProductPaymentType::cTypePaySberbank;
        card.calc.paymentUrl = QStringLiteral("https://pay/1");
        card.calc.qrText = QStringLiteral("https://qr/1");
        ProductPreliminaryPriceState fast = done(running);
        fast.calc.paymentUrl = QStringLiteral("https://pay/1");
        fast.calc.qrText = QStringLiteral("https://qr/1");
        ProductPreliminaryPriceState failed = running;
        failed.asyncSnapshot = errorSnapshot(QStringLiteral("Сервис недоступен"));
        // Without a final price no link is given, even with a QR text.
        ProductPreliminaryPriceState noPrice = done(travel_samples::price(QStringLiteral("1520")));
        noPrice.calc.qrText = QStringLiteral("https://qr/1");
        ProductPreliminaryPriceState idle = travel_samples::price(QStringLiteral("1520"));
        QTest::newRow("application done") << running << application << true << true << false << "" << "";
        QTest::newRow("code asked: no payment page here") << running << code << true << false << true << "" << "";
        QTest::newRow("card payment") << running << card << true << false << false << "https://pay/1" << "";
        QTest::newRow("fast payment") << running << fast << true << false << false << "https://qr/1" << "";
        QTest::newRow("no final price: no payment") << running << noPrice << true << false << false << "" << "";
        QTest::newRow("error") << running << failed << true << false << false << "" << "Сервис недоступен";
        // A request starting, or no change of progress, gives nothing; a first answer after no
        // snapshot at all reacts, here with no link and no error.
        QTest::newRow("request starts: nothing") << idle << running << false << false << false << "" << "";
        QTest::newRow("same progress: nothing") << done(idle) << done(idle) << false << false << false << "" << "";
        QTest::newRow("first answer after none") << idle << done(idle) << true << false << false << "" << "";
    }
    void listener() {
        QFETCH(ProductPreliminaryPriceState, previous);
        QFETCH(ProductPreliminaryPriceState, next);
        QFETCH(bool, reacts);
        // An empty result means the page does nothing on this change.
        const auto r = listen(previous, next);
        QCOMPARE(r.has_value(), reacts);
        if (!r) return;
        QTEST(r->applicationDone, "applicationDone");
        QTEST(r->askCode, "askCode");
        QTEST(r->payLink, "payLink");
        // A missing error is read as an empty string so it can be compared with the table.
        QTEST(r->error.value_or(QString()), "error");
    }

    // The one rule of every purchase: the chosen method's link, else the other method's.
    void paymentLinkForAMethod_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("qr");
        QTest::addColumn<QString>("link");
        const int sbp = int(ProductPaymentType::cTypePaySBPElplat), card = int(ProductPaymentType::cTypePaySberbank);
        QTest::newRow("card, both") << card << "https://pay/1" << "https://qr/1" << "https://pay/1";
        QTest::newRow("fast payment, both") << sbp << "https://pay/1" << "https://qr/1" << "https://qr/1";
        QTest::newRow("card, only the QR text") << card << "" << "https://qr/1" << "https://qr/1";
        QTest::newRow("fast payment, only the card page") << sbp << "https://pay/1" << "" << "https://pay/1";
        QTest::newRow("neither") << sbp << "" << "" << "";
    }
    void paymentLinkForAMethod() {
        QFETCH(int, method);
        QFETCH(QString, url);
        QFETCH(QString, qr);
        // The plain rule: the chosen method's link when present, else the other method's; with
        // neither, an empty link.
        QTEST(paymentLinkFor(ProductPaymentType(method), url, qr), "link");
        // The price page's stored links and its listener follow it.
        ProductPreliminaryPriceState s = travel_samples::price(QStringLiteral("1520"), QStringLiteral("1600"),
                                                               ProductPaymentType(method));
        s.calc.paymentUrl = url;
        s.calc.qrText = qr;
        // The stored state's link and the listener's link at the end of a request give the same
        // answer as the rule.
        QTEST(ProductPrice::paymentLink(s), "link");
        ProductPreliminaryPriceState running = s;
        running.asyncSnapshot = waitingSnapshot();
        ProductPreliminaryPriceState done = s;
        done.asyncSnapshot = doneSnapshot();
        const auto r = listen(running, done);
        QVERIFY(r);
        QTEST(r->payLink, "link");
    }

    // The page's own confirmation must ask for the code or give a link: otherwise the customer
    // is told, instead of a press that does nothing.
    void confirmationAnswer_data() {
        QTest::addColumn<bool>("confirmation");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("askCode");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("error");
        // Only when the change ends the page's own confirmation does an answer with neither link
        // nor code become an error, the translated one; a failed request keeps its own message.
        QTest::newRow("neither link nor code") << true << "" << false << "" << t("exc_get_link_payment");
        QTest::newRow("code asked") << true << "" << true << "" << "";
        QTest::newRow("a link") << true << "https://pay/1" << false << "" << "";
        QTest::newRow("failed: its own message") << true << "" << false << "Нет связи" << "Нет связи";
        // The end of any other request without a link gives no error.
        QTest::newRow("a calculation ends without a link") << false << "" << false << "" << "";
    }
    void confirmationAnswer() {
        QFETCH(bool, confirmation);
        QFETCH(QString, url);
        QFETCH(bool, askCode);
        QFETCH(QString, failure);
        ProductPreliminaryPriceState running = travel_samples::price(QStringLiteral("1520"), QStringLiteral("1600"),
                                                                     ProductPaymentType::cTypePaySberbank);
        running.asyncSnapshot = waitingSnapshot();
        ProductPreliminaryPriceState next = running;
        next.asyncSnapshot = failure.isEmpty() ? doneSnapshot() : errorSnapshot(failure);
        next.calc.paymentUrl = url;
        next.calc.emailValidate = askCode;
        // The third argument marks the finished request as the page's own confirmation.
        const auto r = listen(running, next, confirmation);
        QVERIFY(r);
        QCOMPARE(r->askCode, askCode);
        QCOMPARE(r->payLink, url);
        QTEST(r->error.value_or(QString()), "error");
    }

    // ---- view model over the route table ----------------------------------------------------
    void openingMakesTheDraftCurrentAndPreCalculates() {
        PriceFixture f;
        f.repository->preCalc.answer.preliminaryPrice = QStringLiteral("1520");
        // The delay keeps the pre-calculation open, so the page's progress can be seen before the
        // answer.
        f.repository->preCalc.delay = 100ms;
        const QString id = f.add(travel_samples::tripDraft());
        // The second draft is made current, so opening has to make the page's draft current again.
        f.add(travel_samples::tripDraft(QStringLiteral("other")));
        QVERIFY(f.drafts->currentDraft().id != id);
        auto* vm = f.open(id);
        QVERIFY(vm);
        QCOMPARE(f.drafts->currentDraft().id, id);
        // Opening started exactly one pre-calculation.
        QCOMPARE(f.repository->count(QStringLiteral("preCalc")), 1);
        // The page saw the request start and will see it end.
        QVERIFY(vm->view().progress);
        // The spy is attached before the clock moves, so it counts the one request to scroll to
        // the end when the price arrives.
        QSignalSpy scroll(vm, &ProductPreliminaryPriceViewModel::scrollToEndRequested);
        f.clock.advance(100ms);
        QTRY_COMPARE(scroll.count(), 1);
        QCOMPARE(vm->view().totalValue, QStringLiteral("1520"));
        QVERIFY(vm->view().preliminaryPrice);
        // The price reached the page's draft too.
        QCOMPARE(f.drafts->draft(id)->productPreliminaryPriceState->calc.preliminaryPrice, QStringLiteral("1520"));
        // Seven item rows, as in the trip draft's timeline.
        QCOMPARE(vm->itemsModel()->rowCount(), 7);
    }

    void designOpensThePolicyholderForm() {
        PriceFixture f;
        f.repository->preCalc.answer.preliminaryPrice = QStringLiteral("1520");
        auto* vm = f.open(f.add(travel_samples::tripDraft()));
        QVERIFY(vm);
        QTRY_VERIFY(vm->view().preliminaryPrice);
        // A trip draft with a preliminary price goes on to the policyholder form, opened not as a
        // draft step, unlike card taps.
        vm->proceed();
        QTRY_COMPARE(f.top(), ProductInsuredRoute::name);
        QVERIFY(!f.router->topPage()->route().args<ProductInsuredRouteArgs>()->isDraft);
    }

    void cardTapOpensItsStepAsDraft() {
        PriceFixture f;
        ProductDraftEntity d = travel_samples::tripDraft();
        d.inRussia = true;
        auto* vm = f.open(f.add(d));
        QVERIFY(vm);
        // tapCard takes the item index, then the card index in it.
        vm->tapCard(0, 0); // countries of a trip in Russia: dimmed
        // The events run so any navigation started by the tap would have shown.
        QCoreApplication::processEvents();
        QCOMPARE(f.top(), ProductPreliminaryPriceRoute::name);
        // The second traveller card opens its step as a draft.
        vm->tapCard(5, 1);
        QTRY_COMPARE(f.top(), ProductNumberAndAgeOfLampoonRoute::name);
        QVERIFY(f.router->topPage()->route().args<ProductNumberAndAgeOfLampoonRouteArgs>()->isDraft);
    }

    void calculateThenPayOnAndroid() {
        // Set before the fixture so the page sees Android and offers payment.
        AppPlatformProfile::setCurrent(PlatformKind::android);
        PriceFixture f;
        f.repository->calc.answer.finalPrice = QStringLiteral("1600");
        f.repository->calc.answer.contractId = QStringLiteral("C-7");
        f.repository->confirm.answer.paymentUrl = QStringLiteral("https://pay.example/1");
        f.repository->confirm.answer.emailValidate = false;
        // The full draft starts with only a preliminary price, so the page offers to calculate.
        const QString id = f.add(travel_samples::fullDraft(), travel_samples::price(QStringLiteral("1520")));
        auto* vm = f.open(id);
        QVERIFY(vm);
        QVERIFY(vm->view().calculateCost);
        QVERIFY(vm->view().checkTheData);
        vm->calculate();
        QTRY_VERIFY(vm->view().payment);
        QVERIFY(vm->view().selectPayment);
        QCOMPARE(vm->view().totalLabel, t("the_final_price"));
        // The card method is picked by its translated picker text and stored in the draft at once.
        vm->choosePayment(translate(QStringLiteral("payment_values.by_card_online")));
        QCOMPARE(f.drafts->draft(id)->productPreliminaryPriceState->paymentType, ProductPaymentType::cTypePaySberbank);
        QCOMPARE(f.repository->count(QStringLiteral("preCalc")), 0); // saving the choice prices nothing
        vm->proceed(); // priced, no link yet: confirm
        // The confirmation is sent once; its card link opens the payment page.
        QTRY_COMPARE(f.repository->count(QStringLiteral("confirm")), 1);
        // The answer's card link opens one payment page.
        QTRY_COMPARE(f.router->topPage()->component(), AppWebViewPage::url());
        int pages = 0;
        // Exactly one web page is counted among the pushed pages, so the answer was not opened
        // twice.
        for (const RoutePage* p : f.router->pages()) pages += p->component() == AppWebViewPage::url() ? 1 : 0;
        QCOMPARE(pages, 1);
    }

    // Paid from the price page, with a stored link or the confirmation's: the page's draft goes
    // (whichever draft is current), so the purchase cannot be paid twice.
    void payingRemovesThePagesDraft_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored card link") << true;
        QTest::newRow("link of the confirmation") << false;
    }
    // With a stored link no confirmation is sent; without one a single confirmation brings it;
    // either way the same page opens.
    void payingRemovesThePagesDraft() {
        QFETCH(bool, stored);
        AppPlatformProfile::setCurrent(PlatformKind::android);
        PriceFixture f;
        const QString page = QStringLiteral("https://pay.example/1");
        ProductPreliminaryPriceState price = travel_samples::price(QStringLiteral("1520"), QStringLiteral("1600"),
                                                                   ProductPaymentType::cTypePaySberbank);
        if (stored) price.calc.paymentUrl = page;
        f.repository->confirm.answer.paymentUrl = page;
        f.repository->confirm.answer.emailValidate = false;
        const QString id = f.add(travel_samples::fullDraft(), price);
        auto* vm = f.open(id);
        QVERIFY(vm);
        // Another draft is made current after the page is open.
        const QString other = f.add(travel_samples::tripDraft(QStringLiteral("x")));
        QCOMPARE(f.drafts->currentDraft().id, other);
        vm->proceed();
        QTRY_COMPARE(f.router->topPage()->component(), AppWebViewPage::url());
        QCOMPARE(f.repository->count(QStringLiteral("confirm")), stored ? 0 : 1);
        auto* controller = f.router->topPage()->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
        QVERIFY(controller);
        QCOMPARE(controller->url(), QUrl(page));
        FakeWebPageBackend shop;
        // The page's controller is attached to a backend scripted to load the payment page and
        // then the success address; the router then returns to the root and only the page's draft
        // is removed.
        shop.script = {QUrl(page), QUrl(QStringLiteral("https://pay.example/successful-payment"))};
        controller->attach(&shop);
        QTRY_COMPARE(f.router->depth(), 1);
        QTRY_VERIFY(!f.drafts->draft(id));
        QVERIFY(f.drafts->draft(other));
    }

    void confirmationWithoutLinkOrCodeShowsTheError() {
        AppPlatformProfile::setCurrent(PlatformKind::android);
        PriceFixture f;
        // The confirmation answers with no code and no link.
        f.repository->confirm.answer.emailValidate = false; // and no link of either method
        const QString id = f.add(travel_samples::fullDraft(), travel_samples::price(QStringLiteral("1520"), QStringLiteral("1600")));
        auto* vm = f.open(id);
        QVERIFY(vm);
        const int before = snackBars();
        vm->proceed();
        // Exactly one snack bar with the translated error, one confirmation, and the page stays
        // with its pay button.
        QTRY_COMPARE(snackBarsSince(before), QStringList{t("exc_get_link_payment")});
        QCOMPARE(f.repository->count(QStringLiteral("confirm")), 1);
        QCOMPARE(f.top(), ProductPreliminaryPriceRoute::name);
        QVERIFY(vm->view().payment); // the customer can confirm again
    }

    void codeAskedOpensTheCodePageAndTakesItsAnswer() {
        PriceFixture f;
        // The confirmation asks for an e-mail code.
        f.repository->confirm.answer.emailValidate = true;
        const QString id = f.add(travel_samples::fullDraft(),
                                 travel_samples::price(QStringLiteral("1520"), QStringLiteral("1600")));
        auto* vm = f.open(id);
        QVERIFY(vm);
        vm->proceed();
        QTRY_COMPARE(f.top(), ProductConfirmationOfPurchaseRoute::name);
        // The code page opens for this draft's id.
        QCOMPARE(f.router->topPage()->route().args<ProductConfirmationOfPurchaseRouteArgs>()->id.get(), id);
        ProductCalcEntity answer;
        answer.qrText = QStringLiteral("https://qr.example/2");
        // Popping the code page with a calc answer hands it back to the price page, which puts its
        // QR text into the draft.
        f.router->pop(QVariant::fromValue(answer));
        QTRY_COMPARE(f.drafts->draft(id)->productPreliminaryPriceState->calc.qrText, QStringLiteral("https://qr.example/2"));
    }

    void applicationDoneOpensThePageAndRemovesTheDraft() {
        PriceFixture f;
        ProductDraftEntity d = travel_samples::tripDraft();
        const QString id = f.add(d, travel_samples::price(QStringLiteral("1520")));
        const QString other = f.add(travel_samples::tripDraft(QStringLiteral("x")));
        // The page's draft is made current again after the other draft was added.
        f.drafts->setCurrentDraft(id);
        auto* vm = f.open(id);
        QVERIFY(vm);
        QPointer<ProductPreliminaryPriceCubit> price = vm->price();
        // The press waits for the page's own pre-calculation to end first.
        QTRY_VERIFY(!price->state().isWaiting()); // a press while the page's price request runs sends nothing
        vm->submitApplication();
        // After the application the application page is shown, the page's draft is removed and the
        // other kept, the holder is closed, and one application request was sent.
        QTRY_COMPARE(f.top(), ProductApplicationProcessRoute::name);
        QVERIFY(!f.drafts->draft(id));
        QVERIFY(f.drafts->draft(other));
        QVERIFY(price->isClosed());
        QCOMPARE(f.repository->count(QStringLiteral("application")), 1);
    }

    void errorShownOnce() {
        PriceFixture f;
        // The calculation fails, so one snack bar with its message appears.
        f.repository->calc.failWith = QStringLiteral("Нет связи");
        auto* vm = f.open(f.add(travel_samples::fullDraft(), travel_samples::price(QStringLiteral("1520"))));
        QVERIFY(vm);
        const int before = snackBars();
        vm->calculate();
        QTRY_COMPARE(snackBars(), before + 1);
        QVERIFY(vm->view().calculateCost); // usable again
        QVERIFY(!vm->view().total);        // no total while policyholder and travellers are there
    }

    void removeRowReturnsToRootAndRemovesById() {
        PriceFixture f;
        const QString id = f.add(travel_samples::tripDraft());
        const QString other = f.add(travel_samples::tripDraft(QStringLiteral("x")));
        auto* vm = f.open(id);
        QVERIFY(vm);
        f.drafts->setCurrentDraft(other); // whichever draft is current, the page's goes
        // Removing asks first: the modal shows the warning text, and invoking confirm on its
        // "confirmation" object removes the page's draft by id, returns to the root and closes the
        // modal.
        vm->removeDraft();
        auto* modal = qobject_cast<ModalHandle*>(OverlayService::instance().modals()->items().last());
        QVERIFY(modal);
        QCOMPARE(modal->properties().value(QStringLiteral("text")).toString(), t("all_entered_information_will_be_deleted"));
        auto* confirmation = modal->properties().value(QStringLiteral("confirmation")).value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(confirmation, "confirm"));
        QTRY_COMPARE(f.router->depth(), 1);
        QVERIFY(!f.drafts->draft(id));
        QVERIFY(f.drafts->draft(other));
        QVERIFY(modal->closing());
    }

    // The picker's text to the method: the first whose value it is, else the card.
    void choosePayment_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<int>("expected");
        const int sbp = int(ProductPaymentType::cTypePaySBPElplat), card = int(ProductPaymentType::cTypePaySberbank);
        QTest::newRow("card") << sbp << t("payment_values.by_card_online") << card;
        QTest::newRow("fast payment") << card << t("payment_values.pay_with_sbp") << sbp;
        QTest::newRow("the marked one again") << sbp << t("payment_values.pay_with_sbp") << sbp;
        QTest::newRow("unknown text") << sbp << QStringLiteral("Наличными") << card;
    }
    void choosePayment() {
        QFETCH(int, start);
        QFETCH(QString, picked);
        QFETCH(int, expected);
        PriceFixture f;
        const QString id = f.add(travel_samples::fullDraft(), travel_samples::price(QStringLiteral("1520"), QStringLiteral("1600"),
                                                                                   ProductPaymentType(start)));
        auto* vm = f.open(id);
        QVERIFY(vm);
        // The repository's calls are counted before the pick, so any request the pick started
        // would show after processEvents.
        const int calls = int(f.repository->calls.size());
        vm->choosePayment(picked);
        // The holder and the page's draft both get the picked method.
        QCOMPARE(int(vm->price()->state().paymentType), expected);
        QCOMPARE(int(f.drafts->draft(id)->productPreliminaryPriceState->paymentType), expected);
        QCoreApplication::processEvents();
        QCOMPARE(int(f.repository->calls.size()), calls); // no new price run
    }

    // The stored links answered a confirmation for the method chosen then: after a change of
    // method, paying confirms the new one and opens its own page, never the old method's; the
    // same method picked again keeps them.
    void methodChangeConfirmsAnew_data() {
        // A different method confirms once and opens the new method's link; the same method
        // confirms nothing and opens the stored link.
        QTest::addColumn<QString>("picked");
        QTest::addColumn<int>("confirms");
        QTest::addColumn<QString>("opened");
        QTest::newRow("card, then fast payment") << t("payment_values.pay_with_sbp") << 1 << "https://qr.example/new";
        QTest::newRow("card again") << t("payment_values.by_card_online") << 0 << "https://pay.example/old";
    }
    void methodChangeConfirmsAnew() {
        QFETCH(QString, picked);
        QFETCH(int, confirms);
        QFETCH(QString, opened);
        AppPlatformProfile::setCurrent(PlatformKind::android);
        PriceFixture f;
        ProductPreliminaryPriceState price = travel_samples::price(QStringLiteral("1520"), QStringLiteral("1600"),
                                                                   ProductPaymentType::cTypePaySberbank);
        // The stored state holds the card method with a card link and no QR text; the confirmation
        // answers both links.
        price.calc.paymentUrl = QStringLiteral("https://pay.example/old");
        f.repository->confirm.answer.paymentUrl = QStringLiteral("https://pay.example/new");
        f.repository->confirm.answer.qrText = QStringLiteral("https://qr.example/new");
        f.repository->confirm.answer.emailValidate = false;
        const QString id = f.add(travel_samples::fullDraft(), price);
        auto* vm = f.open(id);
        QVERIFY(vm);
        vm->choosePayment(picked);
        // What the draft keeps is what a restart would pay on.
        const ProductCalcEntity stored = f.drafts->draft(id)->productPreliminaryPriceState->calc;
        // The draft drops the stored link only when the method changed; the QR text was empty from
        // the start.
        QCOMPARE(stored.paymentUrl.isEmpty(), confirms == 1);
        QVERIFY(stored.qrText.isEmpty());
        QCOMPARE(stored.finalPrice, QStringLiteral("1600")); // still priced: no new calculation
        vm->proceed();
        QTRY_COMPARE(f.router->topPage()->component(), AppWebViewPage::url());
        QCOMPARE(f.repository->count(QStringLiteral("confirm")), confirms);
        if (confirms)
            QCOMPARE(f.repository->drafts.last().productPreliminaryPriceState->paymentType, ProductPaymentType::cTypePaySBPElplat);
        auto* controller = f.router->topPage()->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
        QVERIFY(controller);
        QCOMPARE(controller->url(), QUrl(opened));
    }

    void cancelKeepsTheDraft() {
        PriceFixture f;
        const QString id = f.add(travel_samples::tripDraft());
        auto* vm = f.open(id);
        QVERIFY(vm);
        vm->removeDraft();
        auto* modal = qobject_cast<ModalHandle*>(OverlayService::instance().modals()->items().last());
        // Dismissing the modal instead of confirming it leaves the draft and keeps the price page
        // on top.
        modal->dismiss();
        QCoreApplication::processEvents();
        QVERIFY(f.drafts->draft(id));
        QCOMPARE(f.top(), ProductPreliminaryPriceRoute::name);
    }
};

QTEST_MAIN(TestProductPriceModel)
#include "tst_product_price_model.moc"
