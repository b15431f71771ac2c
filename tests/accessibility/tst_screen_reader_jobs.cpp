// Whole jobs done as a screen-reader user does them: the app's real root page offscreen on the
// loopback back-end, found and driven only through the accessibility tree (names, roles and
// actions, and typing on the keyboard into the focused field). No item is looked up by object
// name and no point is tapped. The login, typed and with its texts written whole into the fields
// (as a screen reader's, autofill's or voice input's set does), every field of the login named;
// the drafts group named by its title; the prolongation of a policy from the home tab to its
// payment page; resuming a travel and a mortgage draft from the home tab; finding an office on
// the map by its marker. CTest runs it offscreen and once more under the real accessibility bridge
// (tst_screen_reader_jobs_bridge), where Qt's accessibility is truly active.

#include "tests/accessibility/screen_reader_app.h"
#include "tests/support/assistive_tech.h"

#include <QtTest>

using namespace prolong_samples;
using namespace std::chrono_literals;
using namespace screen_reader_app;

class TestScreenReaderJobs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    // Any warning fails a job, also the helpers' own: on every screen a job presses something on,
    // each name is read once (no text repeats the name of the button, tab or row it captions).
    void init() { screen_test::failOnWarnings(); }

    // A guest logs in from the home tab: the login invitation, both fields by their names, the
    // button; the home tab then reads as a logged-in customer's.
    void logIn() {
        App a;
        a.server.on("POST", QStringLiteral("/api/v1/login"), TestBackend::json(userAnswer("user-token")));
        QVERIFY(a.app.show());
        QVERIFY(assistive::reads(a.window(), t("policies_by_autumn_empty")));
        QVERIFY(assistive::press(a.window(), t("exp_item_auth")));
        QVERIFY(assistive::reads(a.window(), t("login_page_subtitle")));

        // An empty form is refused with its messages, read where the fields are.
        QVERIFY(assistive::press(a.window(), t("come_in")));
        QVERIFY(assistive::reads(a.window(), t("error_empty_field").prepend(QLatin1Char(' '))));
        QCOMPARE(a.server.requestsTo(QStringLiteral("/api/v1/login")).size(), 0);

        QVERIFY(assistive::type(a.window(), t("phone_number") + QStringLiteral("/") + t("email"), QStringLiteral("ivan@example.ru")));
        QVERIFY(assistive::type(a.window(), t("password"), QStringLiteral("secret")));
        QVERIFY(assistive::press(a.window(), t("come_in")));
        QTRY_VERIFY_WITH_TIMEOUT(a.session->loggedIn(), 20000);
        const auto logins = a.server.requestsTo(QStringLiteral("/api/v1/login"));
        QCOMPARE(logins.size(), 1);
        QCOMPARE(QString::fromUtf8(logins.first().json().at("password").as_string().c_str()), QStringLiteral("secret"));

        // Back on the home tab, which now speaks to a customer.
        QVERIFY(assistive::reads(a.window(), t("policies_by_autumn_list_empty")));
        QVERIFY(!assistive::find(a.window(), t("login_page_subtitle")));
    }

    // The same login with no key pressed: the texts written whole into the fields through their
    // accessible interface are what the login sends. Every field of the login page has a name
    // of its own.
    void logInWithTextsSetWhole() {
        App a;
        a.server.on("POST", QStringLiteral("/api/v1/login"), TestBackend::json(userAnswer("user-token")));
        QVERIFY(a.app.show());
        QVERIFY(assistive::press(a.window(), t("exp_item_auth")));
        QVERIFY(assistive::reads(a.window(), t("login_page_subtitle")));

        QStringList fields;
        for (QAccessibleInterface* n : assistive::shownNodes(a.window()))
            if (n->role() == QAccessible::EditableText) fields << n->text(QAccessible::Name);
        QCOMPARE(fields, (QStringList{t("phone_number") + QStringLiteral("/") + t("email"), t("password")}));

        QVERIFY(assistive::setText(a.window(), t("phone_number") + QStringLiteral("/") + t("email"), QStringLiteral("ivan@example.ru")));
        QVERIFY(assistive::setText(a.window(), t("password"), QStringLiteral("secret")));
        QVERIFY(assistive::press(a.window(), t("come_in")));
        QTRY_VERIFY_WITH_TIMEOUT(a.session->loggedIn(), 20000);
        App::checkLogin(a.server, QStringLiteral("ivan@example.ru"), QStringLiteral("secret"));
    }

    // The home tab's drafts group is a button named by its title, and opens on the press action.
    void draftsGroupIsNamedByItsTitle() {
        App a;
        QVERIFY(a.app.show());
        QVERIFY(assistive::reads(a.window(), t("policies_by_autumn_empty")));
        QVERIFY(!assistive::find(a.window(), t("a11y.expand"), QAccessible::Button));
        QVERIFY(!assistive::find(a.window(), t("empty_draft_text")));
        QVERIFY(assistive::press(a.window(), t("exp_list_title_process")));
        QVERIFY(assistive::reads(a.window(), t("empty_draft_text")));
    }

    // A customer resumes a travel draft and then a mortgage draft from the home tab's drafts
    // group, each card pressed by what it reads: the product and the date of the application.
    void resumeDraftsFromTheHomeTab() {
        App a;
        const App::Drafts drafts = a.seedDrafts();
        QVERIFY(a.app.show());
        a.routeOnTheAppRouter();

        QVERIFY(assistive::press(a.window(), drafts.tripCard));
        QTRY_VERIFY_WITH_TIMEOUT(a.app.topName() == ProductPreliminaryPriceRoute::name, 20000);
        QCOMPARE(a.app.router->topPage()->route().args<ProductPreliminaryPriceRouteArgs>()->id.get(), drafts.trip);
        QVERIFY(assistive::press(a.window(), t("a11y.back")));
        QTRY_VERIFY_WITH_TIMEOUT(a.app.topName() == RootRoute::name, 20000);

        QVERIFY(assistive::press(a.window(), drafts.homeCard));
        QTRY_VERIFY_WITH_TIMEOUT(a.app.topName() == MortgageFlowWrapperRoute::name, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(a.mortgageDrafts->getCurrentDraft().id, drafts.home.id, 20000);
        // On the page the draft was left on.
        const auto flowTop = [&] {
            auto* flow = qobject_cast<StackRouter*>(a.app.router->topPage()->nestedRouter());
            return flow && flow->topPage() ? flow->topPage()->routeName() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(flowTop(), QStringLiteral("MortageCalculatorRoute"), 20000);
    }

    // A customer prolongs a policy from the home tab: its card, its details' offer, the new
    // contract (after one repeat of the back office), paying, the e-mail code, the payment page.
    void prolongToThePaymentPage() {
        App a;
        a.server.on("GET", kPolicies, TestBackend::json(QByteArray(kPolicyList)));
        a.server.onSequence("POST", kRenew, {renewAnswer(true), renewAnswer(false)});
        a.server.onSequence("POST", kConfirm,
                            {TestBackend::json(QByteArray("{\"data\":{\"Answer\":{\"email_validation\":true}}}")),
                             TestBackend::json(QByteArray("{\"data\":{\"Answer\":{\"URLPayment\":\"") + kPayPage + "\"}}}")});
        a.logInDirectly();
        QVERIFY(a.app.show());

        PolicyEntity listed;
        listed.product = QStringLiteral("VadEdode");
        listed.name = QStringLiteral("ОСАГО");
        listed.status = 1;
        listed.prolong = true;
        QTRY_VERIFY_WITH_TIMEOUT(!a.main->loading() && a.main->state().allPolicies.size() == 1, 20000);
        QVERIFY(assistive::press(a.window(), t("exp_list_title_polices")));
        const QString card = a.main->state().allPolicies.first().title();
        QVERIFY(assistive::reads(a.window(), card));
        QVERIFY(assistive::reads(a.window(), QStringLiteral("№ XXX 0123456789")));
        QVERIFY(assistive::press(a.window(), card));

        // The details offer the prolongation; the back office is still calculating.
        QVERIFY(assistive::reads(a.window(), translate(PolicyRules::noticeTextKey(listed))));
        QVERIFY(assistive::press(a.window(), translate(PolicyRules::noticeButtonKey(listed))));
        QTRY_COMPARE_WITH_TIMEOUT(a.server.requestsTo(kRenew).size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(a.clock.sleepers() > 0, 20000);
        a.clock.advance(5s);
        QTRY_COMPARE_WITH_TIMEOUT(a.server.requestsTo(kRenew).size(), 2, 20000);
        // The new contract and its premium are read out.
        QVERIFY(assistive::reads(a.window(), QStringLiteral("XXX 0123456789")));
        QVERIFY(assistive::reads(a.window(), QStringLiteral("7350")));

        // Paying (by the fast payment system, the method offered first) asks for the code sent by e-mail.
        QVERIFY(assistive::reads(a.window(), t("fast_payment_system")));
        QVERIFY(assistive::press(a.window(), t("pay_cpb")));
        QVERIFY(assistive::type(a.window(), t("password"), QStringLiteral("4711")));
        QVERIFY(assistive::press(a.window(), t("confirm")));
        QTRY_VERIFY_WITH_TIMEOUT(a.app.router->topPage() && a.app.router->topPage()->component() == AppWebViewPage::url(), 20000);
        const auto confirms = a.server.requestsTo(kConfirm);
        QCOMPARE(confirms.size(), 2);
        QCOMPARE(QString::fromUtf8(confirms[1].json().at("email_valid_code").as_string().c_str()), QStringLiteral("4711"));
        // The payment page's bar reads its title and offers the way back.
        QVERIFY(assistive::find(a.window(), t("a11y.back"), QAccessible::Button));
    }

    // A customer looks for an office that settles claims: the More tab, the offices, the chip, the
    // list, the office's card on the map, and the card closed again.
    void findAnOffice() {
        MapTilesServed tiles;
        QVERIFY2(tiles.server->isReady(), qPrintable(tiles.server->failure()));
        App a;
        a.servePlaces();
        QVERIFY(a.app.show());
        QVERIFY(assistive::press(a.window(), t("bnb_item_yet")));
        QVERIFY(assistive::press(a.window(), t("offices")));

        // A marker for each located office, named by its address (and landmark), none by a word
        // for any place; the chip leaves the two that settle claims.
        const auto marker = [&](const QString& name) { return assistive::find(a.window(), name, QAccessible::Button) != nullptr; };
        QTRY_VERIFY_WITH_TIMEOUT(marker(kTverskaya) && marker(kLeningradsky) && marker(kProfsoyuznaya), 20000);
        QVERIFY(!assistive::find(a.window(), t("map_marker")));
        const QString settlement = t("settlement_offices");
        QVERIFY(assistive::press(a.window(), settlement));
        QTRY_VERIFY_WITH_TIMEOUT(!marker(kTverskaya), 20000);
        QVERIFY(marker(kLeningradsky) && marker(kProfsoyuznaya));
        // A marker pressed shows its office's card.
        QVERIFY(assistive::press(a.window(), kProfsoyuznaya));
        QVERIFY(assistive::reads(a.window(), kProfsoyuznayaPhone));
        QVERIFY(assistive::press(a.window(), t("a11y.close")));
        QTRY_VERIFY_WITH_TIMEOUT(!assistive::find(a.window(), kProfsoyuznayaPhone), 20000);
        QAccessibleInterface* chip = assistive::find(a.window(), settlement, QAccessible::Button);
        QVERIFY(chip && chip->state().checkable && chip->state().checked);

        // The list holds those two; the second one is shown on the map with its card.
        QVERIFY(assistive::press(a.window(), t("list")));
        QVERIFY(assistive::reads(a.window(), kProfsoyuznaya + QStringLiteral(". ")));
        QVERIFY(!assistive::find(a.window(), kTverskaya));
        QVERIFY(assistive::press(a.window(), t("a11y.show_on_map") + QLatin1Char(' ') + kLeningradsky + QStringLiteral(". ")));
        QVERIFY(assistive::reads(a.window(), QStringLiteral("+7 495 200-00-02")));
        QVERIFY(!assistive::find(a.window(), kProfsoyuznaya + QStringLiteral(". ")));
        QAccessibleInterface* mapTab = assistive::find(a.window(), t("map"), QAccessible::PageTab);
        QVERIFY(mapTab && mapTab->state().selected);

        // The card's handle closes it.
        QVERIFY(assistive::press(a.window(), t("a11y.close")));
        QTRY_VERIFY_WITH_TIMEOUT(!assistive::find(a.window(), QStringLiteral("+7 495 200-00-02")), 20000);
        QVERIFY(!assistive::find(a.window(), t("a11y.close")));
    }

    // A policy's card on the home tab is one button named by its title that carries what a
    // sighted customer reads on it: what is due and by when, whose it is, its number and its end.
    void policyCardReadsItsLines() {
        App a;
        const std::optional<PolicyEntity> shown = showWithPaymentDue(a);
        QVERIFY(shown);
        const PolicyEntity policy = *shown;
        QVERIFY(assistive::press(a.window(), t("exp_list_title_polices")));
        QVERIFY(assistive::reads(a.window(), policy.title()));
        QAccessibleInterface* card = assistive::find(a.window(), policy.title(), QAccessible::Button);
        QVERIFY2(card, qPrintable(assistive::describe(a.window()).join(" | ")));
        QVERIFY(PolicyCardModel::plateText(policy).contains(QLatin1String("1250.00")));
        QCOMPARE(card->text(QAccessible::Description), policyCardLines(policy));
    }
};

QTEST_MAIN(TestScreenReaderJobs)
#include "tst_screen_reader_jobs.moc"
