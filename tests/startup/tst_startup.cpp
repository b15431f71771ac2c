// The start sequence end to end: order of the log lines, restores, start-up flags, failure
// paths and the language-dependent providers, against the loopback back-end.
#include "app/app_builder.h"
#include "foundation/data/storage/aurora_storage.h"
#include "foundation/domain/persisted_cubit.h"
#include "foundation/environment/debug_tools.h"
#include "foundation/localization/localization.h"
#include "app/presentation/app_providers.h"
#include "foundation/di/service_locator.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_cubit.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/store/domain/store_global_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_start.h"
#include "tests/support/test_backend.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Persisted states in the order the start-up restores them. expectedSequence turns each entry into
// a start line and a success line, in this order, so changing this order changes the expected log.
const QStringList kRestoreOrder = {"DmsAuthGlobalCubit", "AuthGlobalCubit", "StoreGlobalCubit", "ProductDraftCubit",
                                   "OSAGOVehicleInformationCubit", "OSAGODraftCubit", "MortgageDraftCubit",
                                   "DataGlobalCubit"};

// Builds the whole expected log in order: the DI line and the restore header, then two lines for
// each of the 8 restored types, then seven service and storage lines. That is 2 + 16 + 7 = 25
// lines, compared one for one with startupLines.
QStringList expectedSequence() {
    QStringList lines{"Успешная инициализация DI", "Восстановление состояний"};
    for (const auto& type : kRestoreOrder)
        lines << "Восстановление состояния " + type << "Успешное восстановление состояния " + type;
    lines << "Успешная инициализация AnalyticsService" << "Успешная инициализация JailbreakDetector"
          << "Успешная инициализация AppCrashlytics" << "Успешная запись setString в IAppSecureStorage"
          << "Успешная запись setBool в IAppSecureStorage" << "Успешная инициализация DeviceInfoService"
          << "Успешная инициализация NotificationService";
    return lines;
}

// The holders the providers take from the locator, by provider property.
QObject* locatorHolder(const QByteArray& property) {
    // The map is built again on each call. Its lambdas capture l by reference, so they are only
    // valid during this call.
    auto& l = locator();
    const std::map<QByteArray, std::function<QObject*()>> holders{
        {"authGlobalCubit", [&] { return &l.ref<AuthGlobalCubit>(); }},
        {"dmsAuthGlobalCubit", [&] { return &l.ref<DmsAuthGlobalCubit>(); }},
        {"dmsLkGlobalCubit", [&] { return &l.ref<DmsLkGlobalCubit>(); }},
        {"mainScreenCubit", [&] { return &l.ref<MainScreenCubit>(); }},
        {"osagoDraftCubit", [&] { return &l.ref<OSAGODraftCubit>(); }},
        {"storeGlobalCubit", [&] { return &l.ref<StoreGlobalCubit>(); }},
        {"dataGlobalCubit", [&] { return &l.ref<DataGlobalCubit>(); }},
        {"productDraftCubit", [&] { return &l.ref<ProductDraftCubit>(); }},
        {"mortgageDraftCubit", [&] { return &l.ref<MortgageDraftCubit>(); }},
        {"insurancePrecalculationCubit", [&] { return &l.ref<InsurancePrecalculationCubit>(); }},
        {"calculationCubit", [&] { return &l.ref<CalculationCubit>(); }},
        {"subjEditCubit", [&] { return &l.ref<SubjEditCubit>(); }},
        {"mortgageCubit", [&] { return &l.ref<MortgageCubit>(); }},
        {"mortgageCommonDataCubit", [&] { return &l.ref<MortgageCommonDataCubit>(); }},
    };
    // at() throws std::out_of_range for a property missing from the map. A new provider row
    // therefore needs an entry here too.
    return holders.at(property)();
}
} // namespace

