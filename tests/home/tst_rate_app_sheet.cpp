// The rating sheet offscreen: five stars; a high rating closes it, sets the flag and opens the
// store page (nothing without a store address); a low one turns into the review form, whose send
// button needs a valid e-mail and a comment; a sent review thanks and sets the flag, a failed one
// keeps the form and sets nothing. A tap outside does not close it. Fails on any QML warning.

#include "tests/home/home_fixture.h"

#include "foundation/data/storage/storage_keys.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/di/service_locator.h"
#include "features/rate_app/presentation/rate_app.h"
#include "features/support/domain/support_repository.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/answer_later.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/recording_launcher.h"

#include <QtTest>

using namespace home_test;

namespace {
// Looks up the translated text for a localization key, as the sheet shows it.
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// Answers on a later turn, then records the appeal before throwing when `fail` is set. Because of
// that order, a failed send is also recorded in `sent`.
class RecordingSupportRepository : public SupportRepository {
public:
    bool fail = false;
    QList<AppealEntity> sent;
    QCoro::Task<> sendFeedback(AppealEntity a) override {
        co_await test_support::answerLater();
        sent << a;
        if (fail) throw std::runtime_error("offline");
    }
};
} // namespace

class TestRateAppSheet : public QObject {
    Q_OBJECT
    std::shared_ptr<InMemorySecureStorage> m_storage;
    // The same repository is returned both by the locator factory and by the `RateApp` service
    // getter, so every send lands in `sent`.
    std::shared_ptr<RecordingSupportRepository> m_repository;
    // Collects the analytics event texts the sheet sends.
    std::shared_ptr<RecordingAnalytics> m_analytics;
    // Installed as the routing launcher; records each address that would be opened.
    std::shared_ptr<RecordingLauncher> m_launcher;
    screen_helpers::RouterWindow m_app;
    QPointer<ModalHandle> m_handle;

    // Returns the first visible item with that object name, or `nullptr`. Hidden items of the same
    // name are skipped.
    QQuickItem* sheetItem(const char* name) {
        for (QQuickItem* i : screen_test::findItems(m_app.window()->contentItem(), QString::fromLatin1(name)))
            if (i->isVisible()) return i;
        return nullptr;
    }
    // Waits up to 5 s for a visible item with a width, checks that it has settled, then taps it.
    // On failure the item's name is the message.
    void press(const char* name) {
        QQuickItem* target = nullptr;
        QVERIFY2(QTest::qWaitFor([&] { return (target = sheetItem(name)) && target->width() > 0; }, 5000), name);
        QVERIFY(screen_helpers::settled(target));
        screen_test::tap(m_app.window(), target);
    }
    // The field component exposes its inner input through its "field" property. The input is
    // tapped, and typing waits for active focus, so the keys reach that input.
    void typeInto(const char* field, const QString& text) {
        QQuickItem* f = sheetItem(field);
        QVERIFY2(f, field);
        QQuickItem* input = f->property("field").value<QQuickItem*>();
        QVERIFY(screen_helpers::settled(input));
        screen_test::tap(m_app.window(), input);
        QTRY_VERIFY(input->hasActiveFocus());
        screen_helpers::typeText(m_app.window(), text);
    }
    // Opens the window, shows the sheet through `RateApp`, and waits for the star row.
    void openSheet() {
        QVERIFY(m_app.open());
        m_handle = RateApp::showRateApp();
        QVERIFY(m_handle);
        QTRY_VERIFY(sheetItem("rateStars"));
    }

private slots:
    void initTestCase() { screen_test::setUp(); }
    // The same storage, analytics and repository are registered in the locator and handed to
    // `RateApp` through getters, so either lookup path finds them.
    void init() {
        screen_test::failOnWarnings();
        locator().reset();
        m_storage = std::make_shared<InMemorySecureStorage>();
        m_repository = std::make_shared<RecordingSupportRepository>();
        m_analytics = std::make_shared<RecordingAnalytics>();
        m_launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(m_launcher);
        locator().registerSingleton<IAppSecureStorage>(m_storage);
        locator().registerSingleton<AnalyticsService>(m_analytics);
        locator().registerFactory<SupportRepository>([repo = m_repository]() -> std::shared_ptr<SupportRepository> { return repo; });
        RateApp::setServices({[s = m_storage]() -> std::shared_ptr<IAppSecureStorage> { return s; },
                              [a = m_analytics]() -> std::shared_ptr<AnalyticsService> { return a; },
                              [r = m_repository]() -> std::shared_ptr<SupportRepository> { return r; }});
    }
    // Dismisses every overlay and processes events for 400 ms before closing the window, then
    // clears the static services and the locator.
    void cleanup() {
        OverlayService::instance().dismissAll();
        QTest::qWait(400);
        m_app.close();
        RateApp::setServices({});
        locator().reset();
    }

