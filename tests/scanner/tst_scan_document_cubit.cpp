// The scanner's state holder: the camera cycle, polling on virtual time, the cap, leaving during a
// wait, cancel, and the removal of the app's own photo after the upload.

#include "foundation/data/exceptions/app_exception.h"
#include "features/scan_document/data/scan_photo_store.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "scanner_backend.h"
#include "tests/support/answer_later.h"
#include "tests/support/virtual_clock.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <variant>

using namespace std::chrono_literals;

namespace {
// Drives ScanDocumentCubit through a scripted fake repository and a VirtualClock, keeping every
// announced state in seen. Each test gets a fresh clock, repository and cubit from init, fills
// repo->script, starts a send, then moves virtual time and checks the repository calls, the state
// kinds, the signals and the clock's sleepers. The last two tests also cover ScanPhotoStore, which
// names, owns and discards the app's photo files.
struct Call {
    QString file;
    QList<ScanDocumentType> types;
    std::optional<QString> taskId;
};

// Answers in turn (the last one repeats); an AppException in the script is thrown.
class FakeScanRepository : public ScanDocumentRepository {
public:
    // Consumed from the front on each call; the last entry is never popped, so it answers every
    // later call.
    std::deque<std::variant<ScanDocumentEntity, AppException>> script;
    // Each call is appended before its answer is awaited, so the count rises the moment the cubit
    // asks, not when the answer lands.
    QList<Call> calls;
    QCoro::Task<ScanDocumentEntity> scanDocument(QString file, QList<ScanDocumentType> types,
                                                 std::optional<QString> taskId) override {
        calls.append(Call{file, types, taskId});
        auto next = script.front();
        // Keeping the final entry lets a one-entry script such as {recognising} answer every poll.
        if (script.size() > 1) script.pop_front();
        // Defers the answer, so the cubit receives it asynchronously rather than inside its own
        // call.
        co_await test_support::answerLater();
        if (auto* e = std::get_if<AppException>(&next)) throw *e;
        co_return std::get<ScanDocumentEntity>(next);
    }
};

// Builds an entity with only a task id and a status, the two fields the polling reads.
ScanDocumentEntity answer(const QString& status, const QString& taskId = QStringLiteral("task-1")) {
    ScanDocumentEntity e;
    e.taskId = taskId;
    e.status = status;
    return e;
}

QList<ScanDocumentState::Kind> kindsOf(const QList<ScanDocumentState>& states) {
    QList<ScanDocumentState::Kind> out;
    for (const auto& s : states) out << s.kind;
    return out;
}
} // namespace

class TestScanDocumentCubit : public QObject {
    Q_OBJECT
    VirtualClock* clock = nullptr;
    std::shared_ptr<FakeScanRepository> repo;
    // QPointer turns null when a test deletes the cubit itself, so the delete in cleanup then does
    // nothing.
    QPointer<ScanDocumentCubit> cubit;
    QList<ScanDocumentState> seen;

    // The returned task is dropped; tests follow progress only through seen, repo->calls and the
    // clock.
    void start(QString file = QStringLiteral("/tmp/p.jpg"), QList<ScanDocumentType> types = {ScanDocumentType::passp}) {
        auto t = cubit->sendScanDocument(file, types);
        Q_UNUSED(t);
    }

private slots:
    void initTestCase() { useShippedScannerTranslations(); }
    void init() {
        clock = new VirtualClock;
        repo = std::make_shared<FakeScanRepository>();
        cubit = new ScanDocumentCubit(repo, *clock);
        seen.clear();
        connect(cubit, &CubitBase::stateChanged, this, [this] { seen << cubit->state(); });
    }
    void cleanup() {
        // The cubit was built over *clock, so it is deleted before the clock.
        delete cubit.data();
        delete clock;
    }

    void stateForms() {
        QCOMPARE(ScanDocumentState::initial().text(), QStringLiteral("ScanDocumentState.initial()"));
        QCOMPARE(ScanDocumentState::waiting().text(), QStringLiteral("ScanDocumentState.waiting()"));
        // An entity with no id prints as "id: " with nothing after it.
        QVERIFY(ScanDocumentState::data(answer("done")).text().startsWith(QStringLiteral("ScanDocumentState.data(scanDocument: ScanDocumentEntity(id: , taskId: task-1")));
        // Data states compare by their entity, so two statuses make two different states.
        QVERIFY(ScanDocumentState::data(answer("a")) != ScanDocumentState::data(answer("b")));
        QCOMPARE(ScanDocumentState::openCamera(), ScanDocumentState::openCamera());
        QVERIFY(ScanDocumentState::openCamera() != ScanDocumentState::closeCamera());
    }

