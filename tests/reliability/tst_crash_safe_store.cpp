// Stored state survives a process killed at any moment and a store directory that refuses
// writes. Everything goes through the storage interface (the live encrypted store behind
// IAppSecureStorage and the persisted holders' writer), so it holds whatever writer sits below.

#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/data/storage/aurora_storage.h"
#include "foundation/domain/persisted_cubit.h"
#include "foundation/environment/app_config.h"
#include "libs/talker_service/talker_service.h"
#include "tests/osago/osago_samples.h"
#include "tests/support/wait_for_task.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <map>

namespace {
const QStringList kKeys = {QStringLiteral("OSAGODraftCubit"), QStringLiteral("StoreGlobalCubit"),
                           QStringLiteral("DataGlobalCubit"), QStringLiteral("AuthGlobalCubit")};

// A persisted draft numbered n: a whole draft, so a torn write cannot pass for a complete one.
json::object draftState(qint64 n) {
    OSAGODraftEntity d = osago_samples::fullDraft(QStringLiteral("draft-%1").arg(n));
    json::object o;
    o["n"] = n;
    o["draft"] = toJson(d);
    return o;
}

std::unique_ptr<AppSecureStorage> openStore(const QString& dir) {
    static const auto config = AppConfig::prod();
    return std::make_unique<AppSecureStorage>(*config, dir);
}

// The child: writes numbered drafts under every key in turn, forever, printing each number once
// its write completed.
int runWriter(const QString& dir, qint64 start) {
    auto store = openStore(dir);
    TalkerService talker;
    talker.setEchoToStderr(false);
    std::vector<std::unique_ptr<PersistedStateStore>> writers;
    for (const auto& k : kKeys) writers.push_back(std::make_unique<PersistedStateStore>(*store, talker, k));
    QTextStream out(stdout);
    for (qint64 n = start;; ++n) {
        auto& w = *writers[size_t(n % kKeys.size())];
        waitForTask(w.save(draftState(n)));
        out << n << Qt::endl;
    }
}

struct Restored {
    std::map<QString, qint64> numbers; // key -> n
    QString failure;
};

Restored restore(const QString& dir) {
    Restored r;
    auto store = openStore(dir);
    TalkerService talker;
    talker.setEchoToStderr(false);
    for (const auto& key : kKeys) {
        PersistedStateStore reader(*store, talker, key);
        try {
            const auto map = waitForTask(reader.restore());
            if (!map) continue;
            const qint64 n = map->at("n").as_int64();
            if (fromJson<OSAGODraftEntity>(map->at("draft")) != fromJson<OSAGODraftEntity>(draftState(n).at("draft")))
                r.failure = key + QStringLiteral(": the draft is not the one written with its number");
            r.numbers[key] = n;
        } catch (const std::exception& e) {
            r.failure = key + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    }
    return r;
}

// Makes a directory refuse new files: immutable for root (permissions do not stop root), else
// read-only. False where neither is possible here.
bool setDirectoryWritable(const QString& dir, bool writable) {
    if (geteuid() != 0)
        return QFile::setPermissions(dir, writable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                   : QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = writable ? (flags & ~FS_IMMUTABLE_FL) : (flags | FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// A holder with a plain stored state.
struct Note {
    QString text;
    int version = 0;
    bool operator==(const Note&) const = default;
};
BOOST_DESCRIBE_STRUCT(Note, (), (text, version))

class NoteCubit : public PersistedCubit<Note> {
public:
    NoteCubit(IAppSecureStorage& s, TalkerService& t) : PersistedCubit(Note{}, s, t, QStringLiteral("NoteCubit")) {}
    void set(Note n) { emitState(std::move(n)); }
};

QString storedNote(const QString& dir) {
    QFile f(QDir(dir).filePath(QString::fromLatin1(AuroraStorageApi::kDefaultFileName)));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<no file>");
    const json::object pairs = AuroraStorageApi::decodeFile(f.readAll(), AppConfig::prod()->secureKey());
    const json::value* v = pairs.if_contains("NoteCubit");
    return v ? fromStd(v->as_string()) : QStringLiteral("<no key>");
}
} // namespace

class TestCrashSafeStore : public QObject {
    Q_OBJECT

private slots:
    // SIGKILL at up to 50 random moments of a writing process: each restore finds every key
    // complete, at its last state or a newer one, and no key once stored goes missing. Each round
    // starts a sanitized process and waits on synced writes, which a busy machine slows tenfold:
    // past the first 10 rounds, no new round starts after 90 s, so the test ends within its limit.
    void killedWriterLosesNothing() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::map<QString, qint64> floor; // the newest number each key was restored with so far
        qint64 next = 0;
        int confirmedTotal = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        for (int round = 0; round < 50 && (round < 10 || elapsed.elapsed() < 90000); ++round) {
            QProcess child;
            child.setProgram(QCoreApplication::applicationFilePath());
            child.setArguments({QStringLiteral("--writer"), dir.path(), QString::number(next)});
            child.setProcessChannelMode(QProcess::SeparateChannels);
            child.start();
            QVERIFY(child.waitForStarted(10000));
            // Let it get going, then kill it at a random moment (a few writes in).
            QVERIFY(child.waitForReadyRead(20000));
            QTest::qWait(int(QRandomGenerator::global()->bounded(1, 40)));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            const QList<QByteArray> printed = child.readAllStandardOutput().split('\n');
            qint64 lastConfirmed = -1;
            for (const auto& line : printed)
                if (!line.trimmed().isEmpty()) lastConfirmed = line.trimmed().toLongLong();
            confirmedTotal += lastConfirmed >= next ? int(lastConfirmed - next + 1) : 0;

            const Restored r = restore(dir.path());
            QVERIFY2(r.failure.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(r.failure)));
            for (const auto& [key, n] : floor) {
                QVERIFY2(r.numbers.count(key), qPrintable(QStringLiteral("round %1: %2 was lost").arg(round).arg(key)));
                QVERIFY2(r.numbers.at(key) >= n, qPrintable(QStringLiteral("round %1: %2 went back").arg(round).arg(key)));
            }
            for (const auto& [key, n] : r.numbers) {
                QVERIFY2(n < next + 1000000, "a number that was never written");
                floor[key] = n;
            }
            next = std::max(next, lastConfirmed + 1) + 1;
        }
        QVERIFY2(confirmedTotal > 0, "the writer never completed a write");
    }

    // A store directory that stops taking files (read-only, or a write past the size the disk
    // allows): the write fails with a logged error, the old file stays, the holder keeps its
    // state, and the next write that succeeds stores the newest state.
    void refusedWritesKeepOldFile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only directory") << QStringLiteral("readonly");
        QTest::newRow("disk full") << QStringLiteral("full");
    }
    void refusedWritesKeepOldFile() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        auto store = openStore(dir.path());
        TalkerService talker;
        talker.setEchoToStderr(false);
        NoteCubit holder(*store, talker);
        holder.set({QStringLiteral("first"), 1});
        waitForTask(holder.flushSaves());
        const QString first = storedNote(dir.path());
        QVERIFY(first.contains(QStringLiteral("first")));

        struct rlimit saved {};
        if (how == QLatin1String("readonly")) {
            if (!setDirectoryWritable(dir.path(), false)) QSKIP("this file system cannot make the directory refuse writes");
        } else {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &saved);
            struct rlimit tiny = saved;
            tiny.rlim_cur = 64; // smaller than any stored file
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        }
        const int errorsBefore = int(std::count_if(talker.history().begin(), talker.history().end(),
                                                   [](const TalkerEntry& e) { return e.level == TalkerEntry::Level::error; }));
        holder.set({QStringLiteral("second"), 2});
        waitForTask(holder.flushSaves());
        if (how == QLatin1String("readonly")) setDirectoryWritable(dir.path(), true);
        else setrlimit(RLIMIT_FSIZE, &saved);

        QStringList errors;
        for (const auto& e : talker.history())
            if (e.level == TalkerEntry::Level::error) errors << e.message;
        QCOMPARE(errors.size(), errorsBefore + 1);
        QVERIFY2(errors.last().contains(QStringLiteral("NoteCubit")), qPrintable(errors.last()));
        QCOMPARE(storedNote(dir.path()), first);
        QCOMPARE(holder.state().text, QStringLiteral("second"));

        holder.set({QStringLiteral("third"), 3});
        waitForTask(holder.flushSaves());
        QVERIFY2(storedNote(dir.path()).contains(QStringLiteral("third")), qPrintable(storedNote(dir.path())));
        // A new start reads the newest state.
        AuroraStorage::clearSecret();
        auto reopened = openStore(dir.path());
        NoteCubit restarted(*reopened, talker);
        waitForTask(restarted.recoverState());
        QCOMPARE(restarted.state().text, QStringLiteral("third"));
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--writer") return runWriter(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    TestCrashSafeStore t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_crash_safe_store.moc"
