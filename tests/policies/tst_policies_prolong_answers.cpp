// The three prolongation answer shapes: which reader a product gets, what each keeps, the empty
// array that stands for "absent" (but not in the owner or the standard "data"), wrong JSON types
// anywhere failing the answer, and the union's shared members and dispatch.

#include "features/policies/data/policies_prolong_dtos.h"

#include <QtTest>

namespace {
// Tests readProlongAnswer by parsing a JSON body and reading it against a policy of a chosen
// product type: the product picks the variant, and the body fills it. The motor tests share one
// full sample answer, kMotor, and read it as either the osago or the casco shape. Data-driven
// tables list bodies that read to a default value and bodies that must throw JsonDecodeError. The
// standard-shape tests check that string arrays under "data" are joined, and the last test checks
// that mapOrNull calls only the handler set for the variant held.
PolicyEntity policyOf(ProductType type) {
    PolicyEntity p;
    p.productType = type;
    p.object = QStringLiteral("Kia Rio");
    return p;
}

// Every osago and casco read uses a policy whose object is "Kia Rio", so their expected vehicle is
// always that text and never comes from the JSON body.
PoliciesProlongEntity read(ProductType type, const QByteArray& body) {
    return readProlongAnswer(parseJson(body), policyOf(type));
}

// Holds both "Data" and "fullData"; the checked contract id "C-1" comes from fullData.Contract,
// not from Data.ContractId ["1"]. The third driver is an empty object, to show how a driver with
// no fields is printed.
const char* kMotor =
    "{\"Data\":{\"ContractId\":[\"1\"],\"LimitSum\":\"5\"},\"message\":\"Готово\",\"isRepeat\":false,"
    "\"fullData\":{\"Contract\":{\"ContractId\":\"C-1\",\"ContractName\":\"XXX 1\",\"ContractTitle\":\"t\",\"DateBeg\":\"01.01.2025\","
    "\"DateEnd\":\"31.12.2025\",\"PeriodBeg1\":\"01.01.2025\",\"PeriodEnd1\":\"30.06.2025\",\"PeriodBeg2\":\"b2\",\"PeriodEnd2\":\"e2\","
    "\"PeriodBeg3\":\"b3\",\"PeriodEnd3\":\"e3\",\"Violations\":[]},"
    "\"Insurer\":{\"SubjectId\":\"1\",\"Fullname\":\"Петров Иван\",\"Birthday\":\"01.02.1980\",\"Invalid\":[]},"
    "\"Owner\":{\"Fullname\":\"Петрова Анна\",\"Birthday\":\"03.04.1985\"},"
    "\"Drivers\":{\"Driver\":[{\"Fullname\":\"Петров Иван\",\"Birthday\":\"01.02.1980\"},{\"Fullname\":\"Сидоров Олег\"},{}]},"
    "\"Car\":{\"Vin\":\"XTA000\",\"Price\":\"900000\"},\"Calc\":{\"PremiumSum\":\"8000\"}}}";
} // namespace