    // 4 and 5 stars both count as high. The last row stores an empty store address.
    void highRatingOpensTheStorePage_data() {
        QTest::addColumn<int>("stars");
        QTest::addColumn<QString>("storeUrl");
        QTest::newRow("five") << 5 << "https://store.example/app";
        QTest::newRow("four") << 4 << "https://store.example/app";
        QTest::newRow("no store address: nothing opens") << 5 << "";
    }
    void highRatingOpensTheStorePage() {
        QFETCH(int, stars);
        QFETCH(QString, storeUrl);
        // The store address is read from storage under the `storeUrl` key; an empty value opens
        // nothing.
        m_storage->set(QString::fromLatin1(StorageKeys::storeUrl), storeUrl);
        openSheet();
        m_app.screenshot(QStringLiteral("rate_sheet"));
        press(qPrintable(QStringLiteral("star%1").arg(stars)));
        // A high rating closes the sheet: the handle is either gone or closing.
        QTRY_VERIFY(!m_handle || m_handle->closing());
        QTRY_COMPARE(m_storage->values().at(QString::fromLatin1(StorageKeys::successRate)), QStringLiteral("true"));
        if (storeUrl.isEmpty()) {
            // The absence of a launch can only be checked after some waiting, so 100 ms pass
            // first.
            QTest::qWait(100);
            QVERIFY(m_launcher->launched.isEmpty());
        } else {
            QTRY_COMPARE(m_launcher->launched, QStringList{storeUrl});
        }
        // High ratings send a single event that names the star count and the store.
        QCOMPARE(m_analytics->events,
                 QStringList{QString::fromUtf8("Оценка. Пользователь поставил оценку %1 и перешел в стор").arg(stars)});
    }

    void lowRatingSendsAReview() {
        openSheet();
        // Not closed by a tap outside.
        m_handle->tapOutside();
        // After a tap outside and 50 ms of events, the sheet is still not closing.
        QTest::qWait(50);
        QVERIFY(!m_handle->closing());
        // Three stars is a low rating and turns the sheet into the review form.
        press("star3");
        QTRY_VERIFY(sheetItem("rateReview"));
        // A low rating sends only the rating event, without the store part.
        QCOMPARE(m_analytics->events, QStringList{QString::fromUtf8("Оценка. Пользователь поставил оценку 3")});
        QQuickItem* send = sheetItem("reviewSendButton");
        typeInto("reviewEmailField", QStringLiteral("ivan@example.ru"));
        // `send` was taken before typing. With a valid e-mail but no comment it stays disabled.
        QVERIFY(!send->isEnabled()); // a valid e-mail, no comment
        typeInto("reviewCommentField", QStringLiteral("Slow"));
        QTRY_VERIFY(send->isEnabled());
        m_app.screenshot(QStringLiteral("rate_review"));

        // A failed send keeps the form and sets nothing.
        m_repository->fail = true;
        // Snack bars counted before the send, so only the new ones are compared.
        const int bars = snackBarCount();
        press("reviewSendButton");
        QTRY_COMPARE(snackBarTitles(bars), QStringList{t("appeal_error_snackbar_title")});
        QTRY_VERIFY(sheetItem("rateReview"));
        // The failed send left the form on screen and did not set `successRate`.
        QVERIFY(!m_storage->contains(QString::fromLatin1(StorageKeys::successRate)));

        m_repository->fail = false;
        press("reviewSendButton");
        QTRY_VERIFY(sheetItem("rateComplete"));
        QTRY_COMPARE(m_storage->values().at(QString::fromLatin1(StorageKeys::successRate)), QStringLiteral("true"));
        m_app.screenshot(QStringLiteral("rate_complete"));
        // A failed send is recorded too, so the last entry is the successful one.
        const AppealEntity sent = m_repository->sent.last();
        // Theme, type, name and phone are all filled with the translated "review" text; only the
        // e-mail and comment come from the form.
        QCOMPARE(sent.theme, t("review"));
        QCOMPARE(sent.type, std::optional<QString>(t("review")));
        QCOMPARE(sent.userName, t("review"));
        QCOMPARE(sent.userPhone, t("review"));
        QCOMPARE(sent.userEmail, QStringLiteral("ivan@example.ru"));
        QCOMPARE(sent.text, QStringLiteral("Slow"));
        // A review carries no policy: not valid, no policy number, no client-company flag.
        QVERIFY(!sent.isValidPolicy);
        QCOMPARE(sent.policyNumber, std::nullopt);
        QCOMPARE(sent.isClientCompany, std::nullopt);
    }
};

QTEST_MAIN(TestRateAppSheet)
#include "tst_rate_app_sheet.moc"
