// The person forms' shared rules: the owner copied from the insured person, the phone as stored
// and as shown in the mask, and the document date checks.

#include "features/osago/domain/osago_draft_entity.h"
#include "features/osago/domain/osago_person_rules.h"
#include "tests/osago/osago_sample_draft.h"

#include <QtTest>

using namespace osago_samples;

// Tests the person-form helpers as plain functions. osagoOwnerCopyOf builds an owner from the
// insured person, and osagoOwnerIsCopyOf tells whether an owner is still such a copy.
// osagoMaskedPhone and osagoStoredPhone turn a phone between its stored and its shown form. The
// issue-date and licence-date checks return an error key, or an empty string when there is nothing
// to report. Each _data table feeds the slot of the same name, which fetches one row and compares
// a single call. The issue-date check gets today passed in, so its rows do not depend on the real
// clock.
class TestOSAGOPersonRules : public QObject {
    Q_OBJECT
private slots:
    // The owner takes exactly the thirteen shown values, nothing of the codes or address data.
    void ownerCopyTakesThirteenValues() {
        // subjectID is given a value that the copy must not carry, and citizenship gets a
        // non-default value that it must carry.
        OSAGOInsuredEntity source = insured();
        source.subjectID = 42;
        source.citizenship = QStringLiteral("Беларусь");
        const OSAGOOwnerEntity copy = osagoOwnerCopyOf(source);
        OSAGOOwnerEntity expected;
        expected.document = source.document;
        expected.lastname = source.lastname;
        expected.name = source.name;
        expected.patronymic = source.patronymic;
        expected.birthdate = source.birthdate;
        expected.passportNumber = source.passportNumber;
        expected.passportSeries = source.passportSeries;
        expected.issuedBY = source.issuedBY;
        expected.dateIssuedBY = source.dateIssuedBY;
        expected.address = source.address;
        expected.activeGender = source.activeGender;
        expected.gender = source.gender;
        expected.citizenship = source.citizenship;
        // Because expected keeps its defaults for every other member, any extra copied value, such
        // as subjectID 42, makes this comparison fail.
        QCOMPARE(copy, expected);
        int present = 0;
        // Counts the JSON keys whose value is not null. The count of 13 shows that no member
        // beyond the thirteen above is written with a value.
        const boost::json::value json = toJson(copy);
        for (const auto& kv : json.as_object()) present += kv.value().is_null() ? 0 : 1;
        QCOMPARE(present, 13);
    }

    void ownerIsCopy_data() {
        QTest::addColumn<std::optional<OSAGOOwnerEntity>>("owner");
        QTest::addColumn<std::optional<OSAGOInsuredEntity>>("insuredPerson");
        QTest::addColumn<bool>("isCopy");
        const OSAGOInsuredEntity i = insured();
        OSAGOOwnerEntity edited = osagoOwnerCopyOf(i);
        edited.lastname = QStringLiteral("Сидоров");
        OSAGOOwnerEntity registered = osagoOwnerCopyOf(i);
        // A copy that gained a subject ID is expected not to count as a copy, so subjectID takes
        // part in the comparison.
        registered.subjectID = 7;
        QTest::newRow("the copy") << std::optional(osagoOwnerCopyOf(i)) << std::optional(i) << true;
        QTest::newRow("another person") << std::optional(owner()) << std::optional(i) << false;
        QTest::newRow("copy edited in the owner step") << std::optional(edited) << std::optional(i) << false;
        QTest::newRow("registered owner") << std::optional(registered) << std::optional(i) << false;
        // Either side missing gives false.
        QTest::newRow("no owner") << std::optional<OSAGOOwnerEntity>() << std::optional(i) << false;
        QTest::newRow("no insured") << std::optional(osagoOwnerCopyOf(i)) << std::optional<OSAGOInsuredEntity>() << false;
    }
    void ownerIsCopy() {
        QFETCH(std::optional<OSAGOOwnerEntity>, owner);
        QFETCH(std::optional<OSAGOInsuredEntity>, insuredPerson);
        QFETCH(bool, isCopy);
        QCOMPARE(osagoOwnerIsCopyOf(owner, insuredPerson), isCopy);
    }

