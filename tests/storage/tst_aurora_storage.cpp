/*
 * Tests the encrypted key-value file store through its static AuroraStorage front, its
 * AuroraStorageApi object and the AppSecureStorage wrapper, using the openssl tool as an outside
 * reference for the file format. Each test gets a fresh temporary directory whose store folder
 * does not exist yet, and the static secret is cleared before and after each test. setSecret must
 * come before any operation; calling it again makes a new store object that reads the file anew,
 * which the tests use as a restart. Coroutine operations are driven to completion with wait, and
 * damaged files are checked to be moved aside, never overwritten.
 */
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/data/storage/aurora_storage.h"
#include "foundation/data/storage/aurora_storage_cipher.h"
#include "foundation/data/storage/storage_writer.h"
#include "foundation/environment/app_config.h"
#include "tests/support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>
#include <qcoro/qcorotask.h>

#include <functional>

namespace {
// Only needs to be the same for writing and reading back, and to differ from the other secrets
// used below.
const QString kSecret = QStringLiteral("mrlv7Qx2k");

// Runs the openssl command-line tool; the answers below never go through our cipher code.
QByteArray openssl(const QStringList& args, const QByteArray& input) {
    // Feeds input on stdin and closes it so the tool sees end of input, then returns stdout. A
    // missing tool or a nonzero exit stops the whole run through qFatal rather than failing one
    // test.
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForStarted()) qFatal("openssl is not installed");
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished();
    if (p.exitCode() != 0) qFatal("openssl failed: %s", p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

// Lower-hex SHA-256 of the secret, from openssl.
QByteArray sha256Hex(const QString& secret) {
    // With -r, openssl prints the digest, a space and the input name, so the first 64 characters
    // are exactly the lowercase hex of the 32-byte digest.
    return openssl({QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-r")}, secret.toUtf8()).left(64);
}

QByteArray padPkcs7(QByteArray data) {
    // Always adds 1 to 16 bytes, each equal to the pad length. A 20-byte input gets 12 bytes of
    // value 12, and a 32-byte input gets a whole extra block of sixteen 16s.
    const int pad = 16 - int(data.size() % 16);
    return data + QByteArray(pad, char(pad));
}

QByteArray opensslCtr(const QByteArray& data, const QString& secret, bool decrypt) {
    // Key and IV are taken from the hex text of the digest, not the raw digest. The key is the
    // first 32 hex characters as ASCII bytes, and the IV is the first 16. toHex turns them into
    // the 64 and 32 hex digits that -K and -iv expect.
    const QByteArray h = sha256Hex(secret);
    QStringList args{QStringLiteral("enc"), QStringLiteral("-aes-256-ctr"), QStringLiteral("-K"),
                     QString::fromLatin1(h.left(32).toHex()), QStringLiteral("-iv"),
                     QString::fromLatin1(h.left(16).toHex()), QStringLiteral("-nopad")};
    // In CTR mode the -d run applies the same keystream, so it inverts the encryption.
    if (decrypt) args << QStringLiteral("-d");
    return openssl(args, data);
}

QByteArray fileContent(const QString& path) {
    QFile f(path);
    // An unreadable or missing file yields an empty array, which compares equal to an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    // Truncate so shorter content fully replaces whatever was there.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Blocks until the task finishes and returns its value. Exceptions from the task come out here,
// which the QVERIFY_THROWS_EXCEPTION checks below rely on.
template <class T>
T wait(QCoro::Task<T> task) { return waitForTask(std::move(task)); }

// Only the owner may read or write it.
bool ownerOnly(const QString& path) {
    const auto p = QFileInfo(path).permissions();
    // Execute bits are not examined, so a directory passes as long as the owner can read and write
    // it. Any group or other read or write bit fails the check.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    return (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner) && !(p & others);
}
} // namespace

// Each test writes under a fresh temporary directory, and the static secret is cleared around
// every test.
class TestAuroraStorage : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Two levels below the temporary directory and not created by init, so tests see the store
    // create it. Tests that place a file first call mkpath.
    QString m_dir;
    QString filePath() const { return QDir(m_dir).filePath(QString::fromLatin1(AuroraStorageApi::kDefaultFileName)); }

private slots:
    void init() {
        // A new temporary directory per test, so files from an earlier test are gone.
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = m_tmp->filePath(QStringLiteral("data/marlevo")); // not there yet
        // Without a secret, any store operation must fail until the test sets one.
        AuroraStorage::clearSecret();
    }
    void cleanup() { AuroraStorage::clearSecret(); }

    void operationsBeforeSetSecretFail_data() {
        QTest::addColumn<int>("op");
        QTest::newRow("read") << 0;
        QTest::newRow("write") << 1;
        QTest::newRow("containsKey") << 2;
        QTest::newRow("deleteAll") << 3;
    }
    void operationsBeforeSetSecretFail() {
        QFETCH(int, op);
        QString text;
        // If no exception is thrown, text stays empty and the QCOMPARE below fails.
        try {
            switch (op) {
            case 0: wait(AuroraStorage::read(QStringLiteral("k"))); break;
            case 1: wait(AuroraStorage::write(QStringLiteral("k"), QStringLiteral("v"))); break;
            case 2: wait(AuroraStorage::containsKey(QStringLiteral("k"))); break;
            default: wait(AuroraStorage::deleteAll()); break;
            }
        } catch (const NullSecretException& e) {
            text = e.toString();
            // what() must carry the same text as toString.
            QCOMPARE(QString::fromUtf8(e.what()), text);
        }
        QCOMPARE(text, QStringLiteral("NullSecretException: Oops! Before use, you need to specify the encryption key"));
        // A rejected operation must not create the file.
        QVERIFY(!QFileInfo::exists(filePath()));
    }

    void firstUseCreatesAnEmptyPrivateFile() {
        AuroraStorage::setSecret(kSecret, m_dir);
        // A missing file makes a read return nothing instead of failing. The file is created
        // empty, and nothing is written for an empty map.
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("token"))), std::nullopt);
        QCOMPARE(wait(AuroraStorage::containsKey(QStringLiteral("token"))), false);
        QFileInfo info(filePath());
        QVERIFY(info.exists());
        // Hidden (leading dot) JSON file name.
        QVERIFY(info.fileName().startsWith('.') && info.fileName().endsWith(QStringLiteral(".json")));
        QCOMPARE(info.size(), 0);
        QVERIFY(ownerOnly(filePath()));
        QVERIFY(ownerOnly(m_dir));
    }

