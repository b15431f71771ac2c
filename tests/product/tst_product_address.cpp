// The travel address picker: its holder without QML (no request under four characters, the newest
// text's answer wins, the tapped hint kept, imprecise hints refused, an error state not repeated),
// and its page offscreen through the real route table: the caller's field filled, the callback
// optional, the data state as the page's result, an error shown once. Fails on any QML warning.

#include "foundation/localization/localization.h"
#include "features/product/domain/product_entering_an_address_cubit.h"
#include "features/product/presentation/address/product_entering_an_address_page.h"
#include "tests/product/travel_app.h"
#include "tests/support/qml_warnings.h"
#include "features/product/product_routes.h"

#include <QtTest>

using namespace travel_screens;
using namespace std::chrono_literals;

namespace {
// Goes through translate with the locale set in initTestCase, so expected error and banner texts
// match what the picker shows for the same key.
QString translated(const char* key) { return translate(QString::fromLatin1(key)); }

// Copies the sample address and changes only its title and FIAS level. The tests use 8 for house
// hints the picker accepts and 2 for region hints it refuses.
ProductAddressEntity hint(const QString& title, qint64 fias) {
    ProductAddressEntity a = travel_samples::address();
    a.title = title;
    a.fias = fias;
    return a;
}
// kHouse1 is a prefix of kHouse10, so matching a title by containment would hit both; the
// tapped-hint row of choosing relies on that.
const QString kHouse10 = QStringLiteral("г Москва, ул Тверская, д 10");
const QString kHouse1 = QStringLiteral("г Москва, ул Тверская, д 1");

// Null unless the holder is in its data case, which lets QTRY_VERIFY wait on it until a search has
// settled.
const ProductEnteringAnAddressData* dataOf(const ProductEnteringAnAddressCubit& c) {
    return unionCase<ProductEnteringAnAddressData>(c.state());
}
} // namespace

class TestProductAddress : public QObject {
    Q_OBJECT
    std::unique_ptr<TravelApp> m_app;
    // Valid only between init and cleanup, which create and drop m_app around each test.
    TravelApp& app() { return *m_app; }

    // A holder over the app's fake repository, with the hints of `kHouse10` and `kHouse1` (level 8)
    // and of "Москва" (a region, level 1) for any text.
    std::unique_ptr<ProductEnteringAnAddressCubit> holder() {
        // The script ignores the text. After any search the list is therefore exactly kHouse10,
        // kHouse1 and the region, in that order, and the tap indexes in choosing_data count from
        // it.
        app().repository->hints = [](const QString&) {
            return FakeProductRepository::HintsScript{{hint(kHouse10, 8), hint(kHouse1, 8), hint(QStringLiteral("г Москва"), 2)}};
        };
        return std::make_unique<ProductEnteringAnAddressCubit>(app().repository);
    }

private slots:
    void initTestCase() { screen_test::setUp(QStringLiteral("en")); }
    void init() {
        // Set before the app is built, so warnings raised while it loads count too.
        screen_test::failOnWarnings();
        m_app = std::make_unique<TravelApp>();
        // Scripted answer delays follow the app's virtual clock, so they pass only when a test
        // advances it, as olderAnswerIsDropped does.
        app().repository->clock = &app().clock;
    }
    void cleanup() {
        m_app.reset();
        // Deferred deletes are delivered after the app is dropped, so QML objects torn down late
        // emit their warnings before the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    void shortTextsAskNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("notFound");
        // Empty and three-character texts make no request; four characters make one. No hints
        // script is set here, so that answer has no addresses and only that row reports not found.
        QTest::newRow("empty") << QString() << 0 << false;
        QTest::newRow("three characters") << QStringLiteral("Тве") << 0 << false;
        QTest::newRow("four characters") << QStringLiteral("Твер") << 1 << true;
    }
    void shortTextsAskNothing() {
        QFETCH(QString, text);
        QFETCH(int, requests);
        QFETCH(bool, notFound);
        ProductEnteringAnAddressCubit c(app().repository);
        c.search(text);
        // Even a text too short to search reaches the data state, carrying the text and an empty
        // list.
        QTRY_VERIFY(dataOf(c));
        QCOMPARE(app().repository->count(QStringLiteral("addresses")), requests);
        QCOMPARE(dataOf(c)->searchText, text);
        QVERIFY(dataOf(c)->addresses.isEmpty());
        QCOMPARE(c.notFound(), notFound);
        QVERIFY(!c.hasHints());
    }

