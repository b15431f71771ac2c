// The mortgage records and the shared mortgage data: which stored and server texts read and which
// are refused as a whole, the defaults of missing keys, round trips with keys in order and exact
// big integers, the merges that tell keep, set and clear apart, the captions and the calculation
// request built from the shared data.

#include "foundation/localization/localization.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "tests/mortgage/mortgage_json_cases.h"
#include "tests/mortgage/mortgage_samples.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace mortgage_samples;

namespace {
// Reads the text as the named record; its text form, or nullopt when refused.
std::optional<QString> readAs(const QString& kind, const QByteArray& text) {
    // Maps each record name to a reader that decodes the parsed JSON into that record and renders
    // it with toText(). A name not in the map makes at() throw std::out_of_range, which the catch
    // below does not take.
    const std::map<QString, std::function<QString(const json::value&)>> readers{
        {"BankEntity", [](const json::value& v) { return toText(fromJson<BankEntity>(v)); }},
        {"CityEntity", [](const json::value& v) { return toText(fromJson<CityEntity>(v)); }},
        {"LoanAgreementEntity", [](const json::value& v) { return toText(fromJson<LoanAgreementEntity>(v)); }},
        {"CoborrowerEntity", [](const json::value& v) { return toText(fromJson<CoborrowerEntity>(v)); }},
        {"HealthInsuranceEntity", [](const json::value& v) { return toText(fromJson<HealthInsuranceEntity>(v)); }},
        {"PropertyInsuranceEntity", [](const json::value& v) { return toText(fromJson<PropertyInsuranceEntity>(v)); }},
        {"TitleInsuranceEntity", [](const json::value& v) { return toText(fromJson<TitleInsuranceEntity>(v)); }},
        {"RegistrationDataEntity", [](const json::value& v) { return toText(fromJson<RegistrationDataEntity>(v)); }},
        {"MortgagePersonalInfoEntity", [](const json::value& v) { return toText(fromJson<MortgagePersonalInfoEntity>(v)); }},
        {"ContactDataEntity", [](const json::value& v) { return toText(fromJson<ContactDataEntity>(v)); }},
        {"MortgageCommonDataState", [](const json::value& v) { return toText(fromJson<MortgageCommonDataState>(v)); }},
    };
    // Only a JsonDecodeError becomes nullopt; every other exception passes up to the test.
    try {
        return readers.at(kind)(parseJson(text));
    } catch (const JsonDecodeError&) {
        return std::nullopt;
    }
}

// Parses and decodes in one step; a decode error propagates out of the test.
template <class T>
T read(const char* text) { return fromJson<T>(parseJson(QByteArray(text))); }

// Checks two things: the text reads back to an equal value, and writing that read value gives the
// same text again, so key order and number text stay stable.
template <class T>
void roundTrip(const T& value) {
    const QString text = toJsonText(value);
    QCOMPARE(fromJsonText<T>(text), value);
    QCOMPARE(toJsonText(fromJsonText<T>(text)), text);
}

// Keys in the object's iteration order; the value must be a JSON object.
QStringList keysOf(const json::value& v) {
    QStringList out;
    for (const auto& kv : v.as_object()) out << fromStd(kv.key());
    return out;
}
} // namespace

// Registered so that captions_data can use a whole state as a column.
Q_DECLARE_METATYPE(MortgageCommonDataState)

class TestMortgageEntities : public QObject {
    Q_OBJECT

private slots:
    // The "ru" locale is set once for all tests; the captions, translate() and the grouped amounts
    // below depend on it.
    void initTestCase() { Localization::instance().setLocale(QStringLiteral("ru")); }

    // ---- reading -----------------------------------------------------------------------------