class TestPoliciesProlongAnswers : public QObject {
    Q_OBJECT

private slots:
    // vadEdode selects the osago reader; fullName and insuredName are both taken from
    // Insurer.Fullname, while the owner fields come from Owner.
    void osagoShape() {
        const PoliciesProlongEntity e = read(ProductType::vadEdode, kMotor);
        const auto* o = std::get_if<PoliciesProlongOsago>(&e.value);
        QVERIFY(o);
        QCOMPARE(o->message, QStringLiteral("Готово"));
        QCOMPARE(o->contractId, QStringLiteral("C-1"));
        QCOMPARE(o->contractName, QStringLiteral("XXX 1"));
        QCOMPARE(o->fullName, QStringLiteral("Петров Иван"));
        QCOMPARE(o->insuredName, QStringLiteral("Петров Иван"));
        QCOMPARE(o->insuredBirthDay, QStringLiteral("01.02.1980"));
        QCOMPARE(o->ownerName, QStringLiteral("Петрова Анна"));
        QCOMPARE(o->ownerBirthDay, QStringLiteral("03.04.1985"));
        QCOMPARE(o->premiumSum, QStringLiteral("8000"));
        QCOMPARE(o->dateBeg, QStringLiteral("01.01.2025"));
        QCOMPARE(o->dateEnd, QStringLiteral("31.12.2025"));
        QCOMPARE(o->periodEnd1, QStringLiteral("30.06.2025"));
        QCOMPARE(o->periodBeg3, QStringLiteral("b3"));
        QCOMPARE(o->vehicle, QStringLiteral("Kia Rio"));
        // A driver without a birthday keeps the comma; one with neither part is just that.
        QCOMPARE(o->drivers, (QList<QString>{QStringLiteral("Петров Иван, 01.02.1980"), QStringLiteral("Сидоров Олег, "),
                                             QStringLiteral(", ")}));
        // The union accessors give the same values as the variant's own fields, here isRepeat
        // false and premiumSum "8000" taken from Calc.PremiumSum.
        QCOMPARE(e.isRepeat(), false);
        QCOMPARE(e.premiumSum(), QStringLiteral("8000"));
    }

