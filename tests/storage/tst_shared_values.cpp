/*
 * Tests the JSON form and value behaviour of the shared domain types UserEntity, GenderType and
 * ImageModel. Most slots are data-driven: a `_data` slot declares columns and rows, and the
 * matching slot reads each row with QFETCH or checks a result against a column with QTEST.
 * `sampleUser` builds one entity with every field filled, which the round-trip, text-form and
 * equality tests share. Decoding failures are expected as `JsonDecodeError` thrown from
 * `fromJsonText`.
 */
#include "foundation/domain/gender_type.h"
#include "foundation/domain/image_model.h"
#include "foundation/domain/user_entity.h"

#include <QSet>
#include <QtTest>

namespace {
// Every field gets its own non-empty value, so a round trip that drops or swaps a field shows up
// as inequality, and the token text can be searched for in the text form.
UserEntity sampleUser() {
    UserEntity u;
    u.id = QStringLiteral("17");
    u.firstname = QStringLiteral("Иван");
    u.lastname = QStringLiteral("Петров");
    u.patronymic = QStringLiteral("Сергеевич");
    u.passport = QStringLiteral("4500 123456");
    u.policyNumber = QStringLiteral("XXX0123456789");
    u.phoneNumber = QStringLiteral("79001234567");
    u.birthdate = QStringLiteral("1990-05-01");
    u.email = QStringLiteral("ivan@example.com");
    u.birthPlace = QStringLiteral("Москва");
    u.registrationAddress = QStringLiteral("Москва, ул. Ленина, 1");
    u.livingAddress = QStringLiteral("Москва, ул. Мира, 2");
    u.policy = QStringLiteral("ОСАГО");
    u.createdAt = QStringLiteral("2024-01-01T10:00:00Z");
    u.updatedAt = QStringLiteral("2024-02-01T10:00:00Z");
    u.apiToken = QStringLiteral("secret-token");
    return u;
}

// The JSON of a default UserEntity, with every field an empty string. It is compared as exact
// text, so both the key order and the absence of whitespace are part of what is checked.
const char* const kEmptyUserJson =
    R"({"id":"","firstname":"","lastname":"","patronymic":"","passport":"","policyNumber":"","phoneNumber":"",)"
    R"("birthdate":"","email":"","birthPlace":"","registrationAddress":"","livingAddress":"","policy":"",)"
    R"("createdAt":"","updatedAt":"","apiToken":""})";
} // namespace