    void phone_data() {
        QTest::addColumn<std::optional<QString>>("phone");
        QTest::addColumn<QString>("masked");
        // The four accepted rows carry the same ten digits behind 7, +7 with spaces and dashes, 8,
        // or nothing. Each is shown in the same mask.
        QTest::newRow("stored 7") << std::optional(QStringLiteral("79001234567")) << QStringLiteral("+7 (900) 123-4567");
        QTest::newRow("profile +7") << std::optional(QStringLiteral("+7 900 123-45-67")) << QStringLiteral("+7 (900) 123-4567");
        QTest::newRow("profile 8") << std::optional(QStringLiteral("89001234567")) << QStringLiteral("+7 (900) 123-4567");
        QTest::newRow("ten digits") << std::optional(QStringLiteral("9001234567")) << QStringLiteral("+7 (900) 123-4567");
        // Twelve digits, eleven digits starting with 1, and five digits each give an empty mask.
        QTest::newRow("other country") << std::optional(QStringLiteral("380441234567")) << QString();
        QTest::newRow("11 digits not 7 or 8") << std::optional(QStringLiteral("19001234567")) << QString();
        QTest::newRow("short") << std::optional(QStringLiteral("12345")) << QString();
        QTest::newRow("absent") << std::optional<QString>() << QString();
    }
    void phone() {
        QFETCH(std::optional<QString>, phone);
        QFETCH(QString, masked);
        QCOMPARE(osagoMaskedPhone(phone), masked);
        // What the mask shows is stored as 7 and the ten digits, and shows the same again.
        if (!masked.isEmpty()) {
            // Every accepted row has the same ten digits, so the stored form is 7 followed by
            // them. Masking it again must give back the same text.
            QCOMPARE(osagoStoredPhone(masked), QStringLiteral("79001234567"));
            QCOMPARE(osagoMaskedPhone(osagoStoredPhone(masked)), masked);
        }
    }

    void issueDate_data() {
        QTest::addColumn<QString>("issued");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("error");
        QTest::newRow("ordinary") << QStringLiteral("03.04.2005") << QStringLiteral("01.02.1980") << QString();
        QTest::newRow("today") << QStringLiteral("15.06.2024") << QStringLiteral("01.02.1980") << QString();
        // Tomorrow is counted from the today passed at the call, 15 June 2024, so 16.06.2024 is
        // already in the future.
        QTest::newRow("tomorrow") << QStringLiteral("16.06.2024") << QStringLiteral("01.02.1980")
                                  << QStringLiteral("validator_date_of_issue_future");
        // An issue on the birth day is accepted, while one day earlier, 31.01.1980, is rejected.
        QTest::newRow("on the birth day") << QStringLiteral("01.02.1980") << QStringLiteral("01.02.1980") << QString();
        QTest::newRow("before birth") << QStringLiteral("31.01.1980") << QStringLiteral("01.02.1980")
                                      << QStringLiteral("validator_date_of_issue_before_birth");
        // With no birth date the before-birth check is skipped, so the same 31.01.1980 passes.
        QTest::newRow("no birth date yet") << QStringLiteral("31.01.1980") << QString() << QString();
        // 31 February is not a day, and the test expects no error key from this check for it.
        QTest::newRow("not a date") << QStringLiteral("31.02.2005") << QStringLiteral("01.02.1980") << QString();
    }
    void issueDate() {
        QFETCH(QString, issued);
        QFETCH(QString, birth);
        QFETCH(QString, error);
        // Today is fixed here, which keeps the today and tomorrow rows stable.
        QCOMPARE(osagoIssueDateError(issued, birth, QDate(2024, 6, 15)), error);
    }

    void licenceDates_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("error");
        QTest::newRow("first earlier") << QStringLiteral("01.01.2010") << QStringLiteral("02.02.2020") << QString();
        QTest::newRow("same day") << QStringLiteral("02.02.2020") << QStringLiteral("02.02.2020") << QString();
        // Only a first licence later than the current one is an error; the same day passes.
        QTest::newRow("first later") << QStringLiteral("03.02.2020") << QStringLiteral("02.02.2020")
                                     << QStringLiteral("validator_first_licence_after_current");
        // With the current date missing, the later first date is not reported.
        QTest::newRow("current missing") << QStringLiteral("03.02.2020") << QString() << QString();
    }
    void licenceDates() {
        QFETCH(QString, first);
        QFETCH(QString, current);
        QFETCH(QString, error);
        QCOMPARE(osagoLicenceDatesError(first, current), error);
    }
};

QTEST_GUILESS_MAIN(TestOSAGOPersonRules)
#include "tst_osago_person_rules.moc"
