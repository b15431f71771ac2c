#include "app/domain/persisted_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"

#include <QSignalSpy>
#include <QtTest>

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
};

// A holder that lets a failing conversion propagate instead of publishing unsaved.
class StrictDraftCubit : public DraftCubit {
public:
    using DraftCubit::DraftCubit;
protected:
    bool guardsStateConversion() const override { return false; }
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
        QCOMPARE(m_storage->counts().writes, 2); // the restored state is stored again
    }

    void initialStateIsNotSaved() {
        DraftCubit cubit(*m_storage, *m_talker);
        waitForTask(cubit.flushSaves());
        QCOMPARE(m_storage->counts().writes, 0);
        QVERIFY(!m_storage->contains(kKey));
    }

    // The store may finish writes in any order; the state emitted last must be the one stored.
    void lastOfThreeQuickStatesIsStored() {
        m_storage->setHoldWrites(true);
        DraftCubit cubit(*m_storage, *m_talker);
        cubit.set(QStringLiteral("a"), 1);
        cubit.set(QStringLiteral("b"), 2);
        cubit.set(QStringLiteral("c"), 3);
        QCOMPARE(cubit.state().count, 3); // published at once, before any write finished
        auto flushed = cubit.flushSaves();
        m_storage->completeAllInReverse();
        QVERIFY(flushed.isReady());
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
        delete cubit;
        m_storage->completeAll();
        QCOMPARE(fromJsonText<DraftState>(*m_storage->value(kKey)).name, QStringLiteral("b"));
    }

    void saveStateCompletesAfterItsWrite() {
        m_storage->setHoldWrites(true);
        DraftCubit cubit(*m_storage, *m_talker);
        auto saved = cubit.saveState(json::object{{"name", "x"}});
        QVERIFY(!saved.isReady());
        m_storage->completeWrite();
        QVERIFY(saved.isReady());
        QCOMPARE(m_storage->value(kKey), QStringLiteral(R"({"name":"x"})"));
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
        m_storage->completeAll();
        QVERIFY(saved.isReady());
        waitForTask(std::move(saved)); // completes normally
        QCOMPARE(errorMessages(*m_talker), (QStringList{kSaveError, kSaveError}));
        QCOMPARE(m_talker->history().first().error, QStringLiteral("write failed"));
        QVERIFY(m_talker->history().first().stack.isEmpty());

        // Later saves still go through.
        m_storage->setFailWrites(false);
        cubit.set(QStringLiteral("z"), 2);
        m_storage->completeAll();
        QCOMPARE(fromJsonText<DraftState>(*m_storage->value(kKey)).name, QStringLiteral("z"));
    }

    void stateThatCannotBeConvertedIsPublishedUnsaved() {
        DraftCubit cubit(*m_storage, *m_talker);
        cubit.setPoisoned(QStringLiteral("p"));
        QCOMPARE(cubit.state().name, QStringLiteral("p"));
        QCOMPARE(m_storage->counts().writes, 0);
    }

    void unguardedConversionFailurePropagates() {
        StrictDraftCubit cubit(*m_storage, *m_talker);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, cubit.setPoisoned(QStringLiteral("p")));
        QCOMPARE(cubit.state().name, QStringLiteral("initial"));
        QCOMPARE(m_storage->counts().writes, 0);
    }

    void closedHolderStoresNothing() {
        DraftCubit cubit(*m_storage, *m_talker);
        cubit.close();
        cubit.set(QStringLiteral("late"), 9);
        QCOMPARE(m_storage->counts().writes, 0);
    }

    void keyIsTheGivenClassName() {
        DraftCubit cubit(*m_storage, *m_talker);
        QCOMPARE(cubit.storageKey(), kKey);
    }
};

QTEST_GUILESS_MAIN(TestPersistedCubit)
#include "tst_persisted_cubit.moc"
