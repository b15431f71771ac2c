// The OSAGO values: the stored draft format, defaults on reading, names, items, version-1 ids,
// picker initial values, the policy period rule and the payment-method mapping.

#include "foundation/data/storage/storage_keys.h"
#include "foundation/utils/uuid_v1.h"
#include "features/osago/data/osago_network_repository.h"
#include "features/osago/domain/osago_draft_state.h"
#include "features/osago/domain/osago_payment_method.h"
#include "features/osago/domain/osago_policy_period.h"
#include "osago_samples.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"

#include <QSet>
#include <QUuid>
#include <QtTest>

using namespace osago_samples;

namespace {
// Builds a draft with every optional part filled: fullDraft() plus an owner, photos, a
// calculation, a payment, a card method and an email code. The photo lists each end in a
// default-constructed entry, so the round trip covers both filled and empty list elements.
OSAGODraftEntity everythingDraft() {
    OSAGODraftEntity d = fullDraft();
    d.osagoOwnerState = owner(QStringLiteral("N"));
    OSAGOAttachDocumentState photos;
    // The waiting snapshot lets draftRoundTripKeepsEverything show that photo request progress is
    // dropped on reading while everything else survives.
    photos.asyncSnapshot = AsyncSnapshot<bool, ErrorModel>::waiting();
    photos.documents = {OSAGOAttachDocumentEntity{QStringLiteral("101"), QStringLiteral("Паспорт"), QStringLiteral("5"),
                                                  QStringLiteral("N")},
                        OSAGOAttachDocumentEntity{}};
    // Nine raw bytes become twelve base64 characters (9 / 3 × 4). That is the "<12 chars>" size
    // that textForms expects in the logged form.
    photos.addedDocuments = {OSAGOInsuredDocumentEntity{QStringLiteral("101"), QStringLiteral("/data/p.jpg"),
                                                        QString::fromLatin1(QByteArray("\xff\xd8\xff\xe0 jpeg", 9).toBase64())},
                             OSAGOInsuredDocumentEntity{}};
    photos.isDocumentsReady = true;
    d.osagoAttachDocumentState = photos;
    d.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("C-1"), QStringLiteral("8000.50"), QStringLiteral("7999.99")};
    // The absent middle field checks that a nullopt inside a nested part is written and read back
    // as absent.
    d.osagoPaymentEntity = OSAGOPaymentEntity{QStringLiteral("https://pay.example/1"), std::nullopt, false};
    d.paymentMethod = OSAGOPaymentMethod::card;
    d.emailValidCode = QStringLiteral("12 34");
    return d;
}
} // namespace

class TestOSAGOEntities : public QObject {
    Q_OBJECT

private slots:
    // Translations are loaded once for the whole class, while init() resets the locale to ru
    // before every test function. This is needed because periodList,
    // periodPositionFollowsEitherLanguage and vehicleIdentifierKey switch to en, and later tests
    // would otherwise inherit that locale.
    void initTestCase() { useShippedTranslations(); }
    void init() { Localization::instance().setLocale(QStringLiteral("ru")); }

    // ---- the stored draft -------------------------------------------------------------

    void draftRoundTripKeepsEverything() {
        // The written text is checked for exact fragments: kladrId must appear as a bare JSON
        // number, not a quoted string, and genderCod as a string.
        const OSAGODraftEntity draft = everythingDraft();
        const QString text = toJsonText(draft);
        QVERIFY2(text.contains(QStringLiteral("\"kladrId\":77000000000017234")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\"genderCod\":\"М\"")));