    void readsOrRefuses_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        // Each row comes from the kCases table: a name, a record kind, the JSON text and whether
        // it should read.
        for (const auto& c : mortgage_json_cases::kCases)
            QTest::newRow(c.name) << QString::fromLatin1(c.kind) << QByteArray(c.json) << c.reads;
    }
    void readsOrRefuses() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        // Only whether the text reads or is refused is checked, not the values it gives.
        QCOMPARE(readAs(kind, json).has_value(), reads);
    }

    void defaultsOfMissingKeys() {
        // Missing flag keys read as false, and missing optional members read as nullopt.
        const auto loan = read<LoanAgreementEntity>(mortgage_json_cases::kLoanWithoutFlags);
        QCOMPARE(loan.unknownInterestRate, false);
        QCOMPARE(loan.agreementNotConcluded, false);
        QVERIFY(!loan.interestRate && !loan.agreementDate && !loan.areementCity);

        const auto h = read<HealthInsuranceEntity>(
            mortgage_json_cases::kHealthMinimal);
        QCOMPARE(h.kid, QString());
        QVERIFY(!h.bloodPressure);
        QVERIFY(!h.coborrower);

        // A missing tariff key and an explicit null tariff both read as constructive.
        for (const char* text : {mortgage_json_cases::kPropertyWithoutTariff,
                                 mortgage_json_cases::kPropertyTariffNull})
            QCOMPARE(read<PropertyInsuranceEntity>(text).tariffType, TariffType::constructive);

        const auto r = read<RegistrationDataEntity>(
            mortgage_json_cases::kRegistrationNumberNull);
        // A null number reads as the same underscore placeholder a default-constructed record
        // holds.
        QCOMPARE(r.loanAgreementNumber, QStringLiteral("___________"));

        const auto p = read<MortgagePersonalInfoEntity>(mortgage_json_cases::kPersonalNulls);
        QCOMPARE(p.sex, GenderType::none);
        QVERIFY(!p.registrationAddressEntity);
        QCOMPARE(p.firstName, QString());

        // A state that has only a subject id leaves every record member empty.
        const auto s = read<MortgageCommonDataState>(mortgage_json_cases::kStateSubjectOnly);
        QCOMPARE(s.subjId, std::optional<QString>(QStringLiteral("S-1")));
        QVERIFY(!s.bank && !s.city && !s.loanAgreement && !s.contactInfo && !s.healthInsurance && !s.propertyInsurance
                && !s.titleInsurance && !s.registrationData && !s.personalInfo);
    }

    void bankFlagsAndExactIds() {
        const BankEntity b = read<BankEntity>(kBankJson);
        // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold, so the id must be
        // read as an integer.
        QCOMPARE(b.aisId, 9007199254740993LL); // beyond a double's exact range
        QVERIFY(flagOn(b.showTitle));
        QVERIFY(!flagOn(b.showDate));
        // A flag stored as 2 is kept as 2 for writing back, while flagOn() treats it as off.
        QCOMPARE(b.showPersonDangerActivity, qint64(2)); // written back as read ...
        QVERIFY(!flagOn(b.showPersonDangerActivity)); // ... and off
        // Writing the bank back gives the same text as re-serializing the input, so odd flag
        // values and the big id survive.
        QCOMPARE(toJsonText(b), serializeJson(parseJson(QByteArray(kBankJson))));
    }

    // ---- writing -----------------------------------------------------------------------------

    void roundTrips() {
        roundTrip(bank());
        roundTrip(city());
        roundTrip(loan());
        roundTrip(health(true));
        roundTrip(health(false));
        roundTrip(propertyRecord(true));
        PropertyInsuranceEntity withQuestions = propertyRecord(false);
        // Adds a questions list so that the optional list is covered when present as well as when
        // absent.
        withQuestions.questions = QList<QuestionEntity>{{7, QStringLiteral("Деревянные перекрытия?"), QString()}};
        roundTrip(withQuestions);
        roundTrip(title());
        roundTrip(personalInfo());
        roundTrip(fullState());
        // An empty state must also round-trip, with its all-null members.
        roundTrip(MortgageCommonDataState{});
        // The big KLADR code survives exactly.
        QCOMPARE(fromJsonText<PropertyInsuranceEntity>(toJsonText(propertyRecord())).cladrAddressEntity->kladr,
                 69000001000012345LL);
    }

    void keysInOrderAndNullsWritten() {
        // An empty state writes every key as null, in a fixed order with subjId last.
        QCOMPARE(toJsonText(MortgageCommonDataState{}),
                 QStringLiteral("{\"bank\":null,\"city\":null,\"loanAgreement\":null,\"contactInfo\":null,"
                                "\"healthInsurance\":null,\"propertyInsurance\":null,\"titleInsurance\":null,"
                                "\"registrationData\":null,\"personalInfo\":null,\"subjId\":null}"));
        QCOMPARE(keysOf(toJson(health())), (QStringList{"bloodPressure", "coborrower", "weight", "height", "birthDate",
                                                        "gender", "dangerActivity", "kid"}));
        QCOMPARE(keysOf(toJson(coborrower())),
                 (QStringList{"birthdate", "percentage", "height", "weight", "dangerActivity", "gender"}));
        QCOMPARE(keysOf(toJson(PropertyInsuranceEntity{})),
                 (QStringList{"questions", "area", "type", "tariffType", "hasWoodenElements", "needToInsureFinishing",
                              "buildYearBefore1981", "cladrAddress", "yearOfBuilding", "cladr", "egrn",
                              "cladrAddressEntity", "egrnAddressEntity"}));
        QCOMPARE(keysOf(toJson(LoanAgreementEntity{})),
                 (QStringList{"loanAmount", "interestRate", "agreementDate", "areementCity", "unknownInterestRate",
                              "agreementNotConcluded"}));
        // Personal info writes 20 keys, with "sex" last.
        QCOMPARE(keysOf(toJson(MortgagePersonalInfoEntity{})).size(), 20);
        QCOMPARE(keysOf(toJson(MortgagePersonalInfoEntity{})).last(), QStringLiteral("sex"));
        // QuestionEntity writes its question text under "question_text".
        QCOMPARE(toJsonText(QuestionEntity{1, QStringLiteral("Q"), QStringLiteral("T")}),
                 QStringLiteral("{\"id\":1,\"name\":\"Q\",\"question_text\":\"T\"}"));
        RegistrationDataEntity r;
        QCOMPARE(r.loanAgreementNumber, QStringLiteral("___________"));
        // toText() renders fields as "name: value" pairs joined by ", ".
        QVERIFY(toText(bank()).contains(QStringLiteral("name: Банк Восток, aisId: 42")));
    }

    // ---- shared data -------------------------------------------------------------------------

    void mergeHealth() {
        // A merge into an empty cubit creates the record. A field not given gets an empty text,
        // and optionals stay nullopt.
        MortgageCommonDataCubit cubit;
        // A first merge makes the record with empty texts where nothing was given.
        cubit.updateHealthInsurance({.bloodPressure = QStringLiteral("120/80")});
        HealthInsuranceEntity made;
        made.bloodPressure = QStringLiteral("120/80");
        QCOMPARE(cubit.healthInsurance(), std::optional(made));

        // After a full record is set, a merge that gives only weight keeps every other field, the
        // co-borrower included.
        cubit.setHealthInsurance(health(true));
        // Not given: kept.
        cubit.updateHealthInsurance({.weight = QStringLiteral("85")});
        QCOMPARE(cubit.healthInsurance()->coborrower, std::optional(coborrower()));
        QCOMPARE(cubit.healthInsurance()->weight, QStringLiteral("85"));
        QCOMPARE(cubit.healthInsurance()->bloodPressure, std::optional<QString>(QStringLiteral("120/80")));
        // Cleared: gone.
        cubit.updateHealthInsurance({.coborrower = FieldChange<CoborrowerEntity>::cleared()});
        QVERIFY(!cubit.healthInsurance()->coborrower);
        QCOMPARE(cubit.healthInsurance()->weight, QStringLiteral("85"));
        // Set.
        CoborrowerEntity other = coborrower();
        other.percentage = QStringLiteral("10");
        // Several fields can be set in one merge; a plain value means "set".
        cubit.updateHealthInsurance({.coborrower = other, .gender = GenderType::female});
        QCOMPARE(cubit.healthInsurance()->coborrower, std::optional(other));
        QCOMPARE(cubit.healthInsurance()->gender, GenderType::female);
    }

    void mergeProperty() {
        // The first merge creates the record. Type and tariff take their defaults, flat and
        // constructive, and questions stays empty.
        MortgageCommonDataCubit cubit;
        // A first merge with addresses keeps them; type and tariff take their defaults.
        cubit.updatePropertyInsurance({.cladrAddressEntity = address(QStringLiteral("Советская")),
                                       .egrnAddressEntity = address(QStringLiteral("Ленина"))});
        QCOMPARE(cubit.propertyInsurance()->type, PropertyType::flat);
        QCOMPARE(cubit.propertyInsurance()->tariffType, TariffType::constructive);
        QCOMPARE(cubit.propertyInsurance()->cladrAddressEntity, std::optional(address(QStringLiteral("Советская"))));
        QCOMPARE(cubit.propertyInsurance()->egrnAddressEntity, std::optional(address(QStringLiteral("Ленина"))));
        QVERIFY(!cubit.propertyInsurance()->questions);

        // Merging area and year into a set record keeps the record's own type and tariff, house
        // and finishing.
        cubit.setPropertyInsurance(propertyRecord());
        cubit.updatePropertyInsurance({.area = QStringLiteral("60"), .yearOfBuilding = QStringLiteral("2001")});
        QCOMPARE(cubit.propertyInsurance()->type, PropertyType::house);
        QCOMPARE(cubit.propertyInsurance()->tariffType, TariffType::finishing);
        QCOMPARE(cubit.propertyInsurance()->area, std::optional<QString>(QStringLiteral("60")));
        // Clearing one flag leaves the other fields, such as yearOfBuilding, in place.
        cubit.updatePropertyInsurance({.buildYearBefore1981 = FieldChange<bool>::cleared()});
        QVERIFY(!cubit.propertyInsurance()->buildYearBefore1981);
        QCOMPARE(cubit.propertyInsurance()->yearOfBuilding, std::optional<QString>(QStringLiteral("2001")));
    }

    void settersClearAndReplace() {
        MortgageCommonDataCubit cubit;
        // Counts each stateChanged emission.
        QSignalSpy changes(&cubit, &CubitBase::stateChanged);
        cubit.setBank(bank());
        cubit.setCity(city());
        cubit.setBank(std::nullopt);
        QVERIFY(!cubit.bank());
        QCOMPARE(cubit.city(), std::optional(city()));
        cubit.replaceState(fullState());
        QCOMPARE(cubit.state(), fullState());
        cubit.clear();
        QCOMPARE(cubit.state(), MortgageCommonDataState{});
        // Five changes were published: two setBank calls, setCity, replaceState and clear.
        QCOMPARE(changes.count(), 5);
        // A clear on a state that is already empty is equal to it and publishes nothing.
        cubit.clear(); // equal: nothing published
        QCOMPARE(changes.count(), 5);
    }

    void captions_data() {
        QTest::addColumn<MortgageCommonDataState>("state");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typeCaption");
        QTest::addColumn<QString>("bankInfo");
        QTest::addColumn<QString>("healthInfo");
        MortgageCommonDataState titleOnly;
        titleOnly.titleInsurance = title();
        // With only title insurance, the type reads as unkown, yet the caption names both kinds.
        // bankInfo joins an empty city, an empty bank and an amount of 0 with " • ".
        QTest::newRow("title only") << titleOnly << int(MortgageType::unkown) << "Жизнь/здоровье и Имущество"
                                    << " •  • 0" << "";
        MortgageCommonDataState healthOnly;
        healthOnly.healthInsurance = health();
        healthOnly.bank = bank();
        healthOnly.city = city();
        QTest::newRow("health") << healthOnly << int(MortgageType::health) << "Жизнь/здоровье"
                                << "Тверь • Банк Восток • 0" << QStringLiteral("15.06.1985 • 180 см • 80 кг • ") + translate(QStringLiteral("man"));
        MortgageCommonDataState propertyOnly;
        propertyOnly.propertyInsurance = propertyRecord();
        propertyOnly.loanAgreement = loan();
        // With property insurance and a loan, the amount is shown with space-grouped thousands.
        QTest::newRow("property") << propertyOnly << int(MortgageType::stuff) << "Имущество" << " •  • 3 500 000" << "";
        MortgageCommonDataState both = fullState();
        // A gender of none leaves an empty last part after the separator.
        both.healthInsurance->gender = GenderType::none;
        QTest::newRow("both") << both << int(MortgageType::stuffAndHealth) << "Жизнь/здоровье и Имущество"
                              << "Тверь • Банк Восток • 3 500 000" << "15.06.1985 • 180 см • 80 кг • ";
    }
    void captions() {
        QFETCH(MortgageCommonDataState, state);
        QFETCH(int, type);
        // The type is compared as an int because the column holds an int.
        QCOMPARE(int(state.mortgageType()), type);
        QTEST(state.mortgageTypeCaption(), "typeCaption");
        QTEST(state.bankInfo(), "bankInfo");
        QTEST(state.healthInfo(), "healthInfo");
    }

    void personAndRegistrationCaptions() {
        const MortgageCommonDataState s = fullState();
        // Person caption: full name, birth date and passport, joined by " • ". An empty state
        // gives an empty text.
        QCOMPARE(s.personInfo(), QStringLiteral("Иванов Иван • 15.06.1985 • 4510 123456"));
        // The registration period is shown as "с … по …" with day.month.year dates.
        QCOMPARE(s.registrationDate(), QStringLiteral("с 01.03.2023 по 28.02.2024"));
        QCOMPARE(MortgageCommonDataState{}.personInfo(), QString());
    }

    // ---- calculation request -----------------------------------------------------------------

    void feedbackFromFullState() {
        MortgageCommonDataCubit cubit;
        cubit.replaceState(fullState());
        // The contact fields are passed in, and the free text is left as nullopt.
        const auto f = cubit.getFeedbackEntity(QStringLiteral("ivan@example.test"), QStringLiteral("Иванов Иван"),
                                               QStringLiteral("+7 (912) 345-6789"), std::nullopt);
        const json::value v = toJson(f);
        // The request writes 37 keys, from "addressRegisration" to "formCode", and a nullopt text
        // is written as null.
        QCOMPARE(v.as_object().size(), std::size_t(37));
        QCOMPARE(keysOf(v).first(), QStringLiteral("addressRegisration"));
        QCOMPARE(keysOf(v).last(), QStringLiteral("formCode"));
        QVERIFY(v.as_object().at("text").is_null());
        QCOMPARE(f.theme, std::optional<QString>(QStringLiteral("Рассчитать стоимость")));
        QCOMPARE(f.city, std::optional<QString>(QStringLiteral("Тверь")));
        // The agreement city is sent as a code text, not as the city name.
        QCOMPARE(f.cityOfTheAgreement, std::optional<QString>(QStringLiteral("7700000000000")));
        // Genders are sent as Russian words, flags as "true"/"false" text, and the tariff as
        // "TariffType." followed by its name.
        QCOMPARE(f.sex, std::optional<QString>(QStringLiteral("мужской")));
        QCOMPARE(f.coborrowSex, std::optional<QString>(QStringLiteral("женский")));
        QCOMPARE(f.coborrowDangerActivity, std::optional<QString>(QStringLiteral("true")));
        QCOMPARE(f.personDangerActivity, std::optional<QString>(QStringLiteral("false")));
        QCOMPARE(f.heigth, std::optional<QString>(QStringLiteral("180")));
        QCOMPARE(f.tariffType, std::optional<QString>(QStringLiteral("TariffType.finishing")));
        QCOMPARE(f.propertyType, std::optional<QString>(displayText(PropertyType::house)));
        // The loan balance is sent with grouped thousands, as shown on screen.
        QCOMPARE(f.loanBalance, std::optional<QString>(QStringLiteral("3 500 000")));
        QCOMPARE(f.countDeals, std::optional<QString>(QStringLiteral("2")));
        // Fields that the state does not fill stay nullopt.
        QVERIFY(!f.arterialPressure && !f.formCode && !f.insurancePremium);
    }

    void feedbackForPropertyAlone() {
        // With property insurance alone, only the property flag reads "true", the given text is
        // passed through, and every person, co-borrower, bank and loan field stays nullopt.
        MortgageCommonDataCubit cubit;
        cubit.setPropertyInsurance(propertyRecord(false));
        const auto f = cubit.getFeedbackEntity({}, {}, {}, QStringLiteral("позвоните вечером"));
        QCOMPARE(f.insuranceNs, std::optional<QString>(QStringLiteral("false")));
        QCOMPARE(f.insuranceIpotek, std::optional<QString>(QStringLiteral("true")));
        QCOMPARE(f.insuranceTitle, std::optional<QString>(QStringLiteral("false")));
        QCOMPARE(f.text, std::optional<QString>(QStringLiteral("позвоните вечером")));
        QVERIFY(!f.sex && !f.birthdate && !f.personDangerActivity && !f.coborrowSex && !f.coborrowDangerActivity
                && !f.countDeals && !f.bankCreditor && !f.city && !f.loanBalance);
    }
};

QTEST_GUILESS_MAIN(TestMortgageEntities)
#include "tst_mortgage_entities.moc"