class TestSharedValues : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the input text, whether decoding must throw, and the expected id, email and
    // token. A null decodes as an empty string and unknown keys are skipped, while a number, bool
    // or object where text is expected fails, as does a top-level array.
    void userFromJson_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("token");
        QTest::newRow("empty object") << "{}" << false << "" << "" << "";
        QTest::newRow("texts") << R"({"id":"5","email":"a@b.ru","apiToken":"t"})" << false << "5" << "a@b.ru" << "t";
        QTest::newRow("null is empty") << R"({"id":null,"email":"e"})" << false << "" << "e" << "";
        QTest::newRow("unknown keys ignored") << R"({"id":"1","role":7})" << false << "1" << "" << "";
        QTest::newRow("id as number") << R"({"id":5})" << true << "" << "" << "";
        QTest::newRow("token as bool") << R"({"apiToken":true})" << true << "" << "" << "";
        QTest::newRow("name as object") << R"({"firstname":{}})" << true << "" << "" << "";
        QTest::newRow("not an object") << R"(["1"])" << true << "" << "" << "";
    }
    void userFromJson() {
        QFETCH(QString, json);
        QFETCH(bool, fails);
        // Failing rows return here, so their expected columns are never read.
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(JsonDecodeError, fromJsonText<UserEntity>(json));
            return;
        }
        const auto u = fromJsonText<UserEntity>(json);
        QTEST(u.id, "id");
        QTEST(u.email, "email");
        QTEST(u.apiToken, "token");
        // Fields that no row sets must come out empty, so a missing key defaults rather than
        // failing.
        QVERIFY(u.firstname.isEmpty() && u.patronymic.isEmpty() && u.updatedAt.isEmpty());
    }

    void userToJsonKeepsTheKeyOrder() {
        QCOMPARE(toJsonText(UserEntity{}), QString::fromLatin1(kEmptyUserJson));
        // Decoding the all-empty text must give back a default entity, so the two directions agree
        // on the empty case too.
        QCOMPARE(fromJsonText<UserEntity>(QString::fromLatin1(kEmptyUserJson)), UserEntity{});
        const UserEntity u = sampleUser();
        QCOMPARE(fromJsonText<UserEntity>(toJsonText(u)), u);
    }

    // The rows pin down how `getFullName` joins the parts in the order first, last, patronymic. A
    // missing first name or patronymic leaves no stray blank at the ends, but a missing last name
    // in the middle leaves two blanks: "A" + "" + "C" gives "A  C".
    void userFullName_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all three") << "A" << "B" << "C" << "A B C";
        QTest::newRow("no patronymic") << "A" << "B" << "" << "A B";
        QTest::newRow("no first name") << "" << "B" << "C" << "B C";
        QTest::newRow("no last name keeps two blanks") << "A" << "" << "C" << "A  C";
        QTest::newRow("nothing") << "" << "" << "" << "";
    }
    void userFullName() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, middle);
        UserEntity u;
        u.firstname = first;
        u.lastname = last;
        u.patronymic = middle;
        QTEST(u.getFullName(), "expected");
    }

    // The text form names the type and lists the fields as "name: value". It must contain neither
    // the token value nor the word apiToken.
    void userTextFormLeavesTheTokenOut() {
        const QString text = toText(sampleUser());
        QVERIFY(text.startsWith(QStringLiteral("UserEntity(id: 17, firstname: Иван, lastname: Петров, ")));
        QVERIFY(text.endsWith(QStringLiteral(", createdAt: 2024-01-01T10:00:00Z, updatedAt: 2024-02-01T10:00:00Z)")));
        QVERIFY(!text.contains(QStringLiteral("secret-token")));
        QVERIFY(!text.contains(QStringLiteral("apiToken")));
    }

    // Changing a copy must leave the source unchanged. The set of three entities, two of them
    // equal, must hold 2, which needs equal values to hash alike.
    void userCopyEqualityAndHash() {
        const UserEntity u = sampleUser();
        UserEntity changed = u;
        changed.email = QStringLiteral("new@example.com");
        QVERIFY(changed != u);
        QCOMPARE(u.email, QStringLiteral("ivan@example.com"));
        UserEntity same = u;
        QCOMPARE(same, u);
        QCOMPARE(qHash(same), qHash(u));
        QSet<UserEntity> set{u, same, changed};
        QCOMPARE(set.size(), 2);
    }

    // A value of -1 marks input that must fail to decode. The enum is read by its name only, so an
    // unknown name or the index 2 is rejected.
    void genderType_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("value"); // -1: decoding fails
        QTest::newRow("none") << R"("none")" << int(GenderType::none);
        QTest::newRow("male") << R"("male")" << int(GenderType::male);
        QTest::newRow("female") << R"("female")" << int(GenderType::female);
        QTest::newRow("unknown name") << R"("woman")" << -1;
        QTest::newRow("index") << "2" << -1;
    }
    void genderType() {
        QFETCH(QString, json);
        QFETCH(int, value);
        if (value < 0) {
            QVERIFY_THROWS_EXCEPTION(JsonDecodeError, fromJsonText<GenderType>(json));
            return;
        }
        QCOMPARE(int(fromJsonText<GenderType>(json)), value);
        // Encoding the value again must give back the same quoted name.
        QCOMPARE(toJsonText(GenderType(value)), json);
    }

    // Building an image from a path alone is expected to choose the asset data source.
    // `getSvgProvider` is expected to turn that path into a qrc: URL.
    void imageModel() {
        const ImageModel image{QStringLiteral("res/assets/svg/ic_active_clinic.svg")};
        QCOMPARE(image.dataSource, DataSourceType::asset);
        QCOMPARE(toJsonText(image),
                 QStringLiteral(R"({"dataSource":"asset","path":"res/assets/svg/ic_active_clinic.svg"})"));
        QCOMPARE(toStringValue(DataSourceType::asset), QStringLiteral("asset"));
        QCOMPARE(getSvgProvider(image), QUrl(QStringLiteral("qrc:/res/assets/svg/ic_active_clinic.svg")));
        QCOMPARE(fromJsonText<ImageModel>(toJsonText(image)), image);
    }
};

QTEST_GUILESS_MAIN(TestSharedValues)
#include "tst_shared_values.moc"
