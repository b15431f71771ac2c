// The platform image picker of the OSAGO photos: images upright by EXIF, scaled to fit 800x600,
// written as JPEG; camera and gallery answers, cancels and failures (camera failures reach the
// customer as a snack bar, through the photo holder too); the camera page over a fake camera.

#include "foundation/presentation/modals/overlay_service.h"
#include "features/osago/domain/osago_attach_document_cubit.h"
#include "features/osago/presentation/photos/osago_attach_photo_controller.h"
#include "features/osago/presentation/photos/osago_camera_page_model.h"
#include "features/osago/presentation/photos/osago_platform_image_picker.h"
#include "flow_fixture.h"
#include "libs/camera_aurora/camera_exception.h"
#include "libs/camera_aurora/qt_multimedia_camera.h"
#include "tests/support/fake_camera.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/overlay_clock.h"

#include <QBuffer>
#include <QSemaphore>
#include <QThreadPool>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace flow_fixture;

namespace {
QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// A JPEG of the image carrying an EXIF orientation tag (6: the camera was turned right).
QByteArray jpegWithOrientation(const QImage& image, quint16 orientation) {
    // Bytes laid out as one JPEG APP1 segment placed right after the start-of-image marker, so a
    // reader meets the orientation before the image data; decode and prepareImage see an ordinary
    // JPEG that carries the tag.
    QByteArray jpeg = encode(image, "jpeg");
    // The payload starts with the six-byte Exif identifier; the explicit length keeps its two NUL
    // bytes, which the C-string constructor would otherwise cut off.
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray::fromHex("4d4d002a00000008"); // big-endian TIFF header, IFD at 8
    exif += QByteArray::fromHex("0001");             // one entry
    exif += QByteArray::fromHex("011200030000000100");
    // char keeps only the low eight bits of the value, which is enough for the orientations the
    // tests pass, 1 and 6.
    exif += char(orientation);
    exif += QByteArray::fromHex("0000");
    exif += QByteArray::fromHex("00000000"); // no next IFD
    QByteArray app1 = QByteArray::fromHex("ffe1");
    // A JPEG segment length counts its own two length bytes but not the marker, hence the +2: the
    // payload here is 6+8+2+9+1+2+4 = 32 bytes, so the length is 34.
    const int length = int(exif.size()) + 2;
    // The length is written high byte first, as JPEG segment lengths are big-endian; 34 becomes
    // 0x00 then 0x22.
    app1 += char((length >> 8) & 0xff);
    app1 += char(length & 0xff);
    app1 += exif;
    jpeg.insert(2, app1); // right after the start-of-image marker
    return jpeg;
}

// Returns a null QImage when the bytes do not decode, so a later size or pixel check fails instead
// of reading garbage.
QImage decode(const QByteArray& bytes) {
    QImage image;
    image.loadFromData(bytes);
    return image;
}

// Left half red and right half blue, so after a rotation the place of the red half shows which way
// the picture was turned; with an odd width the extra column is blue, since width / 2 rounds down.
QImage halves(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x) image.setPixelColor(x, y, Qt::red);
    return image;
}

// Thresholds rather than exact equality, because JPEG compression shifts colours slightly.
bool reddish(const QColor& c) { return c.red() > 200 && c.blue() < 80; }

// Gathers the picker's failure reports in two parallel lists, so a test can check how many reports
// arrived as well as their titles and subtitles.
struct Reported {
    QStringList titles;
    QStringList subtitles;
};
} // namespace