    void cameraCycle() {
        cubit->openCamera();
        // The repeated open is not announced: four calls yield three state changes.
        cubit->openCamera();
        cubit->closeCamera();
        cubit->openCamera();
        QCOMPARE(kindsOf(seen), (QList{ScanDocumentState::Kind::openCamera, ScanDocumentState::Kind::closeCamera,
                                      ScanDocumentState::Kind::openCamera}));
    }

    void noFileDoesNothing() {
        // With no file the send ends before any state change or repository call.
        auto t = cubit->sendScanDocument(std::nullopt, {ScanDocumentType::passp});
        Q_UNUSED(t);
        QVERIFY(seen.isEmpty());
        QVERIFY(repo->calls.isEmpty());
    }

    void recognisingThreeTimesThenDone() {
        ScanDocumentEntity done = answer(QStringLiteral("done"));
        done.name = QStringLiteral("Иван");
        // Three recognising answers, then done: four calls in all.
        repo->script = {answer("recognising"), answer("recognising"), answer("recognising"), done};
        QSignalSpy scanned(cubit.data(), &ScanDocumentCubit::scanned);
        start();
        QCOMPARE(repo->calls.size(), 1);
        // The first call carries no task id; that is the upload.
        QVERIFY(!repo->calls[0].taskId);
        for (int i = 0; i < 3; ++i) {
            // A poll needs the full 3000 ms: at 2999 ms the count is unchanged and the cubit still
            // waits, and the last millisecond brings the next call with the task id of the
            // previous answer.
            clock->advance(2999ms);
            QCOMPARE(repo->calls.size(), i + 1);
            QVERIFY(cubit->isWaiting());
            clock->advance(1ms);
            QCOMPARE(repo->calls.size(), i + 2);
            QCOMPARE(repo->calls.last().taskId, std::optional<QString>(QStringLiteral("task-1")));
        }
        // The repeated recognising answers add no state; only waiting and then data are seen.
        QCOMPARE(kindsOf(seen), (QList{ScanDocumentState::Kind::waiting, ScanDocumentState::Kind::data}));
        QCOMPARE(cubit->state().scanDocument, done);
        QCOMPARE(scanned.size(), 1);
        // No sleeper remains after done, so ten more seconds bring no fifth call.
        clock->advance(10s);
        QCOMPARE(repo->calls.size(), 4);
        QCOMPARE(clock->sleepers(), 0);
    }

    // A "recognising" answer without its task id keeps polling the task already known.
    void answerWithoutTaskIdKeepsTheTask() {
        repo->script = {answer("recognising", "task-7"), answer("recognising", ""), answer("done", "")};
        start();
        clock->advance(3s);
        clock->advance(3s);
        QCOMPARE(repo->calls.size(), 3);
        QCOMPARE(repo->calls[1].taskId, std::optional<QString>(QStringLiteral("task-7")));
        QCOMPARE(repo->calls[2].taskId, std::optional<QString>(QStringLiteral("task-7")));
        QCOMPARE(cubit->state().kind, ScanDocumentState::Kind::data);
    }

    // Only the exact status "recognising" keeps polling; an empty status, "done", or one differing
    // only in letter case ends in data after the single call.
    void otherStatusEndsAtOnce_data() {
        QTest::addColumn<QString>("status");
        QTest::newRow("empty") << QString();
        QTest::newRow("done") << QStringLiteral("done");
        QTest::newRow("case differs") << QStringLiteral("Recognising");
    }
    void otherStatusEndsAtOnce() {
        QFETCH(QString, status);
        repo->script = {answer(status)};
        start();
        QCOMPARE(repo->calls.size(), 1);
        // QTRY because the fake delivers its answer later.
        QTRY_COMPARE(cubit->state(), ScanDocumentState::data(answer(status)));
    }

