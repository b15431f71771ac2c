#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/data/storage/aurora_storage.h"
#include "foundation/data/storage/storage_writer.h"
#include "foundation/domain/persisted_cubit.h"
#include "foundation/environment/app_config.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"

#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {
// A value whose JSON conversion can be made to fail.
struct Poison {
    bool armed = false;
    bool operator==(const Poison&) const = default;
};

struct DraftState {
    QString name;
    int count = 0;
    std::optional<QString> note;
    Poison poison;
    bool operator==(const DraftState&) const = default;
};
BOOST_DESCRIBE_STRUCT(DraftState, (), (name, count, note, poison))
} // namespace

template <> struct JsonCodec<Poison> {
    static json::value encode(const Poison& p) {
        if (p.armed) throw std::runtime_error("cannot convert");
        return false;
    }
    static Poison decode(const json::value&) { return {}; }
};

namespace {
class DraftCubit : public PersistedCubit<DraftState> {
public:
    DraftCubit(IAppSecureStorage& storage, TalkerService& talker)
        : PersistedCubit(DraftState{QStringLiteral("initial")}, storage, talker, QStringLiteral("DraftCubit")) {}
    void set(const QString& name, int count) {
        DraftState s = state();
        s.name = name;
        s.count = count;
        emitState(s);
    }
    void setPoisoned(const QString& name) {
        DraftState s = state();
        s.name = name;
        s.poison.armed = true;
        emitState(s);
    }
    void setPoisonFree() {
        DraftState s = state();
        s.poison.armed = false;
        emitState(s);
    }
};

// Records the thread its states are encoded on.
std::atomic<QThread*> encodedOn{nullptr};
class ThreadRecordingCubit : public DraftCubit {
public:
    ThreadRecordingCubit(IAppSecureStorage& storage, TalkerService& talker) : DraftCubit(storage, talker) {
        setStateEncoder([](const DraftState& s) {
            encodedOn = QThread::currentThread();
            return encodeWithCodec(s);
        });
    }
};

// Holds the writer thread until released, as a slow disk would.
class BlockedWriter {
public:
    BlockedWriter() {
        StorageWriter::run([gate = m_gate] { gate->acquire(); });
    }
    ~BlockedWriter() { release(); }
    void release() {
        if (!m_released) m_gate->release();
        m_released = true;
    }
private:
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    bool m_released = false;
};

QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The encrypted file store of the app in a fresh folder; reread() reads the file anew.
struct FileStore {
    QTemporaryDir dir;
    AppSettings settings = AppSettings::fromBuild();
    AppSecureStorage store{*AppConfig::dev(settings), dir.path()};
    ~FileStore() { AuroraStorage::clearSecret(); }
    QString file() const { return AuroraStorage::api().filePath(); }
    DraftState reread(const QString& key) const {
        AuroraStorageApi again(settings.secureKey, dir.path());
        return fromJsonText<DraftState>(*again.read(key));
    }
};

const QString kKey = QStringLiteral("DraftCubit");
const QString kSaveError = QStringLiteral("Ошибка сохранения состояния DraftCubit");

QStringList errorMessages(const TalkerService& talker) {
    QStringList out;
    for (const auto& e : talker.history())
        if (e.level == TalkerEntry::Level::error) out << e.message;
    return out;
}
} // namespace

class TestPersistedCubit : public QObject {
    Q_OBJECT
    InMemorySecureStorage* m_storage = nullptr;
    TalkerService* m_talker = nullptr;

private slots:
    void init() {
        m_storage = new InMemorySecureStorage;
        m_talker = new TalkerService;
        m_talker->setEchoToStderr(false);
    }
    void cleanup() {
        delete m_talker;
        delete m_storage;
    }

    void stateSurvivesRestart() {
        {
            DraftCubit first(*m_storage, *m_talker);
            first.set(QStringLiteral("ОСАГО"), 3);
            waitForTask(first.flushSaves());
        }
        QCOMPARE(m_storage->value(kKey), QStringLiteral(R"({"name":"ОСАГО","count":3,"note":null,"poison":false})"));

        DraftCubit restarted(*m_storage, *m_talker);
        QCOMPARE(restarted.state().name, QStringLiteral("initial"));
        QSignalSpy published(&restarted, &CubitBase::stateChanged);
        waitForTask(restarted.recoverState());
        QCOMPARE(restarted.state().name, QStringLiteral("ОСАГО"));
        QCOMPARE(restarted.state().count, 3);
        QCOMPARE(published.count(), 1);
        waitForTask(restarted.flushSaves());
        QCOMPARE(m_storage->counts().writes, 2); // the restored state is stored again
    }