    void olderAnswerIsDropped() {
        app().repository->hints = [](const QString& text) {
            FakeProductRepository::HintsScript s{{hint(text + QStringLiteral(", д 1"), 8)}};
            if (text == QLatin1String("Тверская")) s.delay = 200ms; // the first text answers last
            return s;
        };
        ProductEnteringAnAddressCubit c(app().repository);
        c.search(QStringLiteral("Тверская"));
        c.search(QStringLiteral("Тверская 1"));
        // The second text's answer has no delay, so it sets the data state first while the first
        // text's answer is still held back.
        QTRY_VERIFY(dataOf(c));
        QCOMPARE(dataOf(c)->searchText, QStringLiteral("Тверская 1"));
        // Releases the held-back answer for the first text and processEvents delivers it. The
        // state must still show the second text and its single hint.
        app().clock.advance(200ms);
        QCoreApplication::processEvents();
        QCOMPARE(dataOf(c)->searchText, QStringLiteral("Тверская 1"));
        QCOMPARE(dataOf(c)->addresses.first().title, QStringLiteral("Тверская 1, д 1"));
        QCOMPARE(c.addresses()->rowCount(), 1);
    }

    void failureIsAFailureState() {
        app().repository->hints = [](const QString&) {
            return FakeProductRepository::HintsScript{{}, QStringLiteral("Сервис подсказок недоступен")};
        };
        ProductEnteringAnAddressCubit c(app().repository);
        c.search(QStringLiteral("Тверская"));
        // The script's error message reaches the failure state unchanged, and no hints are kept.
        QTRY_VERIFY(unionCase<UnionFailure>(c.state()));
        QCOMPARE(unionCase<UnionFailure>(c.state())->error.message, QStringLiteral("Сервис подсказок недоступен"));
        QVERIFY(!c.hasHints());
    }