    void errorEndsInFailure() {
        // The second call throws; its message becomes the failure state's error.
        repo->script = {answer("recognising"), AppException::withMessage(QStringLiteral("Не распознано"))};
        QSignalSpy failed(cubit.data(), &ScanDocumentCubit::failed);
        start();
        clock->advance(3s);
        QCOMPARE(cubit->state().kind, ScanDocumentState::Kind::failure);
        QCOMPARE(cubit->state().error.message, QStringLiteral("Не распознано"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(clock->sleepers(), 0);
    }

    void destroyingDuringAWaitStopsPolling() {
        repo->script = {answer("recognising")};
        start();
        // Waits until the first answer has arrived and the cubit sleeps on the clock.
        QTRY_COMPARE(clock->sleepers(), 1);
        // Once the cubit is gone, two advances that each cover a poll interval still produce no
        // call.
        delete cubit.data();
        clock->advance(3s);
        clock->advance(3s);
        QCOMPARE(repo->calls.size(), 1);
    }

    void closingDuringAWaitStopsPolling() {
        repo->script = {answer("recognising")};
        start();
        // Closed before the first answer lands; 9 s spans three intervals, yet only the upload is
        // made.
        cubit->close();
        clock->advance(9s);
        QCOMPARE(repo->calls.size(), 1);
    }

    void capEndsInFailure() {
        repo->script = {answer("recognising")};
        start();
        // 40 × 3 s = 120 s, twice the cap, to show that no call follows the failure.
        for (int i = 0; i < 40; ++i) clock->advance(3s);
        QCOMPARE(cubit->state().kind, ScanDocumentState::Kind::failure);
        QCOMPARE(cubit->state().error.message, translate(QStringLiteral("scan_recognition_timeout")));
        // Polls at 0, 3, ..., 60 s.
        QCOMPARE(repo->calls.size(), 21);
        QCOMPARE(clock->sleepers(), 0);
    }

    void cancelIgnoresTheRunningTask() {
        repo->script = {answer("recognising"), answer("done")};
        start();
        // cancel moves straight to closeCamera; the running send's recognising answer neither
        // changes the state nor schedules a poll.
        cubit->cancel();
        QCOMPARE(cubit->state().kind, ScanDocumentState::Kind::closeCamera);
        clock->advance(3s);
        QCOMPARE(repo->calls.size(), 1);
        QCOMPARE(cubit->state().kind, ScanDocumentState::Kind::closeCamera);
    }

    void newSendReplacesTheRunningOne() {
        // The first call takes its "old" answer before the script is replaced.
        repo->script = {answer("recognising", "old")};
        start(QStringLiteral("/tmp/a.jpg"));
        repo->script = {answer("recognising", "new"), answer("done", "new")};
        start(QStringLiteral("/tmp/b.jpg"));
        clock->advance(3s);
        // Upload of a.jpg, upload of b.jpg, one poll; had the first send kept polling with "old",
        // a fourth call would appear.
        QCOMPARE(repo->calls.size(), 3);
        QCOMPARE(repo->calls[2].taskId, std::optional<QString>(QStringLiteral("new")));
        QCOMPARE(cubit->state().scanDocument.taskId, QStringLiteral("new"));
    }

    void ownPhotoIsRemovedAfterUpload_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("recognised") << false;
        QTest::newRow("failed") << true;
    }
    void ownPhotoIsRemovedAfterUpload() {
        QFETCH(bool, fails);
        QTemporaryDir dir;
        auto store = std::make_shared<ScanPhotoStore>(dir.filePath(QStringLiteral("photos")));
        const QString own = store->write("jpeg", 1700000000000);
        // A file outside the store's folder, standing for a photo the app did not write.
        const QString foreign = dir.filePath(QStringLiteral("gallery.jpg"));
        QFile f(foreign);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // This cubit is given the store, which the fixture cubit is built without.
        ScanDocumentCubit c(repo, *clock, store);
        if (fails) repo->script = {AppException::withMessage(QStringLiteral("x"))};
        else repo->script = {answer("recognising"), answer("done")};
        auto t1 = c.sendScanDocument(own, {ScanDocumentType::passp});
        // The own photo is gone in both rows: after a recognised scan and after a failed upload.
        QTRY_VERIFY(!QFileInfo::exists(own));
        auto t2 = c.sendScanDocument(foreign, {ScanDocumentType::passp});
        clock->advance(3s);
        QVERIFY(QFileInfo::exists(foreign));
        // The foreign file survives the upload, and the store refuses to discard it.
        QVERIFY(!store->discard(foreign));
    }

    void photoStoreNames() {
        QTemporaryDir dir;
        ScanPhotoStore store(dir.filePath(QStringLiteral("p")));
        // Named from the stamp with the default jpg extension.
        const QString a = store.write("1", 42);
        const QString b = store.write("2", 42, QStringLiteral("mp4"));
        // An extension carrying path parts is not used: the name falls back to jpg, and since
        // 42.jpg exists it gets the suffix -1.
        const QString c = store.write("3", 42, QStringLiteral("../../x"));
        QCOMPARE(QFileInfo(a).fileName(), QStringLiteral("42.jpg"));
        QCOMPARE(QFileInfo(b).fileName(), QStringLiteral("42.mp4"));
        QCOMPARE(QFileInfo(c).fileName(), QStringLiteral("42-1.jpg"));
        QVERIFY(store.owns(a));
        // A path that climbs out of the folder through ".." is not owned.
        QVERIFY(!store.owns(dir.filePath(QStringLiteral("p/../42.jpg"))));
        // discard deletes an owned file and reports true.
        QVERIFY(store.discard(a));
        QVERIFY(!QFileInfo::exists(a));
    }
};

QTEST_GUILESS_MAIN(TestScanDocumentCubit)
#include "tst_scan_document_cubit.moc"
