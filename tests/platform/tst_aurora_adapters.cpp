// The Aurora package record (native names + desktop entry) and the directories of the native
// directory library (loaded at run time; stand-ins built in this folder).

#include "libs/aurora_directories/path_provider_aurora.h"
#include "libs/aurora_directories/xdga_directories_bindings.h"
#include "libs/aurora_package_info/aurora_package_info_adapter.h"
#include "libs/aurora_package_info/package_info_channel.h"
#include "tests/support/answer_later.h"
#include "tests/support/wait_for_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A fake package-info channel whose two answers come back from coroutines after an await. Only
// getApplicationOrg honours fail, so a failing channel shows up through the organisation call
// alone.
class FakeChannel : public PackageInfoChannel {
public:
    FakeChannel(QString org, QString name, bool fail = false) : org(std::move(org)), name(std::move(name)), fail(fail) {}
    QString org;
    QString name;
    bool fail;
    QCoro::Task<QString> getApplicationOrg() override {
        co_await test_support::answerLater();
        // The throw happens inside the coroutine after it has resumed, so the adapter meets the
        // error when it awaits the task, not when it calls the method.
        if (fail) throw std::runtime_error("channel closed");
        co_return QString(org);
    }
    QCoro::Task<QString> getApplicationName() override {
        co_await test_support::answerLater();
        co_return QString(name);
    }
};

// The entry is built so that only one line gives the right name. "X-Name=" only ends in "Name=",
// "Name[ru]=" is a localised key, and the [X-Application] group has its own Name after [Desktop
// Entry] ends. packageRecordFromNamesAndDesktopEntry expects "Марлево", so the parser has to skip
// all three decoys.
const QByteArray kDesktopEntry = "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "X-Name=Wrong\n"
                                 "Name[ru]=Марлево (рус.)\n"
                                 "Name=Марлево\n"
                                 "Icon=ru.example.app\n"
                                 "\n"
                                 "[X-Application]\n"
                                 "Name=Other\n";
} // namespace

// m_apps is one temporary directory that serves as the applications folder for every test in this
// class. Files written by one test stay there for the later ones, which is why
// failuresGiveAnEmptyRecord writes the app entry again itself.
class TestAuroraAdapters : public QObject {
    Q_OBJECT
    QTemporaryDir m_apps;

