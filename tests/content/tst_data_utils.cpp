// Opening the insurer's documents by alias: the one match opens through the launcher, a missing
// or repeated alias shows the error snack bar, and no document list or a failed opening asks to
// check the connection. QML's instance and the links screens are handed are the module's, over the
// registered list.
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/di/service_locator.h"
#include "features/data_from_api/data_from_api_module.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "foundation/presentation/data_utils.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/fixed_documents.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/screen_test.h"

#include <QtTest>

namespace {
// The overlay service is one instance shared by all tests. init records its snack bar count here
// so the titles read later skip bars left by earlier tests.
int g_barsBefore = 0;

// The snack bars shown since the test began.
QStringList snackBarTitles() {
    QStringList titles;
    auto* bars = OverlayService::instance().snackBars();
    // Reads only the rows added after the count recorded in init.
    for (int i = g_barsBefore; i < bars->rowCount(); ++i) titles << bars->at(i)->property("title").toString();
    return titles;
}
} // namespace

// Each test registers its own fixed document list and installs a fresh recording launcher. cleanup
// clears the helper, the list, QML's instance and the locator.
class TestDataUtils : public QObject {
    Q_OBJECT
    std::shared_ptr<RecordingLauncher> m_launcher;
    InMemorySecureStorage m_storage;
    TalkerService m_talker;

    // Stays null until registerDocuments runs. The links read it through a lambda at each use, so
    // a list registered after the helper was built is still seen.
    std::shared_ptr<DataGlobalCubit> m_documents;
    std::unique_ptr<DataUtils> m_utils;

    void registerDocuments(const QList<DocumentEntity>& documents) {
        // FixedDocuments supplies the given list, and loading is awaited before the cubit is
        // stored, so the list is complete when a test reads it.
        auto cubit = std::make_shared<DataGlobalCubit>(std::make_shared<FixedDocuments>(documents), m_storage, m_talker);
        waitForTask(cubit->loadDocuments(QStringLiteral("ru")));
        m_documents = cubit;
    }
    // QML's helper over this test's list (none until registerDocuments).
    DataUtils& utils() {
        // Built on first use. Its links get a getter for the current m_documents pointer, which
        // may be null, and DataUtils::showError to report failures.
        if (!m_utils)
            m_utils = std::make_unique<DataUtils>(servicesForQml(DocumentLinks([this] { return m_documents.get(); }, &DataUtils::showError)));
        return *m_utils;
    }

private slots:
    void initTestCase() {
        // Keeps the logger's output off stderr during the tests.
        m_talker.setEchoToStderr(false);
        Localization::instance().loadTables();
        Localization::instance().setLocale(QStringLiteral("ru"));
    }
    void init() {
        // The locator is emptied at the start and end of each test, so services the module
        // registered in one test are gone in the next.
        locator().reset();
        g_barsBefore = OverlayService::instance().snackBars()->rowCount();
        m_launcher = std::make_shared<RecordingLauncher>();
        // The launcher is installed globally through RoutingUtils, so every opened link is
        // recorded here.
        RoutingUtils::setLauncher(m_launcher);
    }
    void cleanup() {
        // The helper goes first, because its lambda reads m_documents through this.
        m_utils.reset();
        m_documents.reset();
        // Drops the instance QML would be handed, so the next test starts without one.
        DataUtils::setInstance(nullptr);
        locator().reset();
    }

    // Rows give the alias, the URLs expected to open and the expected snack bar key. The list has
    // one "user_agreement", one "agreement_personal_data" and two "offer" entries. Only an alias
    // with exactly one match opens its URL; no match, two matches or an empty alias show the
    // generic error.
    void opensTheOneDocumentWithTheAlias_data() {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<QString>("error");
        const QString wrong = QStringLiteral("exc_something_went_wrong");
        QTest::newRow("one match") << "user_agreement" << QStringList{"https://docs.example/agreement.pdf"} << "";
        QTest::newRow("other alias") << "agreement_personal_data" << QStringList{"https://docs.example/personal.pdf"} << "";
        QTest::newRow("no match") << "privacy" << QStringList{} << wrong;
        QTest::newRow("two matches") << "offer" << QStringList{} << wrong;
        QTest::newRow("empty alias") << "" << QStringList{} << wrong;
    }
    void opensTheOneDocumentWithTheAlias() {
        QFETCH(QString, alias);
        QFETCH(QStringList, launched);
        QFETCH(QString, error);
        registerDocuments({document("user_agreement", "https://docs.example/agreement.pdf"),
                           document("agreement_personal_data", "https://docs.example/personal.pdf"),
                           document("offer", "https://docs.example/offer-1.pdf"),
                           document("offer", "https://docs.example/offer-2.pdf")});
        utils().checkAndOpenUrl(alias);
        // When a URL is expected, the test waits for it first. The fixed wait after that leaves
        // room for any extra launch or late snack bar before the exact comparison.
        if (!launched.isEmpty()) QTRY_COMPARE(m_launcher->launched, launched);
        QTest::qWait(20);
        QCOMPARE(m_launcher->launched, launched);
        QCOMPARE(snackBarTitles(), error.isEmpty() ? QStringList{} : QStringList{translate(error)});
    }

