// The camera page's state over a fake camera: start ok / denied / failed, shots into the app's
// photo folder, gallery picks, dropping, recognising and closing.

#include "features/scan_document/data/scan_photo_store.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "features/scan_document/presentation/scan_document_camera_model.h"
#include "tests/support/answer_later.h"
#include "tests/support/fake_camera.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Lets the start outcome be used as a QTest data column.
Q_DECLARE_METATYPE(FakeCamera::Start)

namespace {
// Records each file path at call time, then suspends on answerLater before answering "done", so
// the result arrives only after the call has returned.
class RecordingRepository : public ScanDocumentRepository {
public:
    QStringList files;
    QCoro::Task<ScanDocumentEntity> scanDocument(QString file, QList<ScanDocumentType>, std::optional<QString>) override {
        files << file;
        ScanDocumentEntity e;
        e.status = QStringLiteral("done");
        co_await test_support::answerLater();
        co_return e;
    }
};
} // namespace

class TestScanDocumentCamera : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<VirtualClock> clock;
    std::shared_ptr<RecordingRepository> repo;
    std::shared_ptr<ScanPhotoStore> store;
    std::unique_ptr<ScanDocumentCubit> cubit;
    // Points at the camera that the model owns; it is valid only while the page from page() is
    // alive.
    FakeCamera* camera = nullptr;

    // Opens the camera row in the cubit before building the model, then moves the camera into a
    // model for passport scans that shares this store and clock.
    std::unique_ptr<ScanDocumentCameraModel> page(FakeCamera::Start start) {
        auto cam = std::make_unique<FakeCamera>(start);
        camera = cam.get();
        cubit->openCamera();
        return std::make_unique<ScanDocumentCameraModel>(cubit.get(), QList{ScanDocumentType::passp}, std::move(cam), store, *clock);
    }
    // Counts only plain files directly in the store's root folder.
    int storedFiles() const { return int(QDir(store->rootDir()).entryList(QDir::Files).size()); }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        clock = std::make_unique<VirtualClock>();
        repo = std::make_shared<RecordingRepository>();
        store = std::make_shared<ScanPhotoStore>(dir->filePath(QStringLiteral("scan")));
        cubit = std::make_unique<ScanDocumentCubit>(repo, *clock, store);
    }
    // Releases the cubit before the temporary folder it stores into is removed.
    void cleanup() {
        cubit.reset();
        dir.reset();
    }

    void start_data() {
        QTest::addColumn<FakeCamera::Start>("start");
        QTest::addColumn<bool>("initialized");
        QTest::addColumn<bool>("denied");
        QTest::addColumn<bool>("closes");
        QTest::newRow("ok") << FakeCamera::Start::ok << true << false << false;
        QTest::newRow("denied") << FakeCamera::Start::denied << false << true << false;
        QTest::newRow("failed") << FakeCamera::Start::failed << false << false << true;
    }
    void start() {
        QFETCH(FakeCamera::Start, start);
        QFETCH(bool, initialized);
        QFETCH(bool, denied);
        QFETCH(bool, closes);
        auto p = page(start);
        QSignalSpy closed(p.get(), &ScanDocumentCameraModel::closeRequested);
        waitForTask(p->start());
        QCOMPARE(p->initialized(), initialized);
        QCOMPARE(p->accessDenied(), denied);
        // Every outcome, even a denied or failed start, turns the flash off exactly once.
        QCOMPARE(camera->flashOffCalls, 1);
        QCOMPARE(closed.size(), closes ? 1 : 0);
        // A failed start never leaves the row open.
        QCOMPARE(cubit->state().kind, closes ? ScanDocumentState::Kind::closeCamera : ScanDocumentState::Kind::openCamera);
    }

    void deniedCameraTakesNoShots() {
        auto p = page(FakeCamera::Start::denied);
        waitForTask(p->start());
        // With access denied, a shot never reaches the camera and leaves no picture.
        waitForTask(p->shot());
        QCOMPARE(camera->shots, 0);
        QCOMPARE(p->picture(), QString());
    }

    void shotWritesAGeneratedFileAndDropRemovesIt() {
        auto p = page(FakeCamera::Start::ok);
        waitForTask(p->start());
        // The name the camera reports is ignored: the stored file is named from the clock's
        // milliseconds plus ".jpg", and it lies inside the store.
        camera->picture.name = QStringLiteral("../../evil.jpg");
        waitForTask(p->shot());
        const QString file = p->picture();
        QCOMPARE(QFileInfo(file).fileName(), QString::number(clock->now().toMSecsSinceEpoch()) + QStringLiteral(".jpg"));
        QVERIFY(store->owns(file));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), camera->picture.bytes);
        // A shot is not a gallery pick, so dropping it deletes the stored file.
        QVERIFY(!p->gallery());
        p->dropPicture();
        QCOMPARE(p->picture(), QString());
        QCOMPARE(storedFiles(), 0);
    }

    void failedShotLeavesNoPicture() {
        auto p = page(FakeCamera::Start::ok);
        waitForTask(p->start());
        // A failing capture leaves neither a picture path nor a file in the store.
        camera->failShots = true;
        waitForTask(p->shot());
        QCOMPARE(p->picture(), QString());
        QCOMPARE(storedFiles(), 0);
    }

    void shotBeforeStartGivesNothing() {
        auto p = page(FakeCamera::Start::ok);
        // Before start, a shot does not reach the camera.
        waitForTask(p->shot());
        QCOMPARE(camera->shots, 0);
    }

    void galleryFlagStaysAndGalleryFileIsKept() {
        auto p = page(FakeCamera::Start::ok);
        waitForTask(p->start());
        const QString picked = dir->filePath(QStringLiteral("picked.jpg"));
        QFile f(picked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // An empty path is not taken as a pick and leaves the gallery flag off.
        p->setFileFromGallery(QString());
        QVERIFY(!p->gallery());
        p->setFileFromGallery(picked);
        QVERIFY(p->gallery());
        p->dropPicture();
        // The picked file is not one of the store's files, so dropping it leaves it on disk.
        QVERIFY(QFileInfo::exists(picked));
        waitForTask(p->shot());
        // A later shot replaces the picture but keeps the gallery flag that was set.
        QVERIFY(p->gallery());
        QVERIFY(!p->picture().isEmpty());
    }

    void recognizeHandsThePictureOver() {
        auto p = page(FakeCamera::Start::ok);
        waitForTask(p->start());
        waitForTask(p->shot());
        const QString file = p->picture();
        QSignalSpy closed(p.get(), &ScanDocumentCameraModel::closeRequested);
        // Recognising asks to close at once and hands over the exact stored path. The state
        // reaches data only after the repository answers, so it is polled.
        p->recognize();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(repo->files, QStringList{file});
        QTRY_COMPARE(cubit->state().kind, ScanDocumentState::Kind::data);
        // Sent: the local copy is gone.
        QCOMPARE(storedFiles(), 0);
        // Destroying the page afterwards sends nothing more.
        p.reset();
        QCOMPARE(repo->files.size(), 1);
    }

    void closeReturnsTheRowAndRemovesThePicture() {
        auto p = page(FakeCamera::Start::ok);
        waitForTask(p->start());
        waitForTask(p->shot());
        QCOMPARE(storedFiles(), 1);
        QSignalSpy closed(p.get(), &ScanDocumentCameraModel::closeRequested);
        // A second close asks for nothing more: close is requested once, and the row returns to
        // closeCamera.
        p->close();
        p->close();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(cubit->state().kind, ScanDocumentState::Kind::closeCamera);
        QCOMPARE(storedFiles(), 0);
        QVERIFY(repo->files.isEmpty());
    }

    void leavingThePageRemovesAnUnsentPicture() {
        auto p = page(FakeCamera::Start::ok);
        waitForTask(p->start());
        waitForTask(p->shot());
        // Destroying the page deletes a picture that was taken but never sent.
        p.reset();
        QCOMPARE(storedFiles(), 0);
    }

    void writeToFileNames() {
        CapturedPicture video{QByteArray("v"), QString(), QStringLiteral("video/mp4")};
        // The name comes from the given milliseconds. The extension is ".mp4" for video/mp4, and
        // ".jpg" for image/png even when the reported name ends in ".png".
        QCOMPARE(QFileInfo(writeToFile(*store, video, 1700000000123)).fileName(), QStringLiteral("1700000000123.mp4"));
        CapturedPicture photo{QByteArray("p"), QStringLiteral("IMG_1.png"), QStringLiteral("image/png")};
        QCOMPARE(QFileInfo(writeToFile(*store, photo, 1700000000123)).fileName(), QStringLiteral("1700000000123.jpg"));
    }
};

// The model and the fake camera need no window, so no GUI application is created.
QTEST_GUILESS_MAIN(TestScanDocumentCamera)
#include "tst_scan_document_camera.moc"