    // The file is the Base64 of AES-256-CTR over the PKCS7-padded JSON text of all pairs, with
    // key and IV taken from the secret's SHA-256 hex; openssl must agree byte for byte.
    void fileMatchesOpensslKnownAnswer() {
        AuroraStorage::setSecret(kSecret, m_dir);
        // Seventy x characters and a Cyrillic name push the plain text past 64 bytes, with
        // multibyte UTF-8 in it.
        const QString longValue = QStringLiteral("{\"users\":[{\"id\":\"42\",\"firstname\":\"Иван\"}],\"note\":\"%1\"}")
                                      .arg(QString(70, QLatin1Char('x')));
        wait(AuroraStorage::write(QStringLiteral("AuthGlobalCubit"), longValue));
        wait(AuroraStorage::write(QStringLiteral("start_app_key"), QStringLiteral("true")));

        // The whole map as compact JSON, with the first value nested as an escaped string.
        const QByteArray expectedPlain =
            "{\"AuthGlobalCubit\":\"{\\\"users\\\":[{\\\"id\\\":\\\"42\\\",\\\"firstname\\\":\\\"Иван\\\"}],"
            "\\\"note\\\":\\\"" + QByteArray(70, 'x') + "\\\"}\",\"start_app_key\":\"true\"}";
        // 64 bytes are four 16-byte blocks, so a longer text checks the counter stepping across
        // blocks.
        QVERIFY(expectedPlain.size() > 64); // several counter blocks
        const QByteArray content = fileContent(filePath());
        QCOMPARE(content, opensslCtr(padPkcs7(expectedPlain), kSecret, false).toBase64());

        // Decrypting with openssl still shows the padding, because -nopad leaves it in place.
        const QByteArray decrypted = opensslCtr(QByteArray::fromBase64(content), kSecret, true);
        QCOMPARE(decrypted, padPkcs7(expectedPlain));
        QVERIFY(ownerOnly(filePath())); // still private after the atomic replace
    }