    void choosing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tapped"); // -1: no tap
        QTest::addColumn<QString>("chosen"); // "" : refused
        // Hints sit at 0, 1 and 2 as kHouse10, kHouse1 and the region. Tapping 1 with text kHouse1
        // keeps kHouse1 even though kHouse10 also contains it. Typed text matches a title after
        // trimming. A tap whose text was then shortened, text that is only part of a title, and
        // the level-2 region even when tapped are all refused with invalid_border_fias.
        QTest::newRow("tapped hint kept (another title contains it)") << kHouse1 << 1 << kHouse1;
        QTest::newRow("typed title, no tap") << kHouse1 << -1 << kHouse1;
        QTest::newRow("typed with blanks") << QStringLiteral("  ") + kHouse10 + QStringLiteral(" ") << -1 << kHouse10;
        QTest::newRow("tapped, then edited") << QStringLiteral("г Москва, ул Тверская") << 1 << QString();
        QTest::newRow("part of a title") << QStringLiteral("Тверская") << -1 << QString();
        QTest::newRow("FIAS level 2 refused") << QStringLiteral("г Москва") << 2 << QString();
    }
    void choosing() {
        QFETCH(QString, text);
        QFETCH(int, tapped);
        QFETCH(QString, chosen);
        auto c = holder();
        // The search text is fixed; only the text and tap passed to selectedAddress vary per row.
        c->search(QStringLiteral("Тверская"));
        QTRY_VERIFY(c->hasHints());
        c->selectedAddress(text, tapped >= 0 ? std::optional<int>(tapped) : std::nullopt);
        const auto* data = dataOf(*c);
        QVERIFY(data);
        QCOMPARE(data->addresses.size(), 3); // the list stays
        if (chosen.isEmpty()) {
            QVERIFY(!data->selectedAddress);
            QVERIFY(data->error);
            QCOMPARE(data->error->message, translated("invalid_border_fias"));
        } else {
            QVERIFY(!data->error);
            QCOMPARE(data->selectedAddress->title, chosen);
        }
    }

    void sameRefusalTwiceIsOneState() {
        auto c = holder();
        c->search(QStringLiteral("Тверская"));
        QTRY_VERIFY(c->hasHints());
        // The spy is attached only after the hints arrive, so it counts just the two refusals; two
        // equal refusal states give one signal.
        QSignalSpy states(c.get(), &CubitBase::stateChanged);
        c->selectedAddress(QStringLiteral("Тверская"));
        c->selectedAddress(QStringLiteral("Тверская"));
        QCOMPARE(states.count(), 1);
    }

    void savingOutsideTheDataStateDoesNothing() {
        ProductEnteringAnAddressCubit c(app().repository);
        // Before any search the state is not the data case, so choosing changes nothing and emits
        // nothing.
        QSignalSpy states(&c, &CubitBase::stateChanged);
        c.selectedAddress(kHouse1);
        QCOMPARE(states.count(), 0);
    }

    // ---- the page ---------------------------------------------------------------------------
    void pageFillsTheCallersFieldAndReturnsTheState_data() {
        // Runs once without a callback, the way the policyholder form opens the page, and once
        // with one.
        QTest::addColumn<bool>("withCallback");
        QTest::newRow("policyholder form: no callback") << false;
        QTest::newRow("with a callback") << true;
    }
    void pageFillsTheCallersFieldAndReturnsTheState() {
        QFETCH(bool, withCallback);
        app().repository->hints = [](const QString&) {
            return FakeProductRepository::HintsScript{{hint(kHouse10, 8), hint(kHouse1, 8)}};
        };
        QVERIFY(app().show());
        // Starts with eight characters, which is four or more, so the page searches on opening
        // without any typing.
        TextController field(QStringLiteral("Тверская"), nullptr);
        // Shared so the callback's copies and the test see the same list after the page is gone.
        auto picked = std::make_shared<QList<ProductAddressEntity>>();
        ProductEnteringAnAddressRouteArgs args{.addressController = QPointer<TextController>(&field)};
        if (withCallback) args.onAddressSelected = [picked](const ProductAddressEntity& a) { *picked << a; };
        auto result = std::make_shared<std::optional<QVariant>>();
        // The push returns a task. This coroutine stores its value in the shared optional, so the
        // test can poll for the page's result without awaiting.
        auto wait = [](QCoro::Task<QVariant> task, std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<> {
            *out = co_await task;
        };
        wait(app().router->push(ProductEnteringAnAddressRoute(std::move(args))), result);
        // Opened on a field of four or more characters: hints without typing.
        QTRY_VERIFY(app().item(QStringLiteral("addressHint1")));
        // Waits for the push transition to finish with the screen at x 0 before the screenshot and
        // the taps.
        QTRY_COMPARE(app().item(QStringLiteral("ProductEnteringAnAddressScreen"))->mapToScene(QPointF(0, 0)).x(), 0.0);
        QCOMPARE(textOf(app().quick(), QStringLiteral("addressField")), QStringLiteral("Тверская"));
        app().screenshot(QStringLiteral("product_address_picker"));
        QVERIFY(screen_test::tapAccessible(app().quick(), kHouse1));
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("addressField")), kHouse1);
        QCOMPARE(app().repository->count(QStringLiteral("addresses")), 1); // a tap asks nothing
        QVERIFY(screen_test::tapAccessible(app().quick(), translated("save")));
        // Saving pops the page, which completes the push task with the state wrapped in a
        // QVariant.
        QTRY_VERIFY(result->has_value());
        QCOMPARE(field.text(), kHouse1);
        const auto state = result->value().value<ProductEnteringAnAddressState>();
        QCOMPARE(state.selectedAddress()->title, kHouse1);
        QCOMPARE(picked->size(), withCallback ? 1 : 0);
        // The page is gone and the root route is on top again.
        QCOMPARE(app().topName(), QStringLiteral("RootRoute"));
    }

    void refusalShownOnceAndTypingSearches() {
        app().repository->hints = [](const QString& text) {
            // Texts under six characters get an empty answer. Six characters and longer get only a
            // level-2 region, which saving must refuse.
            if (text.size() < 6) return FakeProductRepository::HintsScript{};
            return FakeProductRepository::HintsScript{{hint(QStringLiteral("Московская обл"), 2)}};
        };
        QVERIFY(app().show());
        TextController field;
        auto push = app().router->push(ProductEnteringAnAddressRoute({.addressController = QPointer<TextController>(&field)}));
        Q_UNUSED(push);
        QTRY_VERIFY(app().item(QStringLiteral("addressField")));
        QTRY_COMPARE(app().item(QStringLiteral("ProductEnteringAnAddressScreen"))->mapToScene(QPointF(0, 0)).x(), 0.0);
        // An empty field makes no request, so the not-found marker stays absent until text is
        // typed.
        QVERIFY(!app().item(QStringLiteral("addressNotFound")));
        QVERIFY(typeInto(app().quick(), QStringLiteral("addressField"), QStringLiteral("Моск")));
        QTRY_VERIFY(app().item(QStringLiteral("addressNotFound")));
        QVERIFY(!app().item(QStringLiteral("saveAddress")));
        QCOMPARE(app().repository->addressTexts, QStringList{QStringLiteral("Моск")}); // none under four
        // Brings the field to six characters, which returns the region hint and with it the save
        // button.
        typeText(app().quick(), QStringLiteral("ов"));
        QTRY_VERIFY(app().item(QStringLiteral("saveAddress")));
        // Counts the banners already shown, so the checks below are relative to them.
        const int before = bannerCount();
        app().tap(QStringLiteral("saveAddress"));
        QTRY_COMPARE(bannerCount(), before + 1);
        QVERIFY(bannerTitled(translated("invalid_border_fias")));
        // A second save with the same refused state must not add a banner; qWait gives one time to
        // appear if it would.
        app().tap(QStringLiteral("saveAddress"));
        QTest::qWait(50);
        QCOMPARE(bannerCount(), before + 1);
        // The refused page stays open and the caller's field is left empty.
        QCOMPARE(app().topName(), ProductEnteringAnAddressRoute::name);
        QCOMPARE(field.text(), QString());
    }
};

// A full application object is needed because the page is shown offscreen.
QTEST_MAIN(TestProductAddress)
#include "tst_product_address.moc"