    void initialStateIsNotSaved() {
        DraftCubit cubit(*m_storage, *m_talker);
        waitForTask(cubit.flushSaves());
        QCOMPARE(m_storage->counts().writes, 0);
        QVERIFY(!m_storage->contains(kKey));
    }

    // However quickly states follow each other, one write is in flight per holder and the state
    // emitted last is the one that stays stored; states superseded meanwhile are never written.
    void lastOfThreeQuickStatesIsStored() {
        m_storage->setHoldWrites(true);
        DraftCubit cubit(*m_storage, *m_talker);
        cubit.set(QStringLiteral("a"), 1);
        cubit.set(QStringLiteral("b"), 2);
        cubit.set(QStringLiteral("c"), 3);
        QCOMPARE(cubit.state().count, 3); // published at once, before any write finished
        auto flushed = cubit.flushSaves();
        QTRY_COMPARE(m_storage->pendingWriteCount(), 1);
        // One write at a time: the next one may start while this one completes (its encoding can
        // be done by then), and it must stay pending rather than be completed with it.
        m_storage->completeWrite(0);
        QTRY_COMPARE(m_storage->pendingWriteCount(), 1);
        m_storage->completeWrite(0);
        QTRY_VERIFY(flushed.isReady());
        QCOMPARE(m_storage->pendingWriteCount(), 0);
        QCOMPARE(fromJsonText<DraftState>(*m_storage->value(kKey)).count, 3);
        QCOMPARE(m_storage->history(kKey).size(), 2); // "b" was superseded before it was written
    }

    // The fixture really does reorder: unserialised writes completed in reverse keep the first.
    void fixtureAppliesWritesInCompletionOrder() {
        m_storage->setHoldWrites(true);
        auto w1 = m_storage->write(kKey, QStringLiteral("1"));
        auto w2 = m_storage->write(kKey, QStringLiteral("2"));
        m_storage->completeAllInReverse();
        QCOMPARE(m_storage->value(kKey), QStringLiteral("1"));
    }

    void newestStateIsWrittenAfterTheHolderIsGone() {
        m_storage->setHoldWrites(true);
        auto* cubit = new DraftCubit(*m_storage, *m_talker);
        cubit->set(QStringLiteral("a"), 1);
        cubit->set(QStringLiteral("b"), 2);
        delete cubit; // what still waited goes to the store at once, in order
        QCOMPARE(m_storage->pendingWriteCount(), 2);
        m_storage->completeAll();
        QCOMPARE(fromJsonText<DraftState>(*m_storage->value(kKey)).name, QStringLiteral("b"));
        QTest::qWait(20); // the writer's own answer comes later and touches nothing
        QCOMPARE(m_storage->pendingWriteCount(), 0);
    }

    // A save still waiting when its holder goes ends with the holder's last writes: its coroutine
    // (and the queue it holds) would otherwise wait for ever.
    void saveWaitingWhenTheHolderGoesEnds() {
        m_storage->setHoldWrites(true);
        auto* cubit = new DraftCubit(*m_storage, *m_talker);
        cubit->set(QStringLiteral("a"), 1);
        auto first = cubit->saveState(json::object{{"name", "b"}});
        auto newest = cubit->saveState(json::object{{"name", "c"}});
        delete cubit;
        QVERIFY(!newest.isReady());
        m_storage->completeAll();
        QTRY_VERIFY(first.isReady());
        QTRY_VERIFY(newest.isReady());
        QCOMPARE(m_storage->value(kKey), QStringLiteral(R"({"name":"c"})"));
    }

    void saveStateCompletesAfterItsWrite() {
        m_storage->setHoldWrites(true);
        DraftCubit cubit(*m_storage, *m_talker);
        auto saved = cubit.saveState(json::object{{"name", "x"}});
        QTRY_COMPARE(m_storage->pendingWriteCount(), 1);
        QVERIFY(!saved.isReady());
        m_storage->completeWrite();
        QVERIFY(saved.isReady());
        QCOMPARE(m_storage->value(kKey), QStringLiteral(R"({"name":"x"})"));
    }