// Runs the real start against a fresh TestBackend and in-memory secure storage per test function.
// The locator is reset around each test, so no service outlives its test.
class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestBackend> m_backend;
    // Shared so the start options and the test see the same storage object. Tests seed it before
    // start and inspect its values and counters afterwards.
    std::shared_ptr<InMemorySecureStorage> m_storage;
    // Holds the localization settings file. It is created once for the fixture, so every test
    // writes the same ini.
    QTemporaryDir m_dir;

    // Binds the options to the current backend and storage. init replaces both, so the options
    // must be built after init and not kept across tests.
    DependencyOptions options() { return loopbackOptions(*m_backend, m_storage); }

    // Counts the error-level history entries whose text contains the given string. Each bool match
    // adds 0 or 1.
    int errorsMentioning(const QString& text) {
        int n = 0;
        for (const auto& e : locator().ref<TalkerService>().history())
            n += e.level == TalkerEntry::Level::error && e.message.contains(text);
        return n;
    }

    // Runs the sequence; true when it reached the interface.
    bool start() { return startApp(options()); }
    // Overload for tests that change timeouts, storage or the storage directory before starting.
    bool start(const DependencyOptions& o) { return startApp(o); }
    // Keeps, in log order, only the expected lines plus restore errors, service init failures and
    // storage init errors. Other log noise cannot disturb the comparison with expectedSequence,
    // while any failure line shows up as an extra element.
    QStringList startupLines() {
        const QStringList expected = expectedSequence();
        QStringList out;
        for (const auto& e : locator().ref<TalkerService>().history()) {
            // Failure lines are matched by prefix, because they carry the failing type or an error
            // text after it.
            const bool known = expected.contains(e.message) || e.message.startsWith("Ошибка восстановления состояния ") ||
                               e.message.startsWith("Не удалось инициализировать ") ||
                               e.message.startsWith("Ошибка при инициализации IAppSecureStorage");
            if (known) out << e.message;
        }
        return out;
    }