    void cascoShape() {
        const PoliciesProlongEntity e = read(ProductType::agrAvtoCasco, kMotor);
        const auto* c = std::get_if<PoliciesProlongCasco>(&e.value);
        QVERIFY(c);
        // Casco additionally keeps Car.Price, and it keeps all three drivers, including the empty
        // one.
        QCOMPARE(c->vehiclePrice, QStringLiteral("900000"));
        QCOMPARE(c->drivers.size(), 3);
        QCOMPARE(e.contractId(), QStringLiteral("C-1"));
        // The OSAGO shape has no "Price": a number there is not even looked at.
        QByteArray osago(kMotor);
        // Only the casco reader type-checks Price, so a number there passes for osago but throws
        // for casco.
        osago.replace("\"Price\":\"900000\"", "\"Price\":900000");
        QVERIFY(std::holds_alternative<PoliciesProlongOsago>(read(ProductType::vadEdode, osago).value));
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, read(ProductType::agrAvtoCasco, osago));
    }

    // The index is the variant's position: 0 standard, 1 osago, 2 casco. Every product other than
    // these two motor types, including none, falls to the standard shape.
    void readerByProduct_data() {
        QTest::addColumn<ProductType>("type");
        QTest::addColumn<int>("index");
        QTest::newRow("osago") << ProductType::vadEdode << 1;
        QTest::newRow("casco") << ProductType::agrAvtoCasco << 2;
        QTest::newRow("accident") << ProductType::agrSberNs << 0;
        QTest::newRow("none") << ProductType::none << 0;
    }
    void readerByProduct() {
        QFETCH(ProductType, type);
        QFETCH(int, index);
        // An empty object reads without fault for every product, so the chosen variant depends on
        // the product type alone.
        QCOMPARE(int(read(type, "{}").value.index()), index);
    }

    // Answers that read without fault, each compared to the whole expected value.
    void motorEdges_data() {
        // Each row gives only the fields that differ from a default osago value; all other fields
        // must stay empty.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("drivers");
        QTest::addColumn<QString>("fullName");
        // An empty array in place of fullData is read as an absent object.
        QTest::newRow("fullData an empty array") << QByteArray("{\"fullData\":[]}") << QStringList() << "";
        QTest::newRow("no Driver list") << QByteArray("{\"fullData\":{\"Drivers\":{\"Driver\":[]}}}") << QStringList() << "";
        QTest::newRow("Drivers empty") << QByteArray("{\"fullData\":{\"Drivers\":[]}}") << QStringList() << "";
        // Empty arrays in Insurer mean absent, so Birthday [] is skipped and only the name "А"
        // survives.
        QTest::newRow("insurer with empty arrays") << QByteArray("{\"fullData\":{\"Insurer\":{\"Fullname\":\"А\",\"Invalid\":[],\"Birthday\":[]}}}")
                                                   << QStringList() << "А";
        // A birthday given as an empty array becomes an empty part, so the driver prints as "Б, ".
        QTest::newRow("driver with empty arrays") << QByteArray("{\"fullData\":{\"Drivers\":{\"Driver\":[{\"Fullname\":\"Б\",\"Birthday\":[]}]}}}")
                                                  << QStringList{"Б, "} << "";
        // Null for a string, a bool or a nested object reads as absent, not as a type fault.
        QTest::newRow("nulls") << QByteArray("{\"message\":null,\"isRepeat\":null,\"fullData\":{\"Contract\":null,\"Owner\":null}}")
                               << QStringList() << "";
    }
    void motorEdges() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, drivers);
        QFETCH(QString, fullName);
        // Only vehicle, drivers and both name fields are set, so equality of the whole entity also
        // proves that nothing else was filled.
        PoliciesProlongOsago expected;
        expected.vehicle = QStringLiteral("Kia Rio");
        expected.drivers = drivers;
        expected.fullName = fullName;
        expected.insuredName = fullName;
        QCOMPARE(read(ProductType::vadEdode, body), PoliciesProlongEntity{expected});
    }

    // Each row must throw JsonDecodeError, whichever product reads it.
    void refused_data() {
        QTest::addColumn<ProductType>("type");
        QTest::addColumn<QByteArray>("body");
        const auto osago = ProductType::vadEdode;
        const auto standard = ProductType::agrSberNs;
        QTest::newRow("isRepeat as text") << osago << QByteArray("{\"isRepeat\":\"true\"}");
        QTest::newRow("standard isRepeat as text") << standard << QByteArray("{\"isRepeat\":\"true\"}");
        QTest::newRow("message a number") << osago << QByteArray("{\"message\":1}");
        QTest::newRow("Driver an object") << osago << QByteArray("{\"fullData\":{\"Drivers\":{\"Driver\":{}}}}");
        QTest::newRow("driver not an object") << osago << QByteArray("{\"fullData\":{\"Drivers\":{\"Driver\":[\"x\"]}}}");
        // Unlike Insurer, Owner does not treat an empty array as absent, so Invalid [] fails
        // there.
        QTest::newRow("owner keeps its empty array") << osago << QByteArray("{\"fullData\":{\"Owner\":{\"Invalid\":[]}}}");
        QTest::newRow("owner birthday empty array") << osago << QByteArray("{\"fullData\":{\"Owner\":{\"Birthday\":[]}}}");
        // Keys that the result never keeps are still type-checked, so a number under
        // Contract.Remark or a subject key fails the whole answer.
        QTest::newRow("dropped contract key a number") << osago << QByteArray("{\"fullData\":{\"Contract\":{\"Remark\":5}}}");
        QTest::newRow("car key a number") << osago << QByteArray("{\"fullData\":{\"Car\":{\"Vin\":5}}}");
        QTest::newRow("dropped subject key") << osago << QByteArray("{\"fullData\":{\"Insurer\":{\"SubjectType\":1}}}");
        QTest::newRow("fullData a text") << osago << QByteArray("{\"fullData\":\"x\"}");
        // The osago "Data" block is checked too: LimitSum must be a string, and an empty array is
        // not accepted for PremiumSum.
        QTest::newRow("Data with wrong LimitSum") << osago << QByteArray("{\"Data\":{\"LimitSum\":5}}");
        QTest::newRow("Data keeps its empty array") << osago << QByteArray("{\"Data\":{\"PremiumSum\":[]}}");
        // In the standard "data" block, PremiumSum and LimitSum must be strings, and ContractId
        // must be an array of strings; a bare string fails.
        QTest::newRow("standard PremiumSum empty array") << standard << QByteArray("{\"data\":{\"PremiumSum\":[]}}");
        QTest::newRow("standard array of numbers") << standard << QByteArray("{\"data\":{\"ContractId\":[1]}}");
        QTest::newRow("standard ContractId a text") << standard << QByteArray("{\"data\":{\"ContractId\":\"1\"}}");
        QTest::newRow("standard LimitSum a number") << standard << QByteArray("{\"data\":{\"LimitSum\":1}}");
        // The answer itself must be a JSON object.
        QTest::newRow("answer a list") << standard << QByteArray("[]");
    }
    void refused() {
        QFETCH(ProductType, type);
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, read(type, body));
    }

    void standardShape_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("contractId");
        QTest::addColumn<QString>("premiumSum");
        QTest::addColumn<bool>("isRepeat");
        // Array parts are joined with no separator, so ["12","34"] reads as "1234".
        QTest::newRow("arrays joined") << QByteArray("{\"data\":{\"ContractId\":[\"12\",\"34\"],\"PremiumSum\":\"500\"},\"isRepeat\":true}")
                                       << "1234" << "500" << true;
        // Here an empty array for data, or inside it, means absent and yields empty strings.
        QTest::newRow("data an empty array") << QByteArray("{\"data\":[]}") << "" << "" << false;
        QTest::newRow("empty arrays in data") << QByteArray("{\"data\":{\"ContractId\":[]}}") << "" << "" << false;
        // A missing isRepeat reads as false.
        QTest::newRow("no isRepeat") << QByteArray("{\"message\":\"m\"}") << "" << "" << false;
    }
    void standardShape() {
        QFETCH(QByteArray, body);
        QFETCH(QString, contractId);
        QFETCH(QString, premiumSum);
        QFETCH(bool, isRepeat);
        // agrStudent is another non-motor product, so it must also read as the standard shape.
        const PoliciesProlongEntity e = read(ProductType::agrStudent, body);
        QVERIFY(std::holds_alternative<PoliciesProlongStandard>(e.value));
        QCOMPARE(e.contractId(), contractId);
        QCOMPARE(e.premiumSum(), premiumSum);
        QCOMPARE(e.isRepeat(), isRepeat);
    }

    void standardAllFields() {
        const auto e = read(ProductType::none,
                            "{\"message\":\"m\",\"data\":{\"ContractId\":[\"1\"],\"ContractName\":[\"N\"],\"DateBeg\":[\"b\"],"
                            "\"DateEnd\":[\"e\"],\"LimitSum\":\"9\",\"FullName\":[\"Ф\",\"И\"],\"PremiumSum\":\"7\"}}");
        // Aggregate order is message, contractId, contractName, dateBeg, dateEnd, fullName,
        // premiumSum, isRepeat; FullName ["Ф","И"] joins to "ФИ".
        QCOMPARE(e, (PoliciesProlongEntity{PoliciesProlongStandard{QStringLiteral("m"), QStringLiteral("1"), QStringLiteral("N"),
                                                                   QStringLiteral("b"), QStringLiteral("e"), QStringLiteral("ФИ"),
                                                                   QStringLiteral("7"), false}}));
    }

    void mapOrNull() {
        const PoliciesProlongEntity casco = read(ProductType::agrAvtoCasco, kMotor);
        // The handler members start unset; mapOrNull returns nullopt for any variant whose handler
        // is not set.
        PoliciesProlongHandlers<QString> onlyCasco;
        onlyCasco.casco = [](const PoliciesProlongCasco& c) { return c.vehiclePrice; };
        QCOMPARE(casco.mapOrNull(onlyCasco), std::optional<QString>(QStringLiteral("900000")));
        // Another variant without its handler gives nothing.
        QCOMPARE(read(ProductType::vadEdode, kMotor).mapOrNull(onlyCasco), std::nullopt);
        QCOMPARE(read(ProductType::none, "{}").mapOrNull(onlyCasco), std::nullopt);
        // The standard handler is called for a product none answer because that answer holds the
        // standard variant.
        PoliciesProlongHandlers<int> standardOnly;
        standardOnly.standard = [](const PoliciesProlongStandard&) { return 3; };
        QCOMPARE(read(ProductType::none, "{}").mapOrNull(standardOnly), std::optional<int>(3));
        // The text form names the variant.
        QVERIFY(toText(casco).startsWith(QStringLiteral("PoliciesProlongEntity.casco(")));
    }
};

// QTEST_MAIN provides main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestPoliciesProlongAnswers)
#include "tst_policies_prolong_answers.moc"