class TestOSAGOImagePicker : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    OverlayClock m_overlayClock;

    // Builds a picker over the given camera and gallery callables, writing into a subfolder of the
    // test's temporary dir; when reported is null the report callback stays empty, for tests that
    // do not inspect reports.
    std::shared_ptr<OSAGOPlatformImagePicker> picker(OSAGOPlatformImagePicker::CameraShot camera,
                                                     OSAGOPlatformImagePicker::FileChoice gallery,
                                                     Reported* reported = nullptr) {
        OSAGOPlatformImagePicker::FailureReport report;
        // The lambda holds a raw pointer, so the Reported must outlive every pick of this picker;
        // each test keeps both on its own stack.
        if (reported) report = [reported](const QString& t, const QString& s) {
            reported->titles << t;
            reported->subtitles << s;
        };
        return std::make_shared<OSAGOPlatformImagePicker>(std::move(camera), std::move(gallery),
                                                          m_dir.filePath(QStringLiteral("picks")), std::move(report));
    }
    template <class T>
    static QCoro::Task<T> answer(T value) {
        co_return value;
    }
    // The co_return that never runs is what makes this a coroutine, so the throw happens inside
    // the task and reaches whoever awaits it, not the caller of the callable.
    static QCoro::Task<std::optional<QByteArray>> refusal(QString code) {
        throw CameraException(code, QStringLiteral("refused"));
        co_return std::optional<QByteArray>();
    }
    static OSAGOPlatformImagePicker::CameraShot shotOf(std::optional<QByteArray> bytes) {
        // The bytes are captured by value, so every call of the shot yields the same picture; the
        // second pick in cameraPhotoIsWrittenAsJpeg relies on that.
        return [bytes] { return answer(bytes); };
    }
    static OSAGOPlatformImagePicker::CameraShot failingShot(QString code) {
        return [code] { return refusal(code); };
    }
    static OSAGOPlatformImagePicker::FileChoice fileOf(std::optional<QString> path) {
        // A nullopt path is the gallery's answer when nothing was chosen, which cancelsGiveNothing
        // checks.
        return [path] { return answer(path); };
    }
    // WriteOnly truncates, so writing a name twice replaces the file; the file lives in the
    // temporary dir, which is removed together with the test object.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Translations must be loaded before failures and the too-large checks compare report
        // texts against translate(...).
        useShippedTranslations(QStringLiteral("ru"));
    }
    // A router that went with its test completes its pages' results on the next turn of the loop,
    // which ends the runs still waiting for them.
    void cleanup() { QCoreApplication::processEvents(); }

    // Each row fits inside 800x600, keeps the aspect ratio and is never enlarged: 1000x400 is
    // bound by width, 800/1000 = 0.8, giving 800x320; 600x900 is bound by height, 600/900, giving
    // 400x600; 300x200 already fits and is left alone.
    void scaledToFit_data() {
        QTest::addColumn<QSize>("input");
        QTest::addColumn<QSize>("output");
        QTest::newRow("4:3 large") << QSize(1600, 1200) << QSize(800, 600);
        QTest::newRow("wide") << QSize(1000, 400) << QSize(800, 320);
        QTest::newRow("tall") << QSize(600, 900) << QSize(400, 600);
        QTest::newRow("small stays") << QSize(300, 200) << QSize(300, 200);
        QTest::newRow("exact") << QSize(800, 600) << QSize(800, 600);
    }
    void scaledToFit() {
        QFETCH(QSize, input);
        QFETCH(QSize, output);
        // The input is PNG, so an FF D8 start on the result shows it was re-encoded as JPEG rather
        // than passed through.
        const QByteArray jpeg = OSAGOPlatformImagePicker::prepareImage(encode(halves(input.width(), input.height()), "png"), 800, 600);
        QVERIFY(jpeg.startsWith("\xFF\xD8"));
        QCOMPARE(decode(jpeg).size(), output);
    }

    void turnedUprightByExif() {
        // Orientation 6 on an 80x40 picture: only a 40x80 result shows the tag was applied rather
        // than ignored.
        const QByteArray turned = jpegWithOrientation(halves(80, 40), 6);
        const QImage upright = decode(OSAGOPlatformImagePicker::prepareImage(turned, 800, 600));
        QCOMPARE(upright.size(), QSize(40, 80));
        // Turned right: the left (red) half is now on top, and stays so without the tag.
        QVERIFY(reddish(upright.pixelColor(20, 10)));
        // The bottom must not be red as well, which rules out a uniform colour shift passing the
        // first check.
        QVERIFY(!reddish(upright.pixelColor(20, 70)));
    }

    void transparentPartsBecomeWhite() {
        // Every pixel is fully transparent; JPEG has no alpha, and the test expects a light
        // background, lightness above 240 leaving room for compression noise.
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        const QImage out = decode(OSAGOPlatformImagePicker::prepareImage(encode(image, "png"), 800, 600));
        QVERIFY(out.pixelColor(5, 5).lightness() > 240);
    }

    void notAnImageFails() {
        // Bytes that do not decode must throw std::runtime_error rather than yield an empty or
        // broken JPEG.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, OSAGOPlatformImagePicker::prepareImage("not an image", 800, 600));
    }

    void cameraPhotoIsWrittenAsJpeg() {
        // Orientation 1 leaves the picture upright, so the 1600x1200 image only needs halving to
        // 800x600.
        auto p = picker(shotOf(jpegWithOrientation(halves(1600, 1200), 1)), fileOf(std::nullopt));
        const auto path = waitForTask(p->pickImage(OSAGOImageSource::camera, 800, 600));
        QVERIFY(path);
        QVERIFY(path->startsWith(p->outputDir()));
        QFile file(*path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(decode(file.readAll()).size(), QSize(800, 600));
        // Only the last pick is kept in the output folder.
        const auto second = waitForTask(p->pickImage(OSAGOImageSource::camera, 800, 600));
        // Either the first file is gone or the second pick reused its name; both keep a single
        // file, which is counted next.
        QVERIFY(!QFile::exists(*path) || *second == *path);
        QCOMPARE(QDir(p->outputDir()).entryList(QDir::Files).size(), 1);
    }

    // A cancel from either source gives an empty optional, not an exception, and is not reported
    // as a failure.
    void cancelsGiveNothing() {
        Reported reported;
        auto p = picker(shotOf(std::nullopt), fileOf(std::nullopt), &reported);
        QCOMPARE(waitForTask(p->pickImage(OSAGOImageSource::camera, 800, 600)), std::optional<QString>());
        QCOMPARE(waitForTask(p->pickImage(OSAGOImageSource::gallery, 800, 600)), std::optional<QString>());
        QVERIFY(reported.titles.isEmpty());
    }

    void galleryFile() {
        // A 1000x400 PNG on disk, so the result shows both the switch to JPEG and the scaling to
        // 800x320.
        const QString png = writeFile(QStringLiteral("gallery.png"), encode(halves(1000, 400), "png"));
        auto p = picker(shotOf(std::nullopt), fileOf(png));
        const auto path = waitForTask(p->pickImage(OSAGOImageSource::gallery, 800, 600));
        QVERIFY(path);
        // The pick is a new file in the picker's folder, never the gallery path itself.
        QVERIFY(*path != png);
        QFile file(*path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xFF\xD8"));
        QCOMPARE(decode(bytes).size(), QSize(800, 320));
        QVERIFY(QFile::exists(png)); // the customer's file is never touched
    }

    // A gallery file that cannot be used fails quietly; the camera's failures are reported.
    void failures_data() {
        // source holds an OSAGOImageSource as an int and is cast back in failures; an empty
        // cameraCode makes the camera cancel, and an empty reportedTitle means nothing may be
        // reported.
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("cameraCode");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reportedTitle");
        // The access-denied code is expected to give the camera-disabled title, any other camera
        // code the generic error title.
        QTest::newRow("camera refused") << int(OSAGOImageSource::camera) << kCameraAccessDenied << "" << "camera_disable.title";
        QTest::newRow("camera failed") << int(OSAGOImageSource::camera) << "takePicture" << "" << "error";
        QTest::newRow("gallery file missing") << int(OSAGOImageSource::gallery) << "" << "/no/such/file.jpg" << "";
        QTest::newRow("gallery file no image") << int(OSAGOImageSource::gallery) << "" << "text" << "";
    }
    void failures() {
        QFETCH(int, source);
        QFETCH(QString, cameraCode);
        QFETCH(QString, file);
        QFETCH(QString, reportedTitle);
        // The word text is swapped for a real file of non-image bytes with a .jpg name, so the
        // extension alone cannot let it through.
        if (file == QLatin1String("text")) file = writeFile(QStringLiteral("note.jpg"), "just text");
        Reported reported;
        // Without a camera code the camera just cancels, so the gallery rows cannot pick up a
        // report from it.
        auto p = picker(cameraCode.isEmpty() ? shotOf(std::nullopt) : failingShot(cameraCode), fileOf(file), &reported);
        bool threw = false;
        // Every row must make pickImage throw; only the std::exception base is checked, not the
        // exact type.
        try {
            waitForTask(p->pickImage(OSAGOImageSource(source), 800, 600));
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
        if (reportedTitle.isEmpty()) {
            QVERIFY(reported.titles.isEmpty());
        } else {
            // Exactly one report, with the translated title of the key; its subtitle must carry
            // some text.
            QCOMPARE(reported.titles, QStringList{translate(reportedTitle)});
            QVERIFY(!reported.subtitles.first().isEmpty());
        }
    }

    // A gallery file over 30 MB is refused before it is read: the customer is told, nothing comes back.
    void tooLargeFileIsRefused_data() {
        // The boundary sits on maxFileBytes itself: a file of exactly that size is accepted, one
        // byte more is refused.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("refused");
        QTest::newRow("one byte over") << OSAGOImagePicker::maxFileBytes + 1 << true;
        QTest::newRow("at the limit") << OSAGOImagePicker::maxFileBytes << false;
    }
    void tooLargeFileIsRefused() {
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        QByteArray png = encode(halves(40, 20), "png");
        const QString path = writeFile(QStringLiteral("huge.png"), png);
        QFile f(path);
        // resize pads the file with zero bytes, so it reaches the wanted size while still starting
        // with a valid PNG; the at-the-limit row must then still give a picture despite the
        // trailing zeros.
        QVERIFY(f.resize(size)); // a valid picture followed by padding
        Reported reported;
        auto p = picker(shotOf(std::nullopt), fileOf(path), &reported);
        const auto picked = waitForTask(p->pickImage(OSAGOImageSource::gallery, 800, 600));
        // A refusal is an empty answer, not an exception, unlike the failures above.
        QCOMPARE(picked.has_value(), !refused);
        QCOMPARE(reported.subtitles, refused ? QStringList{translate("osago_photo_too_large")} : QStringList{});
        // The same rule for a camera shot.
        Reported camera;
        // maxFileBytes+1 zero bytes never decode, so an empty answer with the too-large subtitle,
        // and no exception, shows the size check comes before any decoding.
        auto q = picker(shotOf(QByteArray(OSAGOImagePicker::maxFileBytes + 1, '\0')), fileOf(std::nullopt), &camera);
        QCOMPARE(waitForTask(q->pickImage(OSAGOImageSource::camera, 800, 600)), std::optional<QString>());
        QCOMPARE(camera.subtitles, QStringList{translate("osago_photo_too_large")});
    }

    // Decoding, scaling and encoding run on a worker: the GUI thread is free while they wait for it.
    void imageWorkRunsOffTheGuiThread() {
        // A 1600x1200 picture, so the job has real scaling to do.
        const QString png = writeFile(QStringLiteral("slow.png"), encode(halves(1600, 1200), "png"));
        auto p = picker(shotOf(std::nullopt), fileOf(png));
        // A private pool with one thread; the gated job below occupies it, so whatever the picker
        // hands to this pool has to queue.
        QThreadPool workers;
        workers.setMaxThreadCount(1);
        QSemaphore gate;
        // The job blocks on a semaphore that has no permits until release is called, keeping the
        // only worker busy.
        workers.start([&gate] { gate.acquire(); }); // the worker is busy
        // Set before pickImage, so this pick runs its image work on the gated pool.
        p->setWorkerPool(&workers);
        auto task = p->pickImage(OSAGOImageSource::gallery, 800, 600);
        // qWait spins the event loop for 50 ms, so work done on this thread would have finished by
        // the readiness check.
        QTest::qWait(50);
        QVERIFY(!task.isReady()); // waiting for the worker, not done on this thread
        gate.release();
        // Releasing the gate frees the single worker, which then takes the image job.
        const auto path = waitForTask(std::move(task));
        QVERIFY(path);
        // The immediately invoked lambda reads the whole written file for decode.
        QCOMPARE(decode([&] { QFile f(*path); f.open(QIODevice::ReadOnly); return f.readAll(); }()).size(), QSize(800, 600));
        // The pick is private to this user, and the picker deletes it once the holder is done.
        QCOMPARE(QFileInfo(*path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        p->discard(png); // not its own: untouched
        QVERIFY(QFile::exists(png));
        p->discard(*path);
        QVERIFY(!QFile::exists(*path));
    }

    // The photo screen loads a photo by the address of its file, whatever the path holds.
    void photoAddressesComeFromTheFilePath_data() {
        // Characters that mean something in URLs: a path glued into a URL as a string would turn #
        // into a fragment, ? into a query and % into an escape; each row must come back unchanged
        // through toLocalFile.
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/data/osago_photos/1/a.jpg";
        QTest::newRow("hash") << "/home/u#1/osago_photos/a.jpg";
        QTest::newRow("question mark and blank") << "/home/my files?/a b.jpg";
        QTest::newRow("percent") << "/home/100%/a.jpg";
    }
    void photoAddressesComeFromTheFilePath() {
        QFETCH(QString, path);
        const QUrl url = OSAGOAttachPhotoController::imageUrl(path);
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(), path);
        // An empty path must give an empty URL.
        QVERIFY(OSAGOAttachPhotoController::imageUrl(QString()).isEmpty());
    }

    // Through the photo holder: a refused camera leaves the photos as they were and says why.
    void refusedCameraShowsASnackBar() {
        // One scan-list entry, so the cubit has a document slot at index 0 for addDocument.
        auto repository = std::make_shared<ScriptedRepository>();
        repository->scanList = {OSAGOAttachDocumentEntity{QStringLiteral("1"), QStringLiteral("Паспорт"), {}, {}}};
        // No Reported is passed here; the snack bar counted below is what the customer sees.
        OSAGOAttachDocumentCubit cubit(repository, picker(failingShot(kCameraAccessDenied), fileOf(std::nullopt)));
        OSAGODraftEntity draft = emptyDraft();
        waitForTask(cubit.openDraft(draft));
        // The whole state is copied before the attempt and compared whole afterwards, so any
        // change to the photos fails the test.
        const OSAGOAttachDocumentState before = cubit.state();
        // Counting against the current total keeps the check independent of snack bars left by
        // earlier tests.
        const int snacks = snackBarCount();
        waitForTask(cubit.addDocument(OSAGOImageSource::camera, 0));
        QCOMPARE(cubit.state(), before);
        QCOMPARE(snackBarCount(), snacks + 1);
        QCOMPARE(lastSnackBar()->kind(), QStringLiteral("error"));
        QCOMPARE(lastSnackBar()->title(), translate("camera_disable.title"));
    }

    // Photos of documents are taken with the rear camera when the device has one.
    void rearCameraIsChosen_data() {
        QTest::addColumn<QStringList>("cameras"); // "id:position", position f(ront), b(ack), u(nspecified)
        QTest::addColumn<QString>("defaultId");
        QTest::addColumn<QString>("chosen");
        // Rows: a back-facing camera wins wherever it is listed, the first of two; without one,
        // the default id if it names a listed camera; else the first listed; with no cameras, an
        // empty id.
        QTest::newRow("rear camera after the front one") << QStringList{"f1:f", "b1:b"} << "f1" << "b1";
        QTest::newRow("first of two rear cameras") << QStringList{"u1:u", "b1:b", "b2:b"} << "u1" << "b1";
        QTest::newRow("no rear camera: the default one") << QStringList{"f1:f", "u1:u"} << "u1" << "u1";
        QTest::newRow("no rear camera, unknown default: the first") << QStringList{"f1:f", "u1:u"} << "x" << "f1";
        QTest::newRow("no rear camera, no default: the first") << QStringList{"u1:u", "f1:f"} << "" << "u1";
        QTest::newRow("no camera") << QStringList{} << "" << "";
    }
    void rearCameraIsChosen() {
        QFETCH(QStringList, cameras);
        QFETCH(QString, defaultId);
        QFETCH(QString, chosen);
        QList<CameraChoice> choices;
        for (const QString& c : cameras) {
            const QStringList parts = c.split(QLatin1Char(':'));
            // Any letter other than b or f, such as u, maps to UnspecifiedPosition.
            const QCameraDevice::Position position = parts[1] == QLatin1String("b") ? QCameraDevice::BackFace
                : parts[1] == QLatin1String("f") ? QCameraDevice::FrontFace
                                                 : QCameraDevice::UnspecifiedPosition;
            choices.append({parts[0].toUtf8(), position});
        }
        // chooseRearCamera takes and returns byte-array ids, hence the UTF-8 conversions both
        // ways.
        QCOMPARE(QString::fromUtf8(chooseRearCamera(choices, defaultId.toUtf8())), chosen);
    }

    void cameraPageModel_data() {
        // start is a FakeCamera::Start value kept as an int; shoot says whether the page takes a
        // picture; outcome is photo, none, a camera code, or error for any code other than access
        // denied.
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("shoot");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("photo") << int(FakeCamera::Start::ok) << true << "photo";
        QTest::newRow("closed") << int(FakeCamera::Start::ok) << false << "none";
        QTest::newRow("refused") << int(FakeCamera::Start::denied) << false << kCameraAccessDenied;
        QTest::newRow("broken") << int(FakeCamera::Start::failed) << false << "error";
    }
    void cameraPageModel() {
        QFETCH(int, start);
        QFETCH(bool, shoot);
        QFETCH(QString, outcome);
        Drafts f;
        FakeCamera* camera = nullptr;
        // The factory keeps a raw pointer to the camera it creates while the page owns it, so the
        // pointer is only read while the page is still open.
        auto shot = OSAGOPlatformImagePicker::cameraPageOn([&f] { return f.router.get(); }, [&camera, start] {
            auto c = std::make_unique<FakeCamera>(FakeCamera::Start(start));
            camera = c.get();
            return c;
        });
        // Calling shot pushes the camera page at once: the depth is 2 before anything is awaited.
        auto task = shot();
        QCOMPARE(f.router->depth(), 2);
        // The test drives the page through the model in its properties rather than by pressing
        // buttons.
        auto* model = f.router->topPage()->properties().value(QStringLiteral("model")).value<OSAGOCameraPageModel*>();
        QVERIFY(model);
        waitForTask(model->start());
        // The camera goes with its page: keep what it would give.
        const QByteArray expected = camera ? camera->picture.bytes : QByteArray();
        if (shoot) waitForTask(model->shot());
        else if (outcome == QLatin1String("none")) model->cancel();
        // In every row the page is gone again before the task's result is read.
        QCOMPARE(f.router->depth(), 1);
        std::optional<QByteArray> photo;
        QString code;
        // A failure comes as a CameraException with a code; a cancel gives an empty optional and
        // no exception.
        try {
            photo = waitForTask(std::move(task));
        } catch (const CameraException& e) {
            code = e.code();
        }
        if (outcome == QLatin1String("photo")) {
            QCOMPARE(photo, std::optional<QByteArray>(expected));
        } else if (outcome == QLatin1String("none")) {
            QVERIFY(!photo);
            QVERIFY(code.isEmpty());
        } else if (outcome == QLatin1String("error")) {
            QVERIFY(!code.isEmpty());
            // A broken start must not look like a refusal, which would give the customer the
            // camera-disabled title instead of the general error.
            QVERIFY(code != kCameraAccessDenied);
        } else {
            QCOMPARE(code, outcome);
        }
    }
};

QTEST_MAIN(TestOSAGOImagePicker)
#include "tst_osago_image_picker.moc"