    void survivesRestartWithTheSameSecret() {
        AuroraStorage::setSecret(kSecret, m_dir);
        wait(AuroraStorage::write(QStringLiteral("isFirstStart"), QStringLiteral("false")));
        wait(AuroraStorage::write(QStringLiteral("name"), QStringLiteral("Марлево")));

        AuroraStorage::setSecret(kSecret, m_dir); // a new store object reading the same file
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("name"))), QStringLiteral("Марлево"));
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("isFirstStart"))), QStringLiteral("false"));
        QVERIFY(wait(AuroraStorage::containsKey(QStringLiteral("name"))));

        // Another secret cannot decode the file: it is moved aside, never silently overwritten.
        AuroraStorage::setSecret(QStringLiteral("otherKey1"), m_dir);
        // The wrong secret reads nothing, and exactly one corrupt copy appears beside the store.
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("name"))), std::nullopt);
        QCOMPARE(QDir(m_dir).entryList({QStringLiteral(".*.corrupt-*")}, QDir::Files | QDir::Hidden).size(), 1);
    }

    void platformStoreTakesItsSecretFromTheConfiguration() {
        AppSettings settings = AppSettings::fromBuild();
        settings.secureKey = QStringLiteral("cfgSecr3t");
        auto config = AppConfig::dev(settings);
        // The wrapper takes its secret from the configuration's secureKey and uses m_dir as its
        // folder.
        AppSecureStorage store(*config, m_dir);
        wait(store.write(QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(wait(store.read(QStringLiteral("k"))), QStringLiteral("v"));
        QVERIFY(wait(store.containsKey(QStringLiteral("k"))));

        // A separate object with the same secret reads the value synchronously from the file.
        AuroraStorageApi sameSecret(QStringLiteral("cfgSecr3t"), m_dir);
        QCOMPARE(sameSecret.read(QStringLiteral("k")), QStringLiteral("v"));
        // The file matches openssl under the configured secret, so that key, and no other,
        // encrypts it.
        QCOMPARE(fileContent(filePath()), opensslCtr(padPkcs7(R"({"k":"v"})"), QStringLiteral("cfgSecr3t"), false).toBase64());

        wait(store.deleteAll());
        QCOMPARE(wait(store.read(QStringLiteral("k"))), std::nullopt);
    }

    void deleteAllRemovesFileAndMap() {
        AuroraStorage::setSecret(kSecret, m_dir);
        wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("1")));
        // deleteAll removes both the file and the in-memory map.
        wait(AuroraStorage::deleteAll());
        QVERIFY(!QFileInfo::exists(filePath()));
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("a"))), std::nullopt);
        // The following read creates the file again, empty.
        QVERIFY(QFileInfo::exists(filePath())); // recreated, empty, by the read
        QCOMPARE(QFileInfo(filePath()).size(), 0);

        // A new store object reading the empty file finds no keys.
        AuroraStorage::setSecret(kSecret, m_dir);
        QCOMPARE(wait(AuroraStorage::containsKey(QStringLiteral("a"))), false);
    }

    void removeDropsOneKeyAndKeepsTheRest() {
        AuroraStorage::setSecret(kSecret, m_dir);
        wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("1")));
        wait(AuroraStorage::write(QStringLiteral("b"), QStringLiteral("2")));
        wait(AuroraStorage::remove(QStringLiteral("a")));
        // A new store object, so the check reads the file, not the map.
        AuroraStorage::setSecret(kSecret, m_dir); // read back from the file
        QCOMPARE(wait(AuroraStorage::containsKey(QStringLiteral("a"))), false);
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("b"))), std::optional<QString>(QStringLiteral("2")));
    }

    // After the first read the map in memory is the working copy: the file is not read again.
    void memoryMapIsTheWorkingCopy() {
        AuroraStorage::setSecret(kSecret, m_dir);
        wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("1")));
        // Overwrites the file with invalid content after the map has been loaded.
        writeFile(filePath(), "garbage that is not Base64 ###");
        // The value comes from the map in memory; the damaged file is not read.
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("a"))), QStringLiteral("1"));
        // The save writes the whole map from memory over the garbage.
        wait(AuroraStorage::write(QStringLiteral("b"), QStringLiteral("2"))); // saves the whole map again
        AuroraStorage::setSecret(kSecret, m_dir);
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("a"))), QStringLiteral("1"));
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("b"))), QStringLiteral("2"));
    }

    // A file that cannot be decrypted or parsed as a whole is moved aside (owner-only, with a
    // ".corrupt-<time>" name), reported once, and the store starts empty and works again.
    void damagedFileIsMovedAsideAndTheStoreStartsEmpty_data() {
        // Rows: not Base64; Base64 that does not decrypt to JSON; a valid encryption of a JSON
        // array instead of an object; non-JSON text; the first 12 Base64 characters of a valid
        // file; and a file encrypted with another secret.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not Base64") << QByteArray("@@@ not base64 @@@");
        QTest::newRow("Base64 of random bytes") << QByteArray("3q2+7wABAgMEBQYHCAkKCw==");
        QTest::newRow("JSON array") << AuroraStorageCipher::encrypt(R"(["k","v"])", kSecret);
        QTest::newRow("not JSON") << AuroraStorageCipher::encrypt("k=v", kSecret);
        QTest::newRow("cut short") << AuroraStorageCipher::encrypt(R"({"k":"v","l":"w"})", kSecret).left(12);
        QTest::newRow("other secret") << AuroraStorageCipher::encrypt(R"({"k":"v"})", QStringLiteral("another12"));
    }
    void damagedFileIsMovedAsideAndTheStoreStartsEmpty() {
        QFETCH(QByteArray, content);
        // The store folder is created here because init does not create it.
        QVERIFY(QDir().mkpath(m_dir));
        writeFile(filePath(), content);
        AuroraStorage::setSecret(kSecret, m_dir);
        QStringList problems;
        // Collects the first argument of each report; the second is ignored.
        AuroraStorage::api().setProblemHandler([&](const QString& message, const QString&) { problems << message; });

        // The first read loads the file, finds it damaged and returns nothing.
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("k"))), std::nullopt);
        const QStringList aside = QDir(m_dir).entryList({QStringLiteral(".*.corrupt-*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(aside.size(), 1);
        // The kept copy is named after the store file with .corrupt- and a suffix.
        QVERIFY(aside.first().startsWith(QString::fromLatin1(AuroraStorageApi::kDefaultFileName) + ".corrupt-"));
        const QString kept = QDir(m_dir).filePath(aside.first());
        // The moved bytes are unchanged.
        QCOMPARE(fileContent(kept), content);
        QVERIFY(ownerOnly(kept));
        QCOMPARE(problems.size(), 1);
        // The single report names the moved file.
        QVERIFY(problems.first().contains(aside.first()));

        // Reads, writes and removals work again, and survive a restart.
        wait(AuroraStorage::write(QStringLiteral("k"), QStringLiteral("new")));
        // Removing a key that is not there works after the recovery.
        wait(AuroraStorage::remove(QStringLiteral("gone")));
        AuroraStorage::setSecret(kSecret, m_dir);
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("k"))), QStringLiteral("new"));
        QCOMPARE(problems.size(), 1);
    }

    // One value that is not a text fails the read of that key only; the file stays.
    void valueThatIsNotATextFailsItsOwnRead() {
        QVERIFY(QDir().mkpath(m_dir));
        // k holds a number, not a string.
        writeFile(filePath(), AuroraStorageCipher::encrypt(R"({"k":5,"other":"v"})", kSecret));
        AuroraStorage::setSecret(kSecret, m_dir);
        // Only the read of k throws; the other key still reads.
        QVERIFY_THROWS_EXCEPTION(std::exception, wait(AuroraStorage::read(QStringLiteral("k"))));
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("other"))), QStringLiteral("v"));
        // The bad key can still be removed, after which it reads as absent.
        wait(AuroraStorage::remove(QStringLiteral("k")));
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("k"))), std::nullopt);
    }

    // Writes queued before the writer gets to them are committed together, newest value per key.
    void queuedWritesAreCommittedTogether() {
        AuroraStorage::setSecret(kSecret, m_dir);
        // The store object behind the static front, whose enqueue returns a future per change.
        auto api = AuroraStorage::shared();
        auto gate = std::make_shared<QSemaphore>();
        // The semaphore has no permits, so this job blocks the writer until release. The changes
        // queued meanwhile wait together. The shared_ptr keeps the semaphore alive inside the job.
        StorageWriter::run([gate] { gate->acquire(); });
        QList<QFuture<void>> commits;
        // Twenty values for k; the last one is 19.
        for (int i = 0; i < 20; ++i) commits << api->enqueue(QStringLiteral("k"), QString::number(i));
        commits << api->enqueue(QStringLiteral("other"), QStringLiteral("x"));
        // nullopt is a removal, so other ends up absent after being set.
        commits << api->enqueue(QStringLiteral("other"), std::nullopt);
        gate->release();
        for (auto& c : commits) c.waitForFinished();
        // All 22 changes reach the file in a single commit.
        QCOMPARE(api->commitCount(), 1);
        // A fresh object reads the committed file.
        AuroraStorageApi reread(kSecret, m_dir);
        QCOMPARE(reread.read(QStringLiteral("k")), QStringLiteral("19"));
        QCOMPARE(reread.containsKey(QStringLiteral("other")), false);
    }

    // Start-up writes values the file already holds: they cost no commit (a disk sync each).
    void writesOfHeldValuesCommitNothing() {
        AuroraStorage::setSecret(kSecret, m_dir);
        auto api = AuroraStorage::shared();
        wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("1")));
        // The first write commits once.
        QCOMPARE(api->commitCount(), 1);
        const QByteArray before = fileContent(filePath());
        // Writing the value already held and removing an absent key add no commit and leave the
        // file bytes unchanged.
        wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("1")));
        wait(AuroraStorage::remove(QStringLiteral("absent")));
        QCOMPARE(api->commitCount(), 1);
        QCOMPARE(fileContent(filePath()), before);
        // An empty string is a new value, different from 1, so it commits. It is read back as an
        // empty text, not as absent.
        wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("")));
        QCOMPARE(api->commitCount(), 2);
        AuroraStorageApi reread(kSecret, m_dir);
        QCOMPARE(reread.read(QStringLiteral("a")), QStringLiteral(""));
    }

    // A value whose save failed is written again by the next write, even of the same value.
    void sameValueAfterAFailedSaveIsWritten() {
        AuroraStorage::setSecret(kSecret, m_dir);
        wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("1")));
        QVERIFY(QFile::remove(filePath()));
        // A directory in the file's place makes the save fail.
        QVERIFY(QDir().mkdir(filePath()));
        QVERIFY_THROWS_EXCEPTION(std::exception, wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("2"))));
        // Frees the path, so the next save can succeed.
        QVERIFY(QDir().rmdir(filePath()));
        // 2 is already in memory from the failed write, yet it is committed again; the reread from
        // disk shows it.
        wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("2")));
        AuroraStorageApi reread(kSecret, m_dir);
        QCOMPARE(reread.read(QStringLiteral("a")), QStringLiteral("2"));
    }

    void failedFileWriteFailsWriteButKeepsTheValue() {
        AuroraStorage::setSecret(kSecret, m_dir);
        wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("1")));
        QVERIFY(QFile::remove(filePath()));
        // The directory stays in the file's place, so the save fails.
        QVERIFY(QDir().mkdir(filePath())); // the file's place is taken: nothing can be written there
        QVERIFY_THROWS_EXCEPTION(std::exception, wait(AuroraStorage::write(QStringLiteral("a"), QStringLiteral("2"))));
        // The failed save keeps the new value in memory.
        QCOMPARE(wait(AuroraStorage::read(QStringLiteral("a"))), QStringLiteral("2"));
        QVERIFY(QFileInfo(filePath()).isDir());
        // The listing includes hidden files, so no temporary file is left behind by the failed
        // replace.
        const QStringList leftovers = QDir(m_dir).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(',')));
    }

    void cipherRejectsBadPadding_data() {
        QTest::addColumn<QByteArray>("plain");
        // Rows: empty input; 15 bytes, not a whole block; last byte 0; last byte 17, longer than a
        // block; and last byte 2 with the byte before it 1.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a block") << QByteArray(15, '\x01');
        QTest::newRow("zero pad") << QByteArray(16, '\0');
        QTest::newRow("pad too long") << QByteArray(16, '\x11');
        QTest::newRow("mixed pad") << (QByteArray(14, 'a') + "\x01\x02");
    }
    void cipherRejectsBadPadding() {
        QFETCH(QByteArray, plain);
        // Each malformed padding raises SecureStorageDecodeError instead of returning data.
        QVERIFY_THROWS_EXCEPTION(SecureStorageDecodeError, AuroraStorageCipher::pkcs7Unpad(plain));
    }
};

// Runs with a QCoreApplication; the tests need no GUI.
QTEST_GUILESS_MAIN(TestAuroraStorage)
#include "tst_aurora_storage.moc"