private slots:
    // Resets the locator before making a new backend, so no service from the previous test keeps
    // the old one. The locale is set to ru, and the expected Russian log lines and the lang=ru
    // query checks depend on that.
    void init() {
        locator().reset();
        m_backend = std::make_unique<TestBackend>();
        m_storage = std::make_shared<InMemorySecureStorage>();
        Localization::instance().setSettings(std::make_unique<QSettings>(m_dir.filePath("loc.ini"), QSettings::IniFormat));
        Localization::instance().setLocale("ru");
    }
    // The locator's services go before the backend they were started against.
    void cleanup() {
        locator().reset();
        m_backend.reset();
    }

    void runsInTheDocumentedOrder() {
        // The versions endpoint answers with a store address, so the store_url write in the
        // sequence succeeds with a value.
        m_backend->on("GET", "/api/v1/versions",
                      TestBackend::json(QByteArray(R"({"data":{"store_url":"https:\/\/store.example\/app"}})")));
        // Enabled before the start so the final check shows the start-up itself turned it off.
        debug_tools::setEnabled(true);
        QVERIFY(start());
        QCOMPARE(startupLines(), expectedSequence());
        // The start-up flag is stored as the text true.
        QCOMPARE(m_storage->value("start_app_key"), std::optional<QString>("true"));
        QVERIFY(m_storage->value("store_url_key").has_value());
        QVERIFY(!debug_tools::enabled()); // cleared as the last step
    }

    void updateServerDownWritesAnEmptyStoreAddress() {
        // The versions request never gets an answer. The start must still finish, storing an empty
        // string rather than leaving the key absent.
        m_backend->on("GET", "/api/v1/versions", TestBackend::never());
        QElapsedTimer t;
        t.start();
        QVERIFY(start());
        QCOMPARE(m_storage->value("store_url_key"), std::optional<QString>(""));
        // Ten seconds is the bound the test allows for the whole start with an unanswered request.
        QVERIFY(t.elapsed() < 10000); // bounded by the client's time-out
    }

    // The starter goes while the sequence waits on the server; closing the client then ends the
    // request, and the sequence must not come back to the starter or the closed services.
    void starterClosedWhileTheServerIsSlow() {
        m_backend->on("GET", "/api/v1/versions", TestBackend::never());
        // Built directly instead of through startApp, so the test can destroy the starter while
        // appBuilder is still suspended.
        auto startup = std::make_unique<AppStartup>(options());
        QSignalSpy done(startup.get(), &AppStartup::initialized);
        startup->appBuilder();
        // Waits until the request has reached the backend, so the sequence is known to be
        // suspended on it.
        QTRY_COMPARE(m_backend->requestsTo("/api/v1/versions").size(), 1);
        // The starter goes first, then the locator's services, while the request is still open.
        startup.reset();
        locator().reset();
        // Gives the event loop 200 ms, so a resumed sequence would have the chance to emit
        // initialized.
        QTest::qWait(200);
        QCOMPARE(done.count(), 0);
    }

    // A server that sends a byte every second never lets the receive time-out pass; start-up still
    // goes on without the store address at its deadline.
    void tricklingUpdateServerHoldsStartUpNoLongerThanTheDeadline() {
        // The server sends one byte each second, which keeps resetting a plain receive time-out.
        m_backend->on("GET", "/api/v1/versions", TestBackend::trickling(1s));
        DependencyOptions o = options();
        // Both time-outs are shortened to 2 seconds, so the test finishes in seconds.
        o.timeouts = HttpTimeouts{2s, 2s};
        QElapsedTimer t;
        t.start();
        QVERIFY(start(o));
        // Exactly one request: the start gives up without retrying.
        QCOMPARE(m_backend->requestsTo("/api/v1/versions").size(), 1);
        // The elapsed time must lie between 4.5 and 8 seconds. The trickle keeps the request alive
        // past the 2-second time-outs, and the start still goes on within that window. The message
        // prints the measured milliseconds on failure.
        QVERIFY2(t.elapsed() >= 4500 && t.elapsed() < 8000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(m_storage->value("store_url_key"), std::optional<QString>(""));
    }

    void corruptedStateIsDroppedAloneAndTheOthersRestore() {
        // One state is seeded as text that is not JSON. Another is seeded as a valid
        // DataGlobalCubit document list, and isFirstStart is set as a plain flag.
        m_storage->set("StoreGlobalCubit", "not json at all");
        m_storage->set("DataGlobalCubit", R"({"documents":[{"id":"1","name":"n","description":"","document":"","documentEng":"","alias":"user_agreement","urlDocument":"https:\/\/x"}]})");
        m_storage->set("isFirstStart", "false");
        // The documents request never answers.
        m_backend->on("GET", "/api/v1/mobile-documents", TestBackend::never());
        QVERIFY(start());
        const QStringList lines = startupLines();
        // The damaged state produces no success line, while the valid one restores.
        QVERIFY(!lines.contains("Успешное восстановление состояния StoreGlobalCubit"));
        QVERIFY(lines.contains("Успешное восстановление состояния DataGlobalCubit"));
        bool logged = false;
        for (const auto& e : locator().ref<TalkerService>().history())
            logged |= e.level == TalkerEntry::Level::error && e.message == "Ошибка восстановления состояния StoreGlobalCubit";
        QVERIFY(logged);
        // Only the damaged key is deleted. isFirstStart and DataGlobalCubit stay, and deleteAll is
        // never called, so one bad state does not wipe storage.
        QVERIFY(!m_storage->contains("StoreGlobalCubit"));      // only that state went
        QCOMPARE(m_storage->value("isFirstStart"), std::optional<QString>("false"));
        QVERIFY(m_storage->contains("DataGlobalCubit"));
        QCOMPARE(m_storage->counts().deleteAll, 0);
    }

    // A store file that cannot be decoded does not keep the session from persisting: it is moved
    // aside with one error entry, and a login is still there after a restart.
    void damagedStoreFileKeepsLaterSessions() {
        QTemporaryDir files;
        // Places a file under the store's default name that is not valid store content, before any
        // start.
        const QString file = QDir(files.path()).filePath(QString::fromLatin1(AuroraStorageApi::kDefaultFileName));
        {
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("this is no encrypted store");
        }
        DependencyOptions o = options();
        // Dropping the in-memory storage makes the start use the real encrypted file store in
        // storageDirectory.
        o.storage.reset();
        o.storageDirectory = files.path();
        QVERIFY(start(o));
        // QTRY because the report may arrive after startApp returns. Exactly one error entry is
        // expected.
        QTRY_COMPARE(errorsMentioning(QStringLiteral("Файл хранилища")), 1);
        // The damaged file is kept under a hidden name containing .corrupt-, and there is exactly
        // one such file.
        const QStringList aside = QDir(files.path()).entryList({QStringLiteral(".*.corrupt-*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(aside.size(), 1);

        UserEntity user;
        user.id = QStringLiteral("42");
        user.apiToken = QStringLiteral("token-42");
        auto& session = locator().ref<AuthGlobalCubit>();
        // A login after the recovery must persist. flushAll waits up to 5 seconds so the write is
        // on disk before the restart.
        QVERIFY(session.onAuthorized(user));
        QVERIFY(PersistedStateStore::flushAll(std::chrono::seconds(5)));

        // Restart with the same options and directory. The session is read back from the new file,
        // and no further storage error is logged.
        locator().reset();
        QVERIFY(start(o));
        QVERIFY(locator().ref<AuthGlobalCubit>().loggedIn());
        QCOMPARE(locator().ref<AuthGlobalCubit>().user()->id, QStringLiteral("42"));
        QCOMPARE(errorsMentioning(QStringLiteral("Файл хранилища")), 0);
        // The secret that the start set on AuroraStorage is static and survives the locator reset,
        // so it is cleared here.
        AuroraStorage::clearSecret();
    }

    void failedFlagWriteClearsNothing() {
        m_storage->set("AuthGlobalCubit", R"({"userEntity":null})");
        // Every write to the storage fails from here on, including the start-up flag writes.
        m_storage->setFailWrites(true);
        // The start still reaches the interface despite the failed writes.
        QVERIFY(start());
        bool logged = false;
        for (const auto& m : locator().ref<TalkerService>().messages())
            logged |= m.startsWith("Ошибка при инициализации IAppSecureStorage: ");
        QVERIFY(logged);
        // A failed flag write must not lead to wiping storage. The seeded auth state is still
        // there.
        QCOMPARE(m_storage->counts().deleteAll, 0);
        QVERIFY(m_storage->contains("AuthGlobalCubit"));
    }

    // One row per provider property. Each name must also be a key in locatorHolder.
    void providersHandOutTheLocatorsHolders_data() {
        QTest::addColumn<QByteArray>("property");
        for (const char* p : {"authGlobalCubit", "dmsAuthGlobalCubit", "dmsLkGlobalCubit", "mainScreenCubit",
                              "osagoDraftCubit", "storeGlobalCubit", "dataGlobalCubit", "productDraftCubit",
                              "mortgageDraftCubit", "insurancePrecalculationCubit", "calculationCubit", "subjEditCubit",
                              "mortgageCubit", "mortgageCommonDataCubit"})
            QTest::newRow(p) << QByteArray(p);
    }
    void providersHandOutTheLocatorsHolders() {
        QFETCH(QByteArray, property);
        QVERIFY(start());
        AppProviders providers;
        // The property is read through Qt's meta-object system, so the name must match a declared
        // property of AppProviders.
        QObject* provided = providers.property(property.constData()).value<QObject*>();
        QVERIFY(provided);
        // The provider must hand out the very instance the locator holds, not a copy.
        QCOMPARE(provided, locatorHolder(property));
        // A rebuild for another language keeps the locator's instance.
        Localization::instance().setLocale("en");
        QCOMPARE(providers.property(property.constData()).value<QObject*>(), provided);
        QVERIFY(!qobject_cast<CubitBase*>(provided)->isClosed());
    }

    void languageSwitchRebuildsTheProviders() {
        QVERIFY(start());
        AppProviders providers;
        // After start, the providers' first loads reach the backend once each with lang=ru.
        // qWaitFor gives up after 5 seconds.
        QVERIFY(QTest::qWaitFor([&] { return m_backend->requestsTo("/api/v1/buys").size() == 1; }, 5000));
        QCOMPARE(m_backend->requestsTo("/api/v1/buys").last().queryValue("lang"), QStringLiteral("ru"));
        QVERIFY(QTest::qWaitFor([&] { return m_backend->requestsTo("/api/v1/mobile-documents").size() == 1; }, 5000));

        // An OSAGO request in flight: the rebuild drops its loading flag.
        auto& osago = locator().ref<OSAGODraftCubit>();
        // Adds an item and starts sending it; the backend has no answer for it here, so the state
        // stays waiting.
        osago.addNewListItemAndSetCurrentIndex();
        osago.startSendData();
        QVERIFY(osago.state().isWaiting());

        QSignalSpy rebuilt(&providers, &AppProviders::rebuilt);
        // The rebuild happens synchronously within setLocale, since the signal count is checked on
        // the next line.
        Localization::instance().setLocale("en");
        QCOMPARE(rebuilt.count(), 1);
        // The rebuild clears the waiting flag of the in-flight OSAGO request.
        QVERIFY(!osago.state().isWaiting());
        QCOMPARE(providers.localeKey(), QStringLiteral("en"));
        // The language-dependent loads are sent a second time, now with lang=en.
        QVERIFY(QTest::qWaitFor([&] { return m_backend->requestsTo("/api/v1/buys").size() == 2; }, 5000));
        QCOMPARE(m_backend->requestsTo("/api/v1/buys").last().queryValue("lang"), QStringLiteral("en"));
        QVERIFY(QTest::qWaitFor([&] { return m_backend->requestsTo("/api/v1/mobile-documents").size() == 2; }, 5000));
        QCOMPARE(m_backend->requestsTo("/api/v1/mobile-documents").last().queryValue("lang"), QStringLiteral("en"));
        // Checked again after the reloads, so no late answer turns waiting back on.
        QVERIFY(!locator().ref<OSAGODraftCubit>().state().isWaiting());

        // Setting the current language again emits no rebuilt signal.
        Localization::instance().setLocale("en"); // same language: nothing is rebuilt
        QCOMPARE(rebuilt.count(), 1);
    }
};

// Not leak-checked: the real start-up runs on the system clock, and when the program ends the home
// load's 20-second time-out race and the requests to a server that never answers are still
// waiting (a coroutine suspended at exit counts as a leak).
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
