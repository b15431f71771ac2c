// What a screen reader gets through the platform's real accessibility bridge (AT-SPI over D-Bus,
// on an X display, with a screen reader announced on the accessibility bus): the app's real root
// page, read and driven only with the bridge's own methods. The password as the bridge sends it
// out of the process, the login's fields by their names, the home tab's draft cards resumed by
// their press action, and the offices' markers on the map named by their places.
//
// Run through tests/support/with_screen_reader (CTest does).

#include "tests/accessibility/screen_reader_app.h"
#include "tests/support/screen_reader_bridge.h"

#include <QtTest>

using namespace screen_reader_app;
using Node = ScreenReaderBridge::Node;

namespace {
auto named(const QString& name) {
    return [name](const Node& n) { return n.name == name; };
}

// The app with a back-end that answers a login, read over the bridge, opened on the login page
// from the home tab.
struct AtLogin {
    App a;
    ScreenReaderBridge reader;
    bool open() {
        a.server.on("POST", QStringLiteral("/api/v1/login"), TestBackend::json(userAnswer("user-token")));
        return a.app.show() && reader.connect() && reader.press(t("exp_item_auth")) && reader.waitFor(named(t("login_page_subtitle")));
    }
};
} // namespace

class TestScreenReaderBridge : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        screen_test::setUp(QStringLiteral("ru"));
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "read through the real bridge only: run under tests/support/with_screen_reader");
    }
    void init() { screen_test::failOnWarnings(); }

    // The login's fields reach the screen reader by their names; the password typed into its
    // field leaves the process only as its mask, through every read of the field's text, and
    // the login sends what was typed.
    void passwordLeavesOnlyAsItsMask() {
        AtLogin login;
        QVERIFY2(login.open(), qPrintable(login.reader.failure()));
        App& a = login.a;
        ScreenReaderBridge& reader = login.reader;

        const QString loginName = t("phone_number") + QStringLiteral("/") + t("email");
        const QString passwordName = t("password");
        QStringList fields;
        for (const Node& n : reader.shownNodes())
            if (n.has(ScreenReaderBridge::Editable)) fields << n.name;
        QCOMPARE(fields, (QStringList{loginName, passwordName}));

        auto user = reader.waitFor(named(loginName));
        QVERIFY(user && reader.setTextContents(*user, QStringLiteral("ivan@example.ru")));
        auto password = reader.waitFor(named(passwordName));
        QVERIFY(password && reader.grabFocus(*password));
        QVERIFY(reader.waitFor([&](const Node& n) { return n.path == password->path && n.has(ScreenReaderBridge::Focused); }));
        screen_test::typeKeys(a.window(), QStringLiteral("secret"));
        QTRY_COMPARE_WITH_TIMEOUT(reader.characterCount(*password), 6, 20000);
        const QString mask(6, QChar(0x25CF));
        QCOMPARE(reader.text(*password), mask);
        QCOMPARE(reader.characterAt(*password, 0), QString(QChar(0x25CF)));
        QCOMPARE(reader.characterAt(*password, 5), QString(QChar(0x25CF)));
        // Nothing anywhere on the page carries it.
        for (const Node& n : reader.shownNodes()) {
            QVERIFY2(!n.name.contains(QLatin1String("secret")), qPrintable(n.role + QStringLiteral(": ") + n.name));
            if (n.hasText) QVERIFY2(!reader.text(n).contains(QLatin1String("secret")), qPrintable(n.role));
        }
        // The login field's text is the customer's own, read back as it is.
        QCOMPARE(reader.text(*user), QStringLiteral("ivan@example.ru"));

        QVERIFY(reader.press(t("come_in")));
        QTRY_VERIFY_WITH_TIMEOUT(a.session->loggedIn(), 20000);
        App::checkLogin(a.server, QStringLiteral("ivan@example.ru"), QStringLiteral("secret"));
    }

    // A password typed into its field a character at a time through the text interface (as a
    // screen reader's keyboard or a braille display types), once with a slip erased and typed
    // again, logs in with the password itself, not with the mask the field shows. The field says
    // it is a password field (role password text, 40) while its text is hidden.
    void passwordTypedAtOffsetsLogsIn_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("erasedFrom"); // -1: nothing erased
        QTest::addColumn<QString>("retyped");
        QTest::newRow("typed") << QStringLiteral("secret") << -1 << QString();
        QTest::newRow("a slip erased") << QStringLiteral("secrex") << 5 << QStringLiteral("t");
    }
    void passwordTypedAtOffsetsLogsIn() {
        QFETCH(QString, typed);
        QFETCH(int, erasedFrom);
        QFETCH(QString, retyped);
        AtLogin login;
        QVERIFY2(login.open(), qPrintable(login.reader.failure()));
        App& a = login.a;
        ScreenReaderBridge& reader = login.reader;
        auto user = reader.waitFor(named(t("phone_number") + QStringLiteral("/") + t("email")));
        QVERIFY(user && reader.setTextContents(*user, QStringLiteral("ivan@example.ru")));
        auto password = reader.waitFor(named(t("password")));
        QVERIFY(password);
        QCOMPARE(reader.roleNumber(*password), 40);
        for (int i = 0; i < typed.size(); ++i) QVERIFY(reader.insertText(*password, i, typed.mid(i, 1)));
        if (erasedFrom >= 0) {
            QVERIFY(reader.deleteText(*password, erasedFrom, int(typed.size())));
            QVERIFY(reader.insertText(*password, erasedFrom, retyped));
        }
        QTRY_COMPARE_WITH_TIMEOUT(reader.characterCount(*password), 6, 20000);
        QCOMPARE(reader.text(*password), QString(6, QChar(0x25CF)));

        QVERIFY(reader.press(t("come_in")));
        QTRY_VERIFY_WITH_TIMEOUT(a.session->loggedIn(), 20000);
        App::checkLogin(a.server, QStringLiteral("ivan@example.ru"), QStringLiteral("secret"));
    }

    // Every draft card of the home tab offers the press action over the bridge, and pressed there
    // resumes its draft: a travel draft, then a mortgage draft.
    void draftCardsResumeByTheirPressAction() {
        App a;
        const App::Drafts drafts = a.seedDrafts();
        QVERIFY(a.app.show());
        a.routeOnTheAppRouter();
        ScreenReaderBridge reader;
        QVERIFY2(reader.connect(), qPrintable(reader.failure()));

        QVERIFY(reader.press(drafts.tripCard));
        QTRY_VERIFY_WITH_TIMEOUT(a.app.topName() == ProductPreliminaryPriceRoute::name, 20000);
        QCOMPARE(a.app.router->topPage()->route().args<ProductPreliminaryPriceRouteArgs>()->id.get(), drafts.trip);
        QVERIFY(reader.press(t("a11y.back")));
        QTRY_VERIFY_WITH_TIMEOUT(a.app.topName() == RootRoute::name, 20000);

        QVERIFY(reader.press(drafts.homeCard));
        QTRY_VERIFY_WITH_TIMEOUT(a.app.topName() == MortgageFlowWrapperRoute::name, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(a.mortgageDrafts->getCurrentDraft().id, drafts.home.id, 20000);
    }

    // The offices' markers reach the screen reader by their places, none by a word for any
    // place, and a marker pressed over the bridge shows its office's card.
    void markersAreNamedByTheirPlaces() {
        MapTilesServed tiles;
        QVERIFY2(tiles.server->isReady(), qPrintable(tiles.server->failure()));
        App a;
        a.servePlaces();
        QVERIFY(a.app.show());
        ScreenReaderBridge reader;
        QVERIFY2(reader.connect(), qPrintable(reader.failure()));
        QVERIFY(reader.press(t("bnb_item_yet")));
        QVERIFY(reader.press(t("offices")));

        const QStringList places{kTverskaya, kLeningradsky, kProfsoyuznaya};
        const auto allMarkers = [&] {
            QStringList names;
            for (const Node& n : reader.shownNodes())
                if (n.actions.contains(ScreenReaderBridge::pressAction())) names << n.name;
            for (const QString& place : places)
                if (!names.contains(place)) return false;
            return !names.contains(t("map_marker"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(allMarkers(), 20000);
        QVERIFY(reader.press(places.last()));
        QVERIFY(reader.waitFor(named(kProfsoyuznayaPhone)));
    }

    // A policy's card reaches the screen reader as a button named by its title whose description
    // is what the card shows besides: the payment due, the holder, the number and the end.
    void policyCardCarriesItsLines() {
        App a;
        const std::optional<PolicyEntity> shown = showWithPaymentDue(a);
        QVERIFY(shown);
        const PolicyEntity policy = *shown;
        ScreenReaderBridge reader;
        QVERIFY2(reader.connect(), qPrintable(reader.failure()));
        QVERIFY(reader.press(t("exp_list_title_polices")));
        auto card = reader.waitFor([&](const Node& n) {
            return n.name == policy.title() && n.actions.contains(ScreenReaderBridge::pressAction());
        });
        QVERIFY2(card, qPrintable(reader.describe().join(" | ")));
        QCOMPARE(reader.description(*card), policyCardLines(policy));
    }
};

QTEST_MAIN(TestScreenReaderBridge)
#include "tst_screen_reader_bridge.moc"