    void failedOpeningAsksToCheckTheConnection() {
        registerDocuments({document("user_agreement", "https://docs.example/agreement.pdf")});
        // With canOpen false the launcher refuses the URL. Nothing is recorded, and the connection
        // snack bar appears instead.
        m_launcher->canOpen = false;
        utils().checkAndOpenUrl(QStringLiteral("user_agreement"));
        QTRY_COMPARE(snackBarTitles(), QStringList{translate(QStringLiteral("exc_checking_net"))});
        QVERIFY(m_launcher->launched.isEmpty());
    }

    // getDocumentUrl gives the combination rule's URL only when exactly one document carries that
    // alias. With none or two it returns an empty string.
    void combinationRuleAddress_data() {
        QTest::addColumn<QList<DocumentEntity>>("documents");
        QTest::addColumn<QString>("url");
        const QString alias = QStringLiteral("mortgage_insurance_combination_rule");
        QTest::newRow("one") << QList<DocumentEntity>{document("user_agreement", "https://docs.example/a.pdf"),
                                                      document(alias, "https://docs.example/rule.pdf")}
                             << "https://docs.example/rule.pdf";
        QTest::newRow("none") << QList<DocumentEntity>{document("user_agreement", "https://docs.example/a.pdf")} << "";
        QTest::newRow("two") << QList<DocumentEntity>{document(alias, "https://docs.example/r1.pdf"),
                                                      document(alias, "https://docs.example/r2.pdf")}
                             << "";
    }
    void combinationRuleAddress() {
        QFETCH(QList<DocumentEntity>, documents);
        QFETCH(QString, url);
        registerDocuments(documents);
        QCOMPARE(utils().getDocumentUrl(), url);
    }

    // With no list registered, the lookup yields an empty string.
    void combinationRuleAddressWithoutDocumentListIsEmpty() { QCOMPARE(utils().getDocumentUrl(), QString()); }

    void withoutDocumentListAsksToCheckTheConnection() {
        utils().checkAndOpenUrl(QStringLiteral("user_agreement"));
        // With no list, the connection message is compared without waiting, so it is shown during
        // the call itself.
        QCOMPARE(snackBarTitles(), QStringList{translate(QStringLiteral("exc_checking_net"))});
    }

    // The module hands QML and the page builders links that look the registered list up at each
    // use; before the module ran, QML's instance has no list and asks to check the connection.
    void moduleHandsOutLinksOverTheRegisteredList_data() {
        // Rows say whether the module registered its services, whether a list is in the locator,
        // and the expected launches and error. A URL opens only when both are present; in every
        // other row the connection message appears.
        QTest::addColumn<bool>("moduleRan");
        QTest::addColumn<bool>("listRegistered");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<QString>("error");
        const QStringList opened{QStringLiteral("https://docs.example/agreement.pdf")};
        QTest::newRow("module and list") << true << true << opened << "";
        QTest::newRow("module, no list") << true << false << QStringList{} << "exc_checking_net";
        QTest::newRow("no module") << false << true << QStringList{} << "exc_checking_net";
    }
    void moduleHandsOutLinksOverTheRegisteredList() {
        QFETCH(bool, moduleRan);
        QFETCH(bool, listRegistered);
        QFETCH(QStringList, launched);
        QFETCH(QString, error);
        // The module registers its services with a default setup.
        if (moduleRan) dataFromApiModule.registerServices(locator(), ModuleSetup{});
        // Registered after the module ran, as a restart of the services would; without it the
        // module's own holder cannot be built here (no client), so there is no list to read.
        if (listRegistered) {
            registerDocuments({document("user_agreement", "https://docs.example/agreement.pdf")});
            // The test's cubit is put in the locator as the singleton the module's links look up.
            locator().registerSingleton<DataGlobalCubit>(m_documents);
        }
        // Asked from QML, as the screens do: the engine hands out the module's instance.
        screen_test::failOnWarnings();
        // QML warnings are failures here too; the snippet is created in its own engine.
        auto engine = screen_test::makeEngine();
        std::unique_ptr<QObject> screen(screen_test::create(*engine, R"(
            import QtQml
            import Marlevo
            QtObject { function open(alias) { DataUtils.checkAndOpenUrl(alias) } })"));
        QVERIFY(screen);
        // Calls the snippet's open function with the alias boxed in a QVariant, as a screen would.
        QVERIFY(QMetaObject::invokeMethod(screen.get(), "open", Q_ARG(QVariant, QStringLiteral("user_agreement"))));
        if (!launched.isEmpty()) QTRY_COMPARE(m_launcher->launched, launched);
        QTest::qWait(20);
        QCOMPARE(m_launcher->launched, launched);
        QCOMPARE(snackBarTitles(), error.isEmpty() ? QStringList{} : QStringList{translate(error)});
        // Without the module there are no DocumentLinks in the locator to check.
        if (!moduleRan) return;
        // The page builders' links: the same lookup.
        m_launcher->launched.clear();
        // The links the module registered for page builders open the same URL through the same
        // lookup.
        locator().ref<DocumentLinks>().open(QStringLiteral("user_agreement"));
        if (!launched.isEmpty()) QTRY_COMPARE(m_launcher->launched, launched);
        QTest::qWait(20);
        QCOMPARE(m_launcher->launched, launched);
    }
};

// The QML engine and overlay models need a full application object.
QTEST_MAIN(TestDataUtils)
#include "tst_data_utils.moc"
