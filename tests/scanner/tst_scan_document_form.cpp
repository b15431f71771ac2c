// A small form wrapped for scanning: the waiting view while the task is recognised, then the
// name, series and number fields filled from the scan; and the camera page over a fake camera
// that was refused access.

#include "foundation/localization/localization.h"
#include "features/scan_document/data/scan_photo_store.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "features/scan_document/presentation/scan_document_camera_model.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/answer_later.h"
#include "tests/support/fake_camera.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/screen_test.h"

#include <QTemporaryDir>


using namespace screen_test;

namespace {
// Mounts real QML components over a ScanDocumentCubit or ScanDocumentCameraModel fed by scripted
// or fake dependencies, then inspects the scene. ScriptedRepository answers by call index and
// repeats its last answer, and the member VirtualClock lets the form test step past the 3 s poll
// interval. Each test builds a window from inline QML, passing the object in as a window property,
// and cleanup fails the test if any warning was logged.
class ScriptedRepository : public ScanDocumentRepository {
public:
    QList<ScanDocumentEntity> answers;
    // Counts every request, so the form test can check that one upload and one poll happened.
    int calls = 0;
    QCoro::Task<ScanDocumentEntity> scanDocument(QString, QList<ScanDocumentType>, std::optional<QString>) override {
        // The index clamps to the last answer: call 0 gets answers[0], every later call the last
        // one.
        const ScanDocumentEntity e = answers.at(qMin(calls, int(answers.size()) - 1));
        ++calls;
        co_await test_support::answerLater();
        co_return e;
    }
};
} // namespace

class TestScanDocumentForm : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    // Created by the engine; cleanup resets it before the engine so the scene is torn down while
    // its engine still exists.
    std::unique_ptr<QObject> m_root;
    VirtualClock clock;

    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_root.get()); }
    QQuickItem* item(const QString& name) { return findItem(window()->contentItem(), name); }

private slots:
    void initTestCase() {
        screen_test::setUp(QString());
        // Matches the 375 × 812 windows the tests create.
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        Localization::instance().init(QLocale(QStringLiteral("ru_RU")));
    }
    void init() {
        // Warnings are collected from here on and checked in cleanup.
        screen_test::failOnWarnings();
        m_engine = makeEngine();
    }
    void cleanup() {
        m_root.reset();
        m_engine.reset();
        // Any warning logged during the test fails it, with all of them listed.
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void formIsFilledFromAScan() {
        auto repo = std::make_shared<ScriptedRepository>();
        ScanDocumentEntity recognising;
        recognising.taskId = QStringLiteral("t");
        recognising.status = QStringLiteral("recognising");
        ScanDocumentEntity done = recognising;
        done.status = QStringLiteral("done");
        done.name = QStringLiteral("Иван");
        done.series = QStringLiteral("4509");
        done.number = QStringLiteral("123456");
        repo->answers = {recognising, done};
        // The cubit runs on the member clock, so advancing it drives the poll.
        ScanDocumentCubit cubit(repo, clock);

        // onScanned copies the document's name, series and number into the three inputs; the
        // wrapper reaches the cubit through the window's property.
        m_root.reset(create(*m_engine, R"(
import QtQuick
import QtQuick.Window
import Marlevo
Window {
    width: 375; height: 812
    property ScanDocumentCubit cubit
    ScanDocumentWrapper {
        id: wrapper
        objectName: "wrapper"
        anchors.fill: parent
        cubit: parent.Window.window.cubit
        types: ["passp"]
        onScanned: (doc) => { nameField.text = doc.name; seriesField.text = doc.series; numberField.text = doc.number }
        Column {
            objectName: "formBody"
            width: parent.width
            ScanDocumentItem { objectName: "scanItem"; title: "СКАНИРОВАТЬ ПАСПОРТ"; cubit: wrapper.cubit }
            TextInput { id: nameField; objectName: "nameField"; width: 100; height: 20 }
            TextInput { id: seriesField; objectName: "seriesField"; width: 100; height: 20 }
            TextInput { id: numberField; objectName: "numberField"; width: 100; height: 20 }
        }
    }
}
)", {{QStringLiteral("cubit"), QVariant::fromValue(static_cast<QObject*>(&cubit))}}));
        QVERIFY(window());
        QVERIFY(exposed(window()));

        // The scripted repository ignores the path, so the file need not exist.
        auto t = cubit.sendScanDocument(QStringLiteral("/nonexistent/photo.jpg"), {ScanDocumentType::passp});
        Q_UNUSED(t);
        // While the cubit waits, the wrapper hides the form body and shows a cancel button.
        QTRY_VERIFY(!item(QStringLiteral("formBody"))->isVisible());
        QVERIFY(item(QStringLiteral("scanCancelButton")));
        // One poll interval brings the second call, which answers done and shows the form again.
        clock.advance(std::chrono::seconds(3));
        QTRY_VERIFY(item(QStringLiteral("formBody"))->isVisible());
        QCOMPARE(repo->calls, 2);
        QCOMPARE(item(QStringLiteral("nameField"))->property("text").toString(), QStringLiteral("Иван"));
        QCOMPARE(item(QStringLiteral("seriesField"))->property("text").toString(), QStringLiteral("4509"));
        QCOMPARE(item(QStringLiteral("numberField"))->property("text").toString(), QStringLiteral("123456"));
    }

    void deniedCameraShowsTheDisabledView() {
        auto repo = std::make_shared<ScriptedRepository>();
        ScanDocumentCubit cubit(repo, clock);
        QTemporaryDir dir;
        // The fake camera refuses access when it is started.
        auto* model = new ScanDocumentCameraModel(&cubit, {ScanDocumentType::passp},
                                                  std::make_unique<FakeCamera>(FakeCamera::Start::denied),
                                                  std::make_shared<ScanPhotoStore>(dir.path()), clock);
        m_root.reset(create(*m_engine, R"(
import QtQuick
import QtQuick.Window
import Marlevo
Window {
    width: 375; height: 812
    property ScanDocumentCameraModel model
    ScanDocumentCamera { anchors.fill: parent; model: parent.Window.window.model }
}
)", {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(model))}}));
        // Parenting to the root makes the scene, which cleanup destroys, delete the model.
        model->setParent(m_root.get());
        QVERIFY(window());
        QVERIFY(exposed(window()));
        // The refusal is reported asynchronously, hence QTRY.
        QTRY_VERIFY(model->accessDenied());
        QTRY_VERIFY(item(QStringLiteral("cameraDisable"))->isVisible());
        // With access refused, the shot button is disabled and the live preview hidden.
        QVERIFY(item(QStringLiteral("shotButton"))->property("disabled").toBool());
        QVERIFY(!item(QStringLiteral("livePreview"))->isVisible());
    }
};

QTEST_MAIN(TestScanDocumentForm)
#include "tst_scan_document_form.moc"
