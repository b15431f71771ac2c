// The folders the scanning tests read (tests/support/source_scan, fed by the build's own list in
// cmake/source_roots.cmake): each exists and holds code, and no folder of code is left out, so a
// renamed, removed or new folder fails here instead of leaving a scan with nothing to read.

#include "tests/support/source_scan.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

class TestSourceFolders : public QObject {
    Q_OBJECT
private slots:
    void eachScannedFolderHoldsCode_data() {
        QTest::addColumn<QString>("folder");
        for (const QString& folder : source_scan::appFolders()) QTest::newRow(qPrintable(folder)) << folder;
    }
    void eachScannedFolderHoldsCode() {
        QFETCH(QString, folder);
        QVERIFY2(QDir(source_scan::root() + QLatin1Char('/') + folder).exists(), qPrintable(folder));
        QVERIFY2(!source_scan::cppSources(source_scan::root(), {folder}).isEmpty(), qPrintable(folder));
    }

    // Every top folder with C++ or QML is the app's (in the list), its tests, its benchmarks or a build.
    void noFolderOfCodeIsLeftOut() {
        const QStringList listed = source_scan::appFolders();
        QVERIFY(listed.size() >= 4);
        const QStringList notTheApp{QStringLiteral("tests"), QStringLiteral("bench")};
        const QDir root(source_scan::root());
        QStringList leftOut;
        for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (listed.contains(folder) || notTheApp.contains(folder) || root.exists(folder + QStringLiteral("/CMakeCache.txt")))
                continue;
            QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")},
                            QDir::Files, QDirIterator::Subdirectories);
            if (it.hasNext()) leftOut << folder + QStringLiteral(" (") + root.relativeFilePath(it.next()) + QLatin1Char(')');
        }
        QVERIFY2(leftOut.isEmpty(), qPrintable(QStringLiteral("folders of code that cmake/source_roots.cmake leaves out: ")
                                               + leftOut.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestSourceFolders)
#include "tst_source_folders.moc"