        // After reading, the only expected difference is the photo snapshot, which comes back as
        // nothing(). The expectation is therefore the original draft with just that snapshot
        // replaced before the whole-object comparison.
        OSAGODraftEntity back = fromJsonText<OSAGODraftEntity>(text);
        // The request progress of the photos is never restored.
        QCOMPARE(back.osagoAttachDocumentState->asyncSnapshot->connectionState, ConnectionState::none);
        OSAGODraftEntity expected = draft;
        expected.osagoAttachDocumentState->asyncSnapshot = AsyncSnapshot<bool, ErrorModel>::nothing();
        QVERIFY(back == expected);
        // kladrId is also compared on its own against kKladr, so the 64-bit integer value is
        // checked directly and not only through operator==.
        QCOMPARE(back.osagoInsuredState->kladrId, std::optional<qint64>(kKladr));
    }

    void draftWritesAllFourteenKeysInOrder() {
        // A draft holding only an id must still write all fourteen keys, with null for absent
        // parts. The list pins both the key set and their order.
        OSAGODraftEntity bare;
        bare.id = QStringLiteral("x");
        const json::value v = toJson(bare);
        QCOMPARE(keysOf(v), (QStringList{"id", "dateTimeCreate", "productType", "osagoVehicleState",
                                         "osagoVehicleInformationState", "osagoInsuredState", "osagoOwnerState",
                                         "osagoDriverState", "osagoPolicyParametersEntity", "osagoAttachDocumentState",
                                         "osagoAgrCalcEntity", "osagoPaymentEntity", "paymentMethod", "emailValidCode"}));
        // Even in a bare draft, productType has a default and is written under the name vadEdode.
        QCOMPARE(QString::fromStdString(std::string(v.at("productType").as_string())), QStringLiteral("vadEdode"));
        QVERIFY(v.at("osagoInsuredState").is_null());
        QVERIFY(v.at("emailValidCode").is_null());
    }

    // Each row serialises a default-constructed part and stores its key order next to the expected
    // list. The test function only compares them, so a failure names the part by its row.
    void partsWriteTheirKeysInOrder_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("insured") << keysOf(toJson(OSAGOInsuredEntity{}))
                                 << QStringList{"phone", "email", "subjectID", "residentCod", "isInsured", "activeGender",
                                                "gender", "genderCod", "document", "documentType", "documentCod",
                                                "lastname", "name", "patronymic", "birthdate", "passportNumber",
                                                "passportSeries", "issuedBY", "dateIssuedBY", "address", "citizenship",
                                                "countryOKCM", "kladrId", "regCountry", "country", "fiasId",
                                                "departmentCod", "placeOfBirth", "addressStreet"};
        QTest::newRow("owner") << keysOf(toJson(OSAGOOwnerEntity{}))
                               << QStringList{"subjectID", "residentCod", "activeGender", "gender", "genderCod",
                                              "document", "documentType", "documentCod", "lastname", "name",
                                              "patronymic", "birthdate", "passportNumber", "passportSeries", "issuedBY",
                                              "dateIssuedBY", "address", "citizenship", "countryOKCM", "kladrId",
                                              "regCountry", "country", "fiasId"};
        QTest::newRow("driver state") << keysOf(toJson(OSAGODriverState{}))
                                      << QStringList{"loading", "isRestrictionsNumberDriver", "multidrive", "listOSAGODriver"};
        QTest::newRow("vehicle state") << keysOf(toJson(OSAGOVehicleState{}))
                                       << QStringList{"isDraft", "osagoEntity", "osagoHistoryEntity"};
        QTest::newRow("vehicle") << keysOf(toJson(OSAGOVehicleEntity{}))
                                 << QStringList{"vehicleCategory", "vehicleSpecialEquipmentCategory", "carModel",
                                                "automobileModel", "yearOfIssue", "vehicleProperties",
                                                "thePurposeOfUsingTheVehicle"};
        QTest::newRow("photos") << keysOf(toJson(OSAGOAttachDocumentState{}))
                                << QStringList{"asyncSnapshot", "documents", "addedDocuments", "isDocumentsReady"};
        QTest::newRow("state") << keysOf(toJson(OSAGODraftState{}))
                               << QStringList{"asyncSnapshot", "currentOSAGODraftIndex", "osagoDraftList"};
    }
    void partsWriteTheirKeysInOrder() {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, expected);
        QCOMPARE(keys, expected);
    }

    // Both rows must read the same way: a missing key and an explicit null both fall back to the
    // field's default.
    void readingFillsDefaults_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("keys absent") << R"({"id": "a"})";
        QTest::newRow("keys null") << R"({"id": "a", "dateTimeCreate": null, "productType": null, "paymentMethod": null,
                                          "osagoInsuredState": null, "osagoAttachDocumentState": null})";
    }
    void readingFillsDefaults() {
        QFETCH(QString, json);
        // The defaults traced: an empty dateTimeCreate, productType vadEdode, paymentMethod
        // cTypePaySBPElplat (the method for the first payment option in paymentMethodChoice), and
        // no insured state, photos or email code.
        const auto d = fromJsonText<OSAGODraftEntity>(json);
        QCOMPARE(d.id, QStringLiteral("a"));
        QCOMPARE(d.dateTimeCreate, QString());
        QCOMPARE(d.productType, ProductType::vadEdode);
        QCOMPARE(d.paymentMethod, QStringLiteral("cTypePaySBPElplat"));
        QVERIFY(!d.osagoInsuredState && !d.osagoAttachDocumentState && !d.emailValidCode);
    }

    // Unlike null or missing keys, a value of the wrong type or an unknown enum name makes reading
    // throw JsonDecodeError instead of defaulting.
    void unreadableDraftsFail_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("unknown product") << R"({"id": "a", "productType": "kasko"})";
        QTest::newRow("id not a text") << R"({"id": 5})";
        // kladrId given as the string "77" is rejected: the field must be a JSON integer, even
        // when the text looks numeric.
        QTest::newRow("kladr not an integer") << R"({"id": "a", "osagoInsuredState": {"kladrId": "77"}})";
        QTest::newRow("driver list not a list") << R"({"id": "a", "osagoDriverState": {"listOSAGODriver": {}}})";
    }
    void unreadableDraftsFail() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, fromJsonText<OSAGODraftEntity>(json));
    }

    // A snapshot present in the input is read but reset to connectionState none. A null documents
    // list reads as empty, and an added document without imagePath gets an empty path. A missing
    // isDocumentsReady becomes false, while a missing asyncSnapshot key stays absent, as the last
    // check shows.
    void photoStateReadsWithDefaults() {
        const auto s = fromJsonText<OSAGOAttachDocumentState>(
            R"({"asyncSnapshot": {"asyncSnapshot": "ConnectionState.waiting"}, "documents": null,
                "addedDocuments": [{"imageType": "7", "imageBase64": "QUJD"}]})");
        QVERIFY(s.asyncSnapshot.has_value());
        QCOMPARE(s.asyncSnapshot->connectionState, ConnectionState::none);
        QVERIFY(s.documents.isEmpty());
        QCOMPARE(s.addedDocuments.size(), 1);
        QCOMPARE(s.addedDocuments[0].imagePath, QString());
        QCOMPARE(s.isDocumentsReady, false);
        QVERIFY(!fromJsonText<OSAGOAttachDocumentState>("{}").asyncSnapshot.has_value());
    }

    void textForms() {
        // The text form opens with the type name and the draft id from fullDraft(), and closes
        // with the last field, emailValidCode.
        QVERIFY(toText(everythingDraft()).startsWith(QStringLiteral("OSAGODraftEntity(id: 5c1b8e2a")));
        QVERIFY(toText(everythingDraft()).endsWith(QStringLiteral(", emailValidCode: 12 34)")));
        // The double identifier 101.0 is printed as 101, without a fractional part.
        QCOMPARE(toText(OSAGOItemEntity{QStringLiteral("Лада"), 101.0}), QStringLiteral("OSAGOItemEntity(name: Лада, identifier: 101)"));
        QVERIFY(toText(OSAGODraftState{}).startsWith(QStringLiteral("OSAGODraftState(asyncSnapshot: ")));
        // An absent optional prints as null inside the text form.
        QCOMPARE(toText(OSAGOAgrCalcEntity{QStringLiteral("C-1"), std::nullopt, QStringLiteral("7999")}),
                 QStringLiteral("OSAGOAgrCalcEntity(contractId: C-1, premiumSum: null, osagoPrem: 7999)"));
        QCOMPARE(toText(OSAGOPolicyParametersEntity{}),
                 QStringLiteral("OSAGOPolicyParametersEntity(insurancePeriod: null, insurancePeriodStartDate: null, endOfTheInsurancePeriod: null)"));
        // Photos appear in logs by size, never with their bytes.
        const QString photos = toText(*everythingDraft().osagoAttachDocumentState);
        QVERIFY(photos.startsWith(QStringLiteral("OSAGOAttachDocumentState(asyncSnapshot: ")));
        // The base64 field is replaced by its length marker, and the next check confirms the
        // actual base64 text is absent.
        QVERIFY(photos.contains(QStringLiteral("imageBase64: <12 chars>")));
        QVERIFY(!photos.contains(everythingDraft().osagoAttachDocumentState->addedDocuments[0].imageBase64));
    }

    // ---- names and items ------------------------------------------------------------

    void fullName_data() {
        // The parts are joined by single spaces, skipping absent ones but keeping empty strings.
        // An empty first name therefore leaves two spaces, and all-absent parts give an empty
        // string. The insured, owner and driver entities must all follow the same rule.
        QTest::addColumn<std::optional<QString>>("last");
        QTest::addColumn<std::optional<QString>>("first");
        QTest::addColumn<std::optional<QString>>("middle");
        QTest::addColumn<QString>("expected");
        using O = std::optional<QString>;
        QTest::newRow("all") << O("Иванов") << O("Иван") << O("Иванович") << "Иванов Иван Иванович";
        QTest::newRow("no patronymic") << O("Smith") << O("John") << O() << "Smith John";
        QTest::newRow("empty first name keeps two blanks") << O("Иванов") << O("") << O("Иванович") << "Иванов  Иванович";
        QTest::newRow("nothing") << O() << O() << O() << "";
    }
    void fullName() {
        QFETCH(std::optional<QString>, last);
        QFETCH(std::optional<QString>, first);
        QFETCH(std::optional<QString>, middle);
        QFETCH(QString, expected);
        OSAGOInsuredEntity i; i.lastname = last; i.name = first; i.patronymic = middle;
        OSAGOOwnerEntity o; o.lastname = last; o.name = first; o.patronymic = middle;
        OSAGODriverEntity d; d.lastname = last; d.name = first; d.patronymic = middle;
        QCOMPARE(i.getFullName(), expected);
        QCOMPARE(o.getFullName(), expected);
        QCOMPARE(d.getFullName(), expected);
    }

    void itemIdentifiersAreNumbers() {
        // An integer identifier 5 read from JSON equals the double 5.0. The hashes of 5 and 5.0
        // must also agree, so hashing stays consistent with equality.
        QVERIFY((OSAGOItemEntity{QStringLiteral("5"), 5.0}) == (fromJsonText<OSAGOItemEntity>(R"({"name": "5", "identifier": 5})")));
        QCOMPARE(qHash(OSAGOItemEntity{std::nullopt, 5.0}), qHash(fromJsonText<OSAGOItemEntity>(R"({"identifier": 5.0})")));
        // Whole identifiers go out as integers, fractions as they are.
        QCOMPARE(toJsonText(OSAGOItemEntity{QStringLiteral("car"), 640189240.0}),
                 QStringLiteral(R"({"name":"car","identifier":640189240})"));
        QVERIFY(osagoNumberToJson(3.5).is_double());
        QVERIFY(osagoNumberToJson(std::nullopt).is_null());
        // Null name and identifier read back as a default-constructed item.
        QVERIFY(fromJsonText<OSAGOItemEntity>(R"({"name": null, "identifier": null})") == OSAGOItemEntity{});
    }

    // ---- version-1 ids ------------------------------------------------------------------

    void uuidKnownValue() {
        // The expected text shows the layout: the time fields with version digit 1, then the
        // second argument with the variant bits 10 added on top (0x1234 becomes 9234), then the
        // first argument as the 48-bit node in hex.
        UuidV1Generator g(0, 0);
        QCOMPARE(g.generateAt(0), QStringLiteral("13814000-1dd2-11b2-8000-000000000000"));
        UuidV1Generator h(0x123456789ABCULL, 0x1234);
        QCOMPARE(h.generateAt(0), QStringLiteral("13814000-1dd2-11b2-9234-123456789abc"));
    }

    // Two thousand ids in a row must all be 36 characters long, carry version digit 1 at index 14,
    // parse back, and have strictly increasing timestamps. This holds even when many fall in the
    // same millisecond, and no id may repeat.
    void uuidsAreTimeBasedUniqueAndOrdered() {
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-5);
        QSet<QString> seen;
        std::uint64_t last = 0;
        for (int i = 0; i < 2000; ++i) {
            const QString id = generateUuidV1();
            QCOMPARE(id.size(), 36);
            QCOMPARE(id.at(14), QLatin1Char('1'));
            const auto parts = parseUuidV1(id);
            QVERIFY(parts.has_value());
            QVERIFY(parts->timestamp > last);
            last = parts->timestamp;
            QVERIFY(!seen.contains(id));
            seen.insert(id);
        }
        const auto parts = parseUuidV1(*seen.begin());
        // The parsed time of a generated id must lie within the test run, allowing 5 ms on each
        // side.
        QVERIFY(parts->time >= before && parts->time <= QDateTime::currentDateTimeUtc().addMSecs(5));
        QVERIFY((parts->node & 0x010000000000ULL) != 0); // random node, multicast bit set
        // A random id from QUuid::createUuid is not version 1, so parseUuidV1 must refuse it.
        QVERIFY(!parseUuidV1(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    }

    // ---- picker, period, payment method -----------------------------------------------

    void initialValueOfPicker() {
        // An exact value match returns that item. A partial value such as "1 г" matches "1 год"
        // and returns a copy of that item carrying the typed text, which is therefore not in the
        // list. No match returns a default item.
        const QList<AppealTypePickerEntity> items{AppealTypePickerEntity{QStringLiteral("icon"), QStringLiteral("1 год"), QStringLiteral("L")},
                                                  AppealTypePickerEntity{std::nullopt, QStringLiteral("6 месяцев"), std::nullopt},
                                                  AppealTypePickerEntity{}};
        QVERIFY(initialValueGetEntity(items, QStringLiteral("6 месяцев")) == items[1]);
        const auto part = initialValueGetEntity(items, QStringLiteral("1 г"));
        QVERIFY((part == AppealTypePickerEntity{QStringLiteral("icon"), QStringLiteral("1 г"), QStringLiteral("L")}));
        QVERIFY(!items.contains(part));
        QVERIFY(initialValueGetEntity(items, QStringLiteral("2 года")) == AppealTypePickerEntity{});
    }

    void periodList() {
        // The list has ten entries in the current locale: index 0 is three months, index 2 five
        // months and index 9 one year. Switching to en changes the texts but not the order.
        const auto list = OSAGOPolicyPeriod::periodList();
        QCOMPARE(list.size(), 10);
        QCOMPARE(*list[0].value, QStringLiteral("3 месяца"));
        QCOMPARE(*list[2].value, QStringLiteral("5 месяцев"));
        QCOMPARE(*list[9].value, QStringLiteral("1 год"));
        Localization::instance().setLocale(QStringLiteral("en"));
        QCOMPARE(*OSAGOPolicyPeriod::periodList()[9].value, QStringLiteral("1 year"));
    }

    // The expected dates match taking the day before the start, then adding the period's months
    // with the day clamped to the month's length. For example, 31.01 gives 30.01, then 30.04. For
    // 30.11.2025, 29.11 plus three months would be 29.02.2026, which does not exist, so it clamps
    // to 28.02. In 2028 that day exists.
    void endDate_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("end");
        QTest::newRow("31.01 + 3 months") << "31.01.2025" << "3 месяца" << "30.04.2025";
        QTest::newRow("01.03 + 1 year") << "01.03.2025" << "1 год" << "28.02.2026";
        QTest::newRow("01.01 + 1 year") << "01.01.2026" << "1 год" << "31.12.2026";
        QTest::newRow("30.11 + 3 months clamps to February's end") << "30.11.2025" << "3 месяца" << "28.02.2026";
        QTest::newRow("30.11 + 3 months in a leap year") << "30.11.2027" << "3 месяца" << "29.02.2028";
        QTest::newRow("31.05 + 4 months clamps") << "31.05.2026" << "4 месяца" << "30.09.2026";
        QTest::newRow("15.10 + 11 months crosses the year") << "15.10.2026" << "11 месяцев" << "14.09.2027";
        // The period text is recognised in English even while the locale is Russian.
        QTest::newRow("period in English under Russian") << "15.01.2026" << "7 months" << "14.08.2026";
        // An unrecognised period counts as two months: 15.01 gives 14.01, then 14.03.
        QTest::newRow("unknown period: two months") << "15.01.2026" << "2 недели" << "14.03.2026";
    }
    void endDate() {
        QFETCH(QString, start);
        QFETCH(QString, period);
        QFETCH(QString, end);
        const auto r = OSAGOPolicyPeriod::dateHandler(period, start);
        QCOMPARE(r.outcome, OSAGOPolicyPeriod::Outcome::computed);
        QCOMPARE(r.text, end);
    }

    // periodPosition accepts names from either language whatever the locale, and returns -1 when
    // neither matches. "4 months" sits at 1 because the list starts at three months.
    void periodPositionFollowsEitherLanguage() {
        QCOMPARE(OSAGOPolicyPeriod::periodPosition(QStringLiteral("1 год")), 9);
        Localization::instance().setLocale(QStringLiteral("en"));
        QCOMPARE(OSAGOPolicyPeriod::periodPosition(QStringLiteral("1 год")), 9);
        QCOMPARE(OSAGOPolicyPeriod::periodPosition(QStringLiteral("5 месяцев")), 2);
        QCOMPARE(OSAGOPolicyPeriod::periodPosition(QStringLiteral("4 months")), 1);
        QCOMPARE(OSAGOPolicyPeriod::periodPosition(QStringLiteral("decade")), -1);
    }

    // The end date stays empty when the period is empty, the start is empty or incomplete, or the
    // start is not a real calendar day.
    void noEndWithoutPeriodOrDate_data() {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("start");
        QTest::newRow("no period") << "" << "15.01.2026";
        QTest::newRow("no start") << "1 год" << "";
        QTest::newRow("half-typed start") << "1 год" << "15.01.20";
        QTest::newRow("no such day") << "1 год" << "31.02.2026";
    }
    void noEndWithoutPeriodOrDate() {
        QFETCH(QString, period);
        QFETCH(QString, start);
        const auto r = OSAGOPolicyPeriod::dateHandler(period, start);
        QCOMPARE(r.outcome, OSAGOPolicyPeriod::Outcome::empty);
        QCOMPARE(r.text, QString());
    }

    void savingDayIsRecorded() {
        InMemorySecureStorage storage;
        // Only the date of the virtual clock is stored, as dd.MM.yyyy. The 23:30 time does not
        // appear in the stored value.
        VirtualClock clock(QDateTime(QDate(2026, 3, 5), QTime(23, 30)));
        waitForTask(OSAGOPolicyPeriod::setDateTimeNow(storage, clock));
        QCOMPARE(storage.value(QString::fromLatin1(StorageKeys::insurancePeriodStartDate)), std::optional<QString>("05.03.2026"));
        // With storage writes failing, the task must still finish.
        storage.setFailWrites(true);
        waitForTask(OSAGOPolicyPeriod::setDateTimeNow(storage, clock)); // ignored, no throw
    }

    // There are exactly two options, and the first has the SBP icon. selectedIndex maps a stored
    // method to an option position, sending any unknown method to 0. methodForChoice maps an
    // option's value back to its method code, so the two are inverses for both options.
    void paymentMethodChoice() {
        const auto options = OSAGOPaymentMethods::options();
        QCOMPARE(options.size(), 2);
        QCOMPARE(*options[0].iconValue, QStringLiteral("res/assets/svg/ic_spb.svg"));
        QCOMPARE(OSAGOPaymentMethods::selectedIndex(QStringLiteral("cTypePaySberbank")), 1);
        QCOMPARE(OSAGOPaymentMethods::selectedIndex(QStringLiteral("something else")), 0);
        QCOMPARE(OSAGOPaymentMethods::methodForChoice(*options[1].value), QStringLiteral("cTypePaySberbank"));
        QCOMPARE(OSAGOPaymentMethods::methodForChoice(*options[0].value), QStringLiteral("cTypePaySBPElplat"));
    }

    // A vehicle identifier label is recognised in either language whatever the locale, and mapped
    // to its request key. An unknown or absent label gives no key.
    void vehicleIdentifierKey_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<std::optional<QString>>("key");
        using O = std::optional<QString>;
        QTest::newRow("vin") << "ru" << O("VIN") << O("vin");
        QTest::newRow("chassis, Russian label under English") << "en" << O("Номер шасси") << O("chassis_id");
        QTest::newRow("body, English label under Russian") << "ru" << O("Body number") << O("body_id");
        QTest::newRow("unknown label") << "ru" << O("Номер рамы") << O();
        QTest::newRow("no label") << "ru" << O() << O();
    }
    void vehicleIdentifierKey() {
        QFETCH(QString, locale);
        QFETCH(std::optional<QString>, label);
        QFETCH(std::optional<QString>, key);
        Localization::instance().setLocale(locale);
        QCOMPARE(OSAGONetworkRepository::vehicleIdentifierKey(label), key);
    }
};

// The tests run under a core application without a GUI.
QTEST_GUILESS_MAIN(TestOSAGOEntities)
#include "tst_osago_entities.moc"