    // Truncate makes a rewrite replace any earlier content of the same file. A failed QVERIFY
    // returns only from this helper, so the calling test records the failure but keeps running.
    void writeEntry(const QString& fileName, const QByteArray& text) {
        QFile f(m_apps.filePath(fileName));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private slots:
    // ---- package record ----
    void packageRecordFromNamesAndDesktopEntry() {
        // The file name is the channel's organisation and name joined by a dot, "ru.example" +
        // "app", which is the file the adapter is expected to open.
        writeEntry(QStringLiteral("ru.example.app.desktop"), kDesktopEntry);
        AuroraPackageInfoAdapter adapter(std::make_shared<FakeChannel>("ru.example", "app"), m_apps.path());
        // The package name is expected to be the organisation and name joined by a dot. The
        // version and build number stay empty because neither the channel nor the desktop entry
        // supplies them.
        const PackageInfo info = waitForTask(adapter.getAll());
        QCOMPARE(info.appName, QStringLiteral("Марлево"));
        QCOMPARE(info.packageName, QStringLiteral("ru.example.app"));
        QCOMPARE(info.version, QString());     // the update check gets an empty version here
        QCOMPARE(info.buildNumber, QString());
    }

    void desktopEntryName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // The rows set the parsing rules. Only an exact "Name" key inside [Desktop Entry] counts,
        // and the first such line wins. The value is everything after the first '=', so "A=B"
        // stays whole, and CR before the line end is dropped. No group, or empty text, gives an
        // empty string.
        QTest::newRow("plain") << "[Desktop Entry]\nName=Марлево\n" << "Марлево";
        QTest::newRow("prefixed line is not the name") << "[Desktop Entry]\nGenericName=Страхование\nName=Марлево\n"
                                                      << "Марлево";
        QTest::newRow("localised name skipped") << "[Desktop Entry]\nName[en]=Marlevo EN\nName=Марлево\n" << "Марлево";
        QTest::newRow("first of two") << "[Desktop Entry]\nName=First\nName=Second\n" << "First";
        QTest::newRow("other group ignored") << "[X-Other]\nName=Other\n[Desktop Entry]\nName=Марлево\n" << "Марлево";
        // The group ends at the next header, so a Name in a later group is not taken even when
        // [Desktop Entry] had none.
        QTest::newRow("after the group") << "[Desktop Entry]\nType=Application\n[X-Other]\nName=Other\n" << "";
        QTest::newRow("windows line ends") << "[Desktop Entry]\r\nName=Марлево\r\n" << "Марлево";
        QTest::newRow("empty name") << "[Desktop Entry]\nName=\n" << "";
        QTest::newRow("equals in the name") << "[Desktop Entry]\nName=A=B\n" << "A=B";
        QTest::newRow("no group") << "Name=Марлево\n" << "";
        QTest::newRow("empty file") << "" << "";
    }
    void desktopEntryName() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        // desktopEntryName is called statically on the text alone, with no file or channel
        // involved.
        QCOMPARE(AuroraPackageInfoAdapter::desktopEntryName(text), name);
    }

    // A readable entry without a Name line still gives a record: appName is empty but the package
    // name is filled. A missing file, by contrast, gives a fully empty record.
    void noNameLineKeepsThePackageName() {
        writeEntry(QStringLiteral("ru.example.noname.desktop"), "[Desktop Entry]\nType=Application\n");
        AuroraPackageInfoAdapter adapter(std::make_shared<FakeChannel>("ru.example", "noname"), m_apps.path());
        const PackageInfo info = waitForTask(adapter.getAll());
        QCOMPARE(info.appName, QString());
        QCOMPARE(info.packageName, QStringLiteral("ru.example.noname"));
    }

    void failuresGiveAnEmptyRecord_data() {
        QTest::addColumn<QString>("org");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("channelFails");
        // Every row must give PackageInfo{}: no desktop file, a channel that throws, or an
        // organisation or name that contains path parts or is empty.
        QTest::newRow("no desktop entry") << "ru.example" << "missing" << false;
        QTest::newRow("channel fails") << "ru.example" << "app" << true;
        // Would reach the real entry through "x/..": refused all the same.
        QTest::newRow("path in the organisation") << "x/../ru.example" << "app" << false;
        QTest::newRow("dots in the name") << "ru.example" << ".." << false;
        QTest::newRow("slash in the name") << "ru.example" << "app/../../x" << false;
        QTest::newRow("empty organisation") << "" << "app" << false;
    }
    void failuresGiveAnEmptyRecord() {
        QFETCH(QString, org);
        QFETCH(QString, name);
        QFETCH(bool, channelFails);
        writeEntry(QStringLiteral("ru.example.app.desktop"), kDesktopEntry);
        // Creating "x" means "x/../ru.example.app.desktop" would resolve on disk to the real
        // entry. The empty record then shows the organisation is refused for its text, not because
        // the file failed to open.
        QDir(m_apps.path()).mkpath(QStringLiteral("x"));
        AuroraPackageInfoAdapter adapter(std::make_shared<FakeChannel>(org, name, channelFails), m_apps.path());
        // The app entry is written again first because m_apps is shared and a row must find it in
        // place.
        QCOMPARE(waitForTask(adapter.getAll()), PackageInfo{});
    }

    // The channel answers from QCoreApplication's process-wide names. These stay set for the tests
    // that run afterwards, and desktopDirectoriesBelongToTheApp sets them again itself.
    void applicationChannelAnswersTheProcessNames() {
        QCoreApplication::setOrganizationName(QStringLiteral("ru.example"));
        QCoreApplication::setApplicationName(QStringLiteral("app"));
        ApplicationPackageInfoChannel channel;
        QCOMPARE(waitForTask(channel.getApplicationOrg()), QStringLiteral("ru.example"));
        QCOMPARE(waitForTask(channel.getApplicationName()), QStringLiteral("app"));
    }

    // ---- directories ----
    void directoriesFromTheNativeLibrary() {
        // FAKE_XDGA_LIBRARY is a path macro defined at build time. The bindings load that library
        // at run time.
        auto bindings = std::make_shared<XdgaDirectoriesBindings>(QStringLiteral(FAKE_XDGA_LIBRARY));
        // The expected results show the documents location returned unchanged. Support and
        // temporary paths get "<organisation>/<name>" appended, from splitting "ru.example.app"
        // into "ru.example" and "app".
        PathProviderAurora paths(bindings, QStringLiteral("ru.example.app"));
        QCOMPARE(paths.getApplicationDocumentsPath(), QStringLiteral("/home/defaultuser/Documents"));
        QCOMPARE(paths.getApplicationSupportPath(), QStringLiteral("/home/defaultuser/.local/share/ru.example/app"));
        QCOMPARE(paths.getTemporaryPath(), QStringLiteral("/home/defaultuser/.cache/ru.example/app"));
    }

    void packageParts_data() {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QString>("name");
        // The split is at the last dot: the organisation is everything before it and the name
        // everything after. "ru.app.app" and "ru.appx.app" show the name is not found by searching
        // for its text elsewhere in the package.
        QTest::newRow("plain") << "ru.example.app" << "ru.example" << "app";
        QTest::newRow("name repeated in the organisation") << "ru.app.app" << "ru.app" << "app";
        QTest::newRow("name inside the organisation") << "ru.appx.app" << "ru.appx" << "app";
        QTest::newRow("two parts") << "example.app" << "example" << "app";
    }
    void packageParts() {
        QFETCH(QString, package);
        QFETCH(QString, organisation);
        QFETCH(QString, name);
        const auto parts = PathProviderAurora::splitPackageName(package);
        QCOMPARE(parts.organisation, organisation);
        QCOMPARE(parts.name, name);
    }

    void unsafePackageNames_data() {
        QTest::addColumn<QString>("package");
        // Every row throws DirectoriesError: no dot, an empty part at the start, end or middle, a
        // slash, or a ".." component.
        QTest::newRow("empty") << "";
        QTest::newRow("no organisation") << "app";
        QTest::newRow("leading dot") << ".app";
        QTest::newRow("trailing dot") << "ru.example.";
        QTest::newRow("climbing") << "ru.example/../../etc.app";
        QTest::newRow("double dot") << "ru..app";
        QTest::newRow("slash") << "ru/example.app";
    }
    void unsafePackageNames() {
        QFETCH(QString, package);
        QVERIFY_THROWS_EXCEPTION(DirectoriesError, PathProviderAurora::splitPackageName(package));
        auto bindings = std::make_shared<XdgaDirectoriesBindings>(QStringLiteral(FAKE_XDGA_LIBRARY));
        // The provider can be built from a rejected package name. The error comes only when a path
        // that needs the split is asked for. The documents path is not checked because, as
        // directoriesFromTheNativeLibrary shows, it adds no package parts.
        PathProviderAurora paths(bindings, package);
        QVERIFY_THROWS_EXCEPTION(DirectoriesError, paths.getApplicationSupportPath());
        QVERIFY_THROWS_EXCEPTION(DirectoriesError, paths.getTemporaryPath());
    }

    void qsourceIsRemovedEverywhere() {
        // Every "qsource" segment is removed from the base, wherever it appears, before the
        // package parts are appended. For example "/a/qsource/b/qsource" with "ru.x.y" gives
        // "/a/b/ru.x/y".
        QCOMPARE(PathProviderAurora::joinLocation(QStringLiteral("/a/qsource/b/qsource"), QStringLiteral("ru.x.y")),
                 QStringLiteral("/a/b/ru.x/y"));
    }

    void missingLibraryFailsEveryCall() {
        // Building bindings on a library path that doesn't exist does not throw. Each getter
        // throws DirectoriesError only when it is called.
        XdgaDirectoriesBindings bindings(QStringLiteral("/nonexistent/libxdga_directories.so"));
        QVERIFY_THROWS_EXCEPTION(DirectoriesError, bindings.getDocumentsLocation());
        QVERIFY_THROWS_EXCEPTION(DirectoriesError, bindings.getAppDataLocation());
        QVERIFY_THROWS_EXCEPTION(DirectoriesError, bindings.getCacheLocation());
    }

    // The organisation "Marlevo" and the application "marlevo" differ only in case. Because
    // contains() is case-sensitive, each path must hold the application name, not just the
    // organisation.
    void desktopDirectoriesBelongToTheApp() {
        QCoreApplication::setOrganizationName(QStringLiteral("Marlevo"));
        QCoreApplication::setApplicationName(QStringLiteral("marlevo"));
        StandardAppDirectories dirs;
        for (const QString& path : {dirs.getApplicationDocumentsPath(), dirs.getApplicationSupportPath(),
                                    dirs.getTemporaryPath()}) {
            QVERIFY2(path.contains(QStringLiteral("marlevo")), qPrintable(path));
            QVERIFY(QDir::isAbsolutePath(path));
        }
    }

    void libraryLackingAFunctionFails() {
        // PARTIAL_XDGA_LIBRARY loads but lacks functions, and a call needing a missing one throws.
        // Only the documents and cache getters are checked here.
        XdgaDirectoriesBindings bindings(QStringLiteral(PARTIAL_XDGA_LIBRARY));
        QVERIFY_THROWS_EXCEPTION(DirectoriesError, bindings.getDocumentsLocation());
        QVERIFY_THROWS_EXCEPTION(DirectoriesError, bindings.getCacheLocation());
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication without a GUI, which the application-name setters
// used above require.
QTEST_GUILESS_MAIN(TestAuroraAdapters)
#include "tst_aurora_adapters.moc"