    // Encoding a state (megabytes of photos in a draft list) never runs on the GUI thread.
    void statesAreEncodedOffTheGuiThread() {
        encodedOn = nullptr;
        ThreadRecordingCubit cubit(*m_storage, *m_talker);
        cubit.set(QStringLiteral("x"), 1);
        waitForTask(cubit.flushSaves());
        QVERIFY(encodedOn.load());
        QVERIFY(encodedOn.load() != QThread::currentThread());
        QCOMPARE(fromJsonText<DraftState>(*m_storage->value(kKey)).name, QStringLiteral("x"));
    }

    void restoreOfNeverWrittenKeyLeavesTheInitialState() {
        DraftCubit cubit(*m_storage, *m_talker);
        QSignalSpy published(&cubit, &CubitBase::stateChanged);
        QCOMPARE(waitForTask(cubit.restoreState()), std::nullopt);
        waitForTask(cubit.recoverState());
        QCOMPARE(cubit.state(), DraftState{QStringLiteral("initial")});
        QCOMPARE(published.count(), 0);
        QCOMPARE(m_storage->counts().writes, 0);
    }

    void storedTextThatIsNotAJsonObjectFailsRestore_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << QStringLiteral("{oops");
        QTest::newRow("empty text") << QString();
        QTest::newRow("array") << QStringLiteral(R"([{"name":"x"}])");
        QTest::newRow("string") << QStringLiteral(R"("text")");
        QTest::newRow("number") << QStringLiteral("42");
        QTest::newRow("null") << QStringLiteral("null");
    }
    void storedTextThatIsNotAJsonObjectFailsRestore() {
        QFETCH(QString, stored);
        m_storage->set(kKey, stored);
        m_storage->set(QStringLiteral("OtherCubit"), QStringLiteral(R"({"name":"other"})"));
        DraftCubit cubit(*m_storage, *m_talker);
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, waitForTask(cubit.restoreState()));
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, waitForTask(cubit.recoverState()));
        QCOMPARE(cubit.state().name, QStringLiteral("initial"));

        // Another holder's restore is not affected.
        class OtherCubit : public PersistedCubit<DraftState> {
        public:
            OtherCubit(IAppSecureStorage& s, TalkerService& t) : PersistedCubit(DraftState{}, s, t, QStringLiteral("OtherCubit")) {}
        } other(*m_storage, *m_talker);
        waitForTask(other.recoverState());
        QCOMPARE(other.state().name, QStringLiteral("other"));
    }

    void storedObjectOfTheWrongShapeFailsRecover() {
        m_storage->set(kKey, QStringLiteral(R"({"name":"x","count":"many"})"));
        DraftCubit cubit(*m_storage, *m_talker);
        try {
            waitForTask(cubit.recoverState());
            QFAIL("recoverState must fail");
        } catch (const JsonDecodeError& e) {
            QCOMPARE(QString::fromStdString(e.path()), QStringLiteral("count"));
        }
        QCOMPARE(cubit.state().name, QStringLiteral("initial"));
    }

    void failedReadFailsRestore() {
        m_storage->setFailReads(true);
        DraftCubit cubit(*m_storage, *m_talker);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, waitForTask(cubit.recoverState()));
    }

    void saveFailureIsLoggedAndIgnored_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("write throws at once") << false;
        QTest::newRow("write fails later") << true;
    }
    void saveFailureIsLoggedAndIgnored() {
        QFETCH(bool, held);
        m_storage->setHoldWrites(held);
        m_storage->setFailWrites(true);
        DraftCubit cubit(*m_storage, *m_talker);
        cubit.set(QStringLiteral("x"), 1);
        QCOMPARE(cubit.state().name, QStringLiteral("x"));
        auto saved = cubit.saveState(json::object{{"name", "y"}});
        QTRY_VERIFY((m_storage->completeAll(), saved.isReady()));
        waitForTask(std::move(saved)); // completes normally
        QCOMPARE(errorMessages(*m_talker), (QStringList{kSaveError, kSaveError}));
        QCOMPARE(m_talker->history().first().error, QStringLiteral("write failed"));
        QVERIFY(m_talker->history().first().stack.isEmpty());

        // Later saves still go through.
        m_storage->setFailWrites(false);
        cubit.set(QStringLiteral("z"), 2);
        auto flushed = cubit.flushSaves();
        QTRY_VERIFY((m_storage->completeAll(), flushed.isReady()));
        QCOMPARE(fromJsonText<DraftState>(*m_storage->value(kKey)).name, QStringLiteral("z"));
    }

    // A state that cannot be encoded is published all the same; the failed save is logged against
    // the holder and the next state is stored as usual.
    void stateThatCannotBeConvertedIsPublishedUnsaved() {
        DraftCubit cubit(*m_storage, *m_talker);
        cubit.setPoisoned(QStringLiteral("p"));
        QCOMPARE(cubit.state().name, QStringLiteral("p"));
        waitForTask(cubit.flushSaves());
        QCOMPARE(m_storage->counts().writes, 0);
        QCOMPARE(errorMessages(*m_talker), QStringList{kSaveError});
        QCOMPARE(m_talker->history().last().error, QStringLiteral("cannot convert"));
        cubit.set(QStringLiteral("q"), 1); // still poisoned: fails again
        cubit.setPoisonFree();
        waitForTask(cubit.flushSaves());
        QCOMPARE(fromJsonText<DraftState>(*m_storage->value(kKey)).name, QStringLiteral("q"));
    }

    void closedHolderStoresNothing() {
        DraftCubit cubit(*m_storage, *m_talker);
        cubit.close();
        cubit.set(QStringLiteral("late"), 9);
        QCOMPARE(m_storage->counts().writes, 0);
    }

    // Against the encrypted file: an emit returns before anything is encrypted or committed; the
    // file changes once the writer thread gets to it.
    void emitLeavesTheFileToTheWriterThread() {
        FileStore f;
        const QString file = f.file();
        DraftCubit cubit(f.store, *m_talker);
        cubit.set(QStringLiteral("first"), 1);
        waitForTask(cubit.flushSaves());
        const QByteArray before = fileContent(file);
        QVERIFY(!before.isEmpty());

        BlockedWriter blocked;
        cubit.set(QStringLiteral("second"), 2);
        QCOMPARE(cubit.state().name, QStringLiteral("second"));
        QTest::qWait(50);
        QCOMPARE(fileContent(file), before); // nothing written while the writer is busy
        blocked.release();
        waitForTask(cubit.flushSaves());
        QVERIFY(fileContent(file) != before);
        QCOMPARE(f.reread(kKey).name, QStringLiteral("second"));
    }

    // A burst of emits of several holders is written as a few commits of the newest states.
    void burstOfStatesIsCoalesced() {
        FileStore f;
        DraftCubit first(f.store, *m_talker);
        class OtherCubit : public PersistedCubit<DraftState> {
        public:
            OtherCubit(IAppSecureStorage& s, TalkerService& t) : PersistedCubit(DraftState{}, s, t, QStringLiteral("OtherCubit")) {}
            void set(int count) {
                DraftState s = state();
                s.count = count;
                emitState(s);
            }
        } second(f.store, *m_talker);
        {
            BlockedWriter blocked;
            for (int i = 1; i <= 50; ++i) {
                first.set(QStringLiteral("n%1").arg(i), i);
                second.set(i);
            }
        }
        waitForTask(first.flushSaves());
        waitForTask(second.flushSaves());
        QVERIFY2(AuroraStorage::api().commitCount() <= 4, qPrintable(QString::number(AuroraStorage::api().commitCount())));
        QCOMPARE(f.reread(kKey).count, 50);
        QCOMPARE(f.reread(QStringLiteral("OtherCubit")).count, 50);
    }

    // As the app quits, the states not yet written reach the file.
    void flushAllWritesPendingStatesAtQuit() {
        FileStore f;
        {
            DraftCubit cubit(f.store, *m_talker);
            BlockedWriter blocked;
            cubit.set(QStringLiteral("last words"), 7);
            QTimer::singleShot(100, [&blocked] { blocked.release(); });
            QVERIFY(PersistedStateStore::flushAll(std::chrono::seconds(5)));
        }
        QCOMPARE(f.reread(kKey).name, QStringLiteral("last words"));
    }

    void keyIsTheGivenClassName() {
        DraftCubit cubit(*m_storage, *m_talker);
        QCOMPARE(cubit.storageKey(), kKey);
    }
};

QTEST_GUILESS_MAIN(TestPersistedCubit)
#include "tst_persisted_cubit.moc"
