// The travel values: enum codes, the amount reader and the date shifts, the stored draft format
// (every union case, key order, defaults and rejections), the policyholder's names and the
// catalogue shipped with the app.

#include "foundation/domain/product_type.h"
#include "foundation/localization/localization.h"
#include "features/product/data/product_data.h"
#include "features/product/domain/product_draft_state.h"
#include "features/product/domain/product_utils.h"
#include "tests/support/travel_samples.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

using namespace travel_samples;
using namespace std::chrono_literals;

namespace {
// Collects the keys of a JSON object in the order the object yields them, so a test can compare
// the written key order exactly with a QStringList.
QStringList keysOf(const json::value& v) {
    QStringList keys;
    for (const auto& kv : v.as_object()) keys << fromStd(kv.key());
    return keys;
}
// Decodes the text as a draft and returns the JsonDecodeError message, or an empty string when
// decoding succeeds. Any other exception type is not caught here and leaves through the caller,
// failing that test.
QString decodeError(const QString& text) {
    try {
        fromJsonText<ProductDraftEntity>(text);
    } catch (const JsonDecodeError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}
// Builds one fixed error (message and code 503), so every failure case in the round trip carries
// an equal error and the draft comparison can succeed.
ErrorModel failure() {
    ErrorModel e;
    e.message = QStringLiteral("Сервер недоступен");
    e.code = 503;
    return e;
}
} // namespace
// These declarations let QTest::addColumn and QFETCH carry optionals and whole drafts through
// QVariant in the data-driven tests.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(ProductDraftEntity)

class TestProductEntities : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests: the tables are loaded and Russian is chosen, because several
    // expected texts, such as the payment type text, are the Russian ones.
    void initTestCase() {
        Localization::instance().loadTables();
        Localization::instance().setLocale(QStringLiteral("ru"));
    }

    // ---- enums and helpers ----------------------------------------------------------------

    void backOfficeCodes() {
        // The gender and currency enums map to short back-office codes. The none value of each
        // maps to an empty string, not to a placeholder code.
        QCOMPARE(code(ProductGenderType::male), QStringLiteral("М"));
        QCOMPARE(code(ProductGenderType::female), QStringLiteral("Ж"));
        QCOMPARE(code(ProductGenderType::none), QString());
        QCOMPARE(code(ProductCurrencyType::rub), QStringLiteral("RUR"));
        // For currency, code() gives the text code and unicode() gives the display symbol, and
        // each has its own table.
        QCOMPARE(unicode(ProductCurrencyType::rub), QStringLiteral("₽"));
        QCOMPARE(code(ProductCurrencyType::eur), QStringLiteral("EUR"));
        QCOMPARE(unicode(ProductCurrencyType::eur), QStringLiteral("€"));
        QCOMPARE(code(ProductCurrencyType::none), QString());
        QCOMPARE(unicode(ProductCurrencyType::none), QString());
        // Only the travel product is expected to have a conditions document, an https link ending
        // in the PDF name. The student product gives an empty string.
        QCOMPARE(conditionsUrl(ProductType::agrStudent), QString());
        QVERIFY(conditionsUrl(ProductType::agrTravelb2c).startsWith(QStringLiteral("https://")));
        QVERIFY(conditionsUrl(ProductType::agrTravelb2c).endsWith(QStringLiteral("/insurance_conditions.pdf")));
        // The payment text comes from the localization tables, so it depends on the Russian locale
        // chosen in initTestCase.
        QCOMPARE(paymentTextValue(ProductPaymentType::cTypePaySberbank), QStringLiteral("Банковская карта онлайн"));
        QCOMPARE(icon(ProductPaymentType::cTypePaySBPElplat).path(), QStringLiteral("res/assets/svg/ic_product_payment_sbp.svg"));
    }

    // Purpose parsing matches the enum name exactly and is case-sensitive: a lower-case, empty or
    // unknown name gives none, and none of these rows throws.
    void purposeFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ProductPurposeOfTheTripType>("type");
        QTest::newRow("work 2") << "clsWork2" << ProductPurposeOfTheTripType::clsWork2;
        QTest::newRow("residence") << "clsResidencePermit" << ProductPurposeOfTheTripType::clsResidencePermit;
        QTest::newRow("lower case") << "clswork2" << ProductPurposeOfTheTripType::none;
        QTest::newRow("empty") << "" << ProductPurposeOfTheTripType::none;
        QTest::newRow("unknown") << "clsWork4" << ProductPurposeOfTheTripType::none;
    }
    void purposeFromText() {
        QFETCH(QString, text);
        QFETCH(ProductPurposeOfTheTripType, type);
        QCOMPARE(ProductPurposeOfTheTrip::getTypeFromString(text), type);
    }

    // Blanks act as thousands separators and a single comma as the decimal point, so "1 000,50"
    // reads as 1000.5. Text that cannot be read, empty text and an absent value each give an empty
    // optional, never zero.
    void clearNumber_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<std::optional<double>>("number");
        QTest::newRow("grouped decimal") << std::optional<QString>("1 000,50") << std::optional<double>(1000.5);
        QTest::newRow("integer") << std::optional<QString>("100000") << std::optional<double>(100000);
        QTest::newRow("grouped") << std::optional<QString>("150 000") << std::optional<double>(150000);
        QTest::newRow("no-break blank") << std::optional<QString>(QStringLiteral("1\u00a0234,5")) << std::optional<double>(1234.5);
        QTest::newRow("letters") << std::optional<QString>("abc") << std::optional<double>();
        // A second comma makes the text unreadable instead of being dropped, so "1,2,3" gives no
        // number.
        QTest::newRow("two commas") << std::optional<QString>("1,2,3") << std::optional<double>();
        QTest::newRow("empty") << std::optional<QString>("") << std::optional<double>();
        QTest::newRow("null") << std::optional<QString>() << std::optional<double>();
    }
    void clearNumber() {
        QFETCH(std::optional<QString>, text);
        QFETCH(std::optional<double>, number);
        QCOMPARE(ProductUtils::getClearNumFromString(text), number);
    }

    // The start date is dd.MM.yyyy text shifted by `days`. With no start date, the clock's today
    // is used. A date that does not exist, or text that is not a date, gives an empty string.
    void dateShifts_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<std::optional<QString>>("from");
        QTest::addColumn<QString>("shifted");
        // 28.02 plus one day rolls over into March in a common year. The next row shows the same
        // shift landing on 29.02 in a leap year.
        QTest::newRow("end of february") << QDate(2023, 5, 5) << 1 << std::optional<QString>("28.02.2023") << "01.03.2023";
        QTest::newRow("leap day") << QDate(2023, 5, 5) << 1 << std::optional<QString>("28.02.2024") << "29.02.2024";
        QTest::newRow("new year") << QDate(2023, 5, 5) << 2 << std::optional<QString>("30.12.2023") << "01.01.2024";
        // No start date here, so the count starts from the virtual clock's date: 31.08 plus two
        // days gives 02.09.
        QTest::newRow("today") << QDate(2023, 8, 31) << 2 << std::optional<QString>() << "02.09.2023";
        QTest::newRow("no date") << QDate(2023, 5, 5) << 1 << std::optional<QString>("31.02.2023") << "";
        QTest::newRow("garbage") << QDate(2023, 5, 5) << 1 << std::optional<QString>("tomorrow") << "";
    }
    void dateShifts() {
        QFETCH(QDate, today);
        QFETCH(int, days);
        QFETCH(std::optional<QString>, from);
        QFETCH(QString, shifted);
        // The injected clock fixes today, so the expected strings do not depend on the day the
        // test runs.
        VirtualClock clock(QDateTime(today, QTime(9, 30)));
        QCOMPARE(ProductUtils::incrementDayToDateTime(days, from, clock), shifted);
    }

    // The limit is today plus six months, written as dd.MM.yyyy. A day that the target month lacks
    // runs on into the next month instead of being clamped to the month's end.
    void sixMonthsRunOn_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("limit");
        // 31 February: 2 March in a leap year, 3 March otherwise.
        QTest::newRow("31 august, leap february") << QDate(2023, 8, 31) << "02.03.2024";
        QTest::newRow("31 august") << QDate(2024, 8, 31) << "03.03.2025";
        // Without overflow the day stays the same: 15 January gives 15 July.
        QTest::newRow("15 january") << QDate(2024, 1, 15) << "15.07.2024";
        // October plus six months crosses into the following year's April.
        QTest::newRow("into next year") << QDate(2024, 10, 1) << "01.04.2025";
    }
    void sixMonthsRunOn() {
        QFETCH(QDate, today);
        QFETCH(QString, limit);
        // The clock is set one minute before midnight, and each expected limit still follows from
        // the date alone.
        VirtualClock clock(QDateTime(today, QTime(23, 59)));
        QCOMPARE(ProductUtils::incrementMonthToDateTime(clock), limit);
    }

    // ---- the stored draft --------------------------------------------------------------------

    void draftRoundTrip_data() {
        // Each row builds a draft with a different set of union cases and filled fields. Every row
        // must survive writing and reading back unchanged.
        QTest::addColumn<ProductDraftEntity>("draft");
        // The flags are flipped away from their read defaults (readingDefaults expects true,
        // false, false), so the round trip proves that written values win over the defaults.
        ProductDraftEntity full = fullDraft();
        full.isPassListener = false;
        full.inRussia = true;
        full.applicationProcess = true;
        // The price text is grouped with blanks. The payment URL and QR text are set because they
        // belong to the stored calc keys checked in draftFormat.
        full.productPreliminaryPriceState = price(QStringLiteral("12 345,60"), QStringLiteral("13 000"),
                                                  ProductPaymentType::cTypePaySberbank);
        full.productPreliminaryPriceState->calc.paymentUrl = QStringLiteral("https://pay.example/travel?id=1");
        full.productPreliminaryPriceState->calc.qrText = QStringLiteral("https://qr.nspk.ru/AS1?type=02");
        QTest::newRow("everything, data cases") << full;

        // All three top-level unions are put in their initial case. The holder state is engaged
        // but default, so the next rows can reach its nested address union through ->.
        ProductDraftEntity initial = tripDraft();
        initial.productSumInsuredState = ProductSumInsuredState{UnionInitial{}};
        initial.productInsuranceProgramState = ProductInsuranceProgramState{UnionInitial{}};
        initial.productProgramInsuredState = ProductProgramInsuredState{UnionInitial{}};
        initial.productInsuredState = ProductInsuredState{};
        QTest::newRow("initial cases") << initial;

        // The draft is copied from the initial row, then every union is moved to loading,
        // including the address union nested in the holder.
        ProductDraftEntity loading = initial;
        loading.productSumInsuredState = ProductSumInsuredState{UnionLoading{}};
        loading.productInsuranceProgramState = ProductInsuranceProgramState{UnionLoading{}};
        loading.productProgramInsuredState = ProductProgramInsuredState{UnionLoading{}};
        loading.productInsuredState->productEnteringAnAddressState = ProductEnteringAnAddressState{UnionLoading{}};
        QTest::newRow("loading cases") << loading;

        // Every union carries the same failure() error, so its message and code must survive the
        // round trip too.
        ProductDraftEntity failed = initial;
        failed.productSumInsuredState = ProductSumInsuredState{UnionFailure{failure()}};
        failed.productInsuranceProgramState = ProductInsuranceProgramState{UnionFailure{failure()}};
        failed.productProgramInsuredState = ProductProgramInsuredState{UnionFailure{failure()}};
        failed.productInsuredState->productEnteringAnAddressState = ProductEnteringAnAddressState{UnionFailure{failure()}};
        QTest::newRow("failure cases") << failed;

        // Only id and productType are filled. The rejection table shows these are the two keys the
        // reader requires, and every optional step state stays absent.
        ProductDraftEntity bare;
        bare.id = QStringLiteral("id-1");
        bare.productType = ProductType::agrStudent;
        QTest::newRow("nothing filled") << bare;
    }
    // Decoding the written text must give an equal draft. Writing that decoded draft again must
    // give the same text character for character, so both the key order and the number formatting
    // are deterministic.
    void draftRoundTrip() {
        QFETCH(ProductDraftEntity, draft);
        const QString text = toJsonText(draft);
        QCOMPARE(fromJsonText<ProductDraftEntity>(text), draft);
        // The same again: writing is stable.
        QCOMPARE(toJsonText(fromJsonText<ProductDraftEntity>(text)), text);
    }

    // Answer-of-the-moment fields (email check, async snapshots, success flag) are set to
    // non-default values so the test can prove that none of them is written and that reading
    // brings back their defaults.
    void draftFormat() {
        ProductDraftEntity d = fullDraft();
        d.productPreliminaryPriceState = price(QStringLiteral("4 500"));
        d.productPreliminaryPriceState->calc.emailValidate = true;
        d.productPreliminaryPriceState->asyncSnapshot = ProductPreliminaryPriceState::Snapshot::waiting();
        d.productPreliminaryPriceState->applicationProcessSuccess = true;
        d.productCountrySelectionState->asyncSnapshot = AsyncSnapshot<bool, ErrorModel>::waiting();
        const json::value v = toJson(d);
        // The top-level keys must come out in exactly this order: identity and flags first, then
        // the step states.
        QCOMPARE(keysOf(v), (QStringList{"id", "productType", "isPassListener", "inRussia", "dateTimeCreate",
                                         "applicationProcess", "remoteApplicationProcess", "productCountrySelectionState",
                                         "productTravelDatesState", "productPurposeOfTheTripState",
                                         "productSumInsuredState", "productInsuranceProgramState",
                                         "productNumberAndAgeOfLampoonState", "productProgramInsuredState",
                                         "productPreliminaryPriceState", "productInsuredState", "productTravelersState"}));
        const QString text = serializeJson(v);
        // The 17-digit kladr must be written as a bare JSON integer. A double holds only 53 bits
        // of integer (about 9.007e15), so 77000000000017234 would lose its last digits if it went
        // through floating point. On failure, QVERIFY2 prints the whole text.
        QVERIFY2(text.contains(QStringLiteral("\"kladr\":77000000000017234")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\"lastName\":\"Иванов\"")));
        QVERIFY(text.contains(QStringLiteral("\"productType\":\"agrTravelb2c\"")));
        // Answers of the moment are never stored.
        const auto& priceJson = v.as_object().at("productPreliminaryPriceState");
        // Although emailValidate, asyncSnapshot and applicationProcessSuccess were set above, only
        // calc and paymentType appear.
        QCOMPARE(keysOf(priceJson), (QStringList{"calc", "paymentType"}));
        QCOMPARE(keysOf(priceJson.as_object().at("calc")),
                 (QStringList{"subjId", "contractId", "preliminaryPrice", "finalPrice", "paymentUrl", "qrText"}));
        // The country state keeps its lists, search text and flags, and its asyncSnapshot is
        // dropped.
        QCOMPARE(keysOf(v.as_object().at("productCountrySelectionState")),
                 (QStringList{"countries", "searchCountries", "selectedCountries", "searchText",
                              "atLeastOneCountryIsPartOfTheCis", "inYouAlreadyAbroad"}));
        // A union writes its case's fields, then the tag; amounts as integers.
        const auto& sums = v.as_object().at("productSumInsuredState");
        // A union writes the fields of its case first and the runtimeType tag last. Here the tag
        // names the data case.
        QCOMPARE(keysOf(sums).last(), QStringLiteral("runtimeType"));
        QCOMPARE(sums.as_object().at("runtimeType"), json::value("data"));
        // Each sum option is written as a title string plus an integer value: 50000, not 50000.0.
        QVERIFY(serializeJson(sums).contains(QStringLiteral("{\"title\":\"50 000\",\"value\":50000}")));
        // A case with no fields writes only its tag.
        QCOMPARE(serializeJson(toJson(ProductSumInsuredState{UnionInitial{}})), QStringLiteral("{\"runtimeType\":\"initial\"}"));
        // This walks to the first value of the first program. Those value objects use the
        // snake_case keys of ProductProgramInsuredValueEntity, unlike the camelCase keys
        // elsewhere.
        const auto& values = v.as_object().at("productProgramInsuredState").as_object().at("programs").as_array()[0]
                                 .as_object().at("values").as_array()[0];
        QCOMPARE(keysOf(values), (QStringList{"text_ru", "text_eng", "value", "number_sport"}));

        // Reading the JSON back brings each transient field back as its default: false, an empty
        // optional, and an empty snapshot.
        const ProductDraftEntity back = fromJson<ProductDraftEntity>(v);
        QVERIFY(!(back.productPreliminaryPriceState->calc.emailValidate));
        QVERIFY(!(back.productPreliminaryPriceState->asyncSnapshot));
        QVERIFY(!(back.productPreliminaryPriceState->applicationProcessSuccess));
        QCOMPARE(back.productCountrySelectionState->asyncSnapshot, (AsyncSnapshot<bool, ErrorModel>{}));
    }

    // Most keys are absent or null in this text. The test pins the default that the reader puts in
    // place for each one.
    void readingDefaults() {
        const ProductDraftEntity d = fromJsonText<ProductDraftEntity>(
            QStringLiteral(R"({"id": "a", "productType": "agrTravelb2c",
                "productTravelDatesState": {}, "productPurposeOfTheTripState": {"selectedIndex": null},
                "productNumberAndAgeOfLampoonState": {"insureds": ["01.01.1990"]},
                "productPreliminaryPriceState": {"calc": {}},
                "productInsuredState": {"lastName": null, "productEnteringAnAddressState": null},
                "productTravelersState": {"travelers": [{}]},
                "productCountrySelectionState": {"selectedCountries": [{"id": 1, "name": "Турция", "codeOkcm": 792}]}})"));
        // isPassListener defaults to true when absent, unlike the other flags, which default to
        // false.
        QCOMPARE(d.isPassListener, true);
        QCOMPARE(d.inRussia, false);
        QCOMPARE(d.applicationProcess, false);
        QVERIFY(!(d.remoteApplicationProcess));
        QCOMPARE(d.dateTimeCreate, QString());
        // An empty dates object gives a 365-day count, kept as text, and a single-trip policy.
        QCOMPARE(d.productTravelDatesState->countDay, QStringLiteral("365"));
        QCOMPARE(d.productTravelDatesState->policyParametersType, PolicyParametersType::single);
        QCOMPARE(d.productTravelDatesState->productAgrType, ProductAgrType::none);
        QCOMPARE(d.productPurposeOfTheTripState->productPurposeOfTheTripType, ProductPurposeOfTheTripType::none);
        // A null selectedIndex reads as absent, so null and a missing key behave the same here.
        QVERIFY(!(d.productNumberAndAgeOfLampoonState->selectedIndex));
        QCOMPARE(d.productPreliminaryPriceState->calc, ProductCalcEntity{});
        // A missing payment type reads as the SBP payment type, not as none.
        QCOMPARE(d.productPreliminaryPriceState->paymentType, ProductPaymentType::cTypePaySBPElplat);
        QCOMPARE(d.productInsuredState->genderIndex, 0);
        QCOMPARE(d.productInsuredState->docType, ProductPassport::none);
        // A null address union inside the holder reads as a default union instead of being
        // rejected. An untagged union object, by contrast, is refused (see readingRejections).
        QCOMPARE(d.productInsuredState->productEnteringAnAddressState, ProductEnteringAnAddressState{});
        // An empty traveller object gets showInsuredIsTheInsured set to true and no gender index.
        QCOMPARE(d.productTravelersState->travelers.first().showInsuredIsTheInsured, true);
        QVERIFY(!(d.productTravelersState->travelers.first().genderIndex));
        // isSelected is not taken from the stored country, so it reads as false.
        QCOMPARE(d.productCountrySelectionState->selectedCountries.first().isSelected, false);
        QVERIFY(!(d.productCountrySelectionState->inYouAlreadyAbroad));
        // A new step state of the number-and-age step shows one card to fill.
        QCOMPARE(ProductNumberAndAgeOfLampoonState{}.insureds, QStringList{QString()});
    }

    // Each row gives a broken JSON text and the expected start of the error. The error path joins
    // keys with dots and marks array positions as [n].
    void readingRejections_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("no id") << R"({"productType": "agrTravelb2c"})" << "id: required key missing";
        // A null value for a required key is reported the same way as a missing key.
        QTest::newRow("null product") << R"({"id": "a", "productType": null})" << "productType: required key missing";
        // Enum names must match exactly: "agrTravel" is not accepted as a prefix of a known
        // product.
        QTest::newRow("unknown product") << R"({"id": "a", "productType": "agrTravel"})" << "productType: unknown enum value";
        // A tag that names no case is reported with the tag quoted.
        QTest::newRow("unknown union case")
            << R"({"id": "a", "productType": "none", "productSumInsuredState": {"runtimeType": "ready"}})"
            << "productSumInsuredState.runtimeType: Invalid union type \"ready\"!";
        // An object with no runtimeType is reported as the tag "null", not as a missing key.
        QTest::newRow("untagged union")
            << R"({"id": "a", "productType": "none", "productProgramInsuredState": {"programs": []}})"
            << "productProgramInsuredState.runtimeType: Invalid union type \"null\"!";
        QTest::newRow("unknown payment type")
            << R"({"id": "a", "productType": "none", "productPreliminaryPriceState": {"calc": {}, "paymentType": "cash"}})"
            << "productPreliminaryPriceState.paymentType: unknown enum value";
        // The price state is optional, but once it is present its calc is required.
        QTest::newRow("price without calc")
            << R"({"id": "a", "productType": "none", "productPreliminaryPriceState": {}})"
            << "productPreliminaryPriceState.calc: required key missing";
        // Prices are stored as strings, and a JSON number is not converted.
        QTest::newRow("number as price")
            << R"({"id": "a", "productType": "none", "productPreliminaryPriceState": {"calc": {"finalPrice": 5}}})"
            << "productPreliminaryPriceState.calc.finalPrice: expected string";
        QTest::newRow("birth dates missing")
            << R"({"id": "a", "productType": "none", "productNumberAndAgeOfLampoonState": {"selectedIndex": 1}})"
            << "productNumberAndAgeOfLampoonState.insureds: required key missing";
        // The error path carries the index of the bad list element.
        QTest::newRow("birth date not a text")
            << R"({"id": "a", "productType": "none", "productNumberAndAgeOfLampoonState": {"insureds": [19900101]}})"
            << "productNumberAndAgeOfLampoonState.insureds[0]: expected string";
        // A country in the list must carry its codeOkcm, even though id and name are given.
        QTest::newRow("country without code")
            << R"({"id": "a", "productType": "none", "productCountrySelectionState": {"countries": [{"id": 1, "name": "x"}]}})"
            << "productCountrySelectionState.countries[0].codeOkcm: required key missing";
        QTest::newRow("unknown gender")
            << R"({"id": "a", "productType": "none", "productInsuredState": {"gender": "other"}})"
            << "productInsuredState.gender: unknown enum value";
        QTest::newRow("unknown document")
            << R"({"id": "a", "productType": "none", "productInsuredState": {"docType": "kdPassportUSSR"}})"
            << "productInsuredState.docType: unknown enum value";
        // kladr must be a JSON integer. A numeric string such as "77" is refused, matching how
        // draftFormat writes it.
        QTest::newRow("address with text kladr")
            << R"({"id": "a", "productType": "none", "productInsuredState": {"productEnteringAnAddressState":
                  {"addresses": [{"title": "t", "fias": 8, "kladr": "77", "country": "R"}], "runtimeType": "data"}}})"
            << "productInsuredState.productEnteringAnAddressState.addresses[0].kladr: expected integer";
        // The failure case requires its error field. The reported path names the field directly,
        // without runtimeType.
        QTest::newRow("failure without error")
            << R"({"id": "a", "productType": "none", "productInsuranceProgramState": {"runtimeType": "failure"}})"
            << "productInsuranceProgramState.error: required key missing";
        QTest::newRow("unknown trip kind")
            << R"({"id": "a", "productType": "none", "productTravelDatesState": {"policyParametersType": "twice"}})"
            << "productTravelDatesState.policyParametersType: unknown enum value";
    }
    // decodeError returns an empty string when the text decodes. An empty string never starts with
    // a non-empty expected error, so a row that decodes by mistake fails here.
    void readingRejections() {
        QFETCH(QString, json);
        QFETCH(QString, error);
        const QString got = decodeError(json);
        QVERIFY2(got.startsWith(error), qPrintable(got));
    }

    // ---- the policyholder's names ----------------------------------------------------------

    void policyholderNames_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("patronymic");
        QTest::addColumn<QString>("fio");
        QTest::addColumn<QString>("fullName");
        QTest::newRow("all three") << "Иванов" << "Иван" << "Иванович" << "Иванов И. И." << "Иванов Иван Иванович";
        QTest::newRow("no patronymic") << "Иванов" << "Иван" << "" << "Иванов И." << "Иванов Иван";
        QTest::newRow("no first name") << "Иванов" << "" << "Иванович" << "Иванов  И." << "Иванов  Иванович";
        QTest::newRow("nothing") << "" << "" << "" << "" << "";
    }
    void policyholderNames() {
        QFETCH(QString, last);
        QFETCH(QString, first);
        QFETCH(QString, patronymic);
        QFETCH(QString, fio);
        QFETCH(QString, fullName);
        // Only the three name fields are set, so the results depend on nothing else in the holder.
        ProductInsuredState p;
        p.lastName = last;
        p.firstName = first;
        p.patronymic = patronymic;
        QCOMPARE(p.getFio(), fio);
        QCOMPARE(p.getFullName(), fullName);
    }

    // ---- the catalogue ---------------------------------------------------------------------

    void catalogue() {
        // The built-in catalogue has three programs. The checks pin the first title, the second
        // program's type, and the number of description lines (6, 7, 11).
        const auto programs = ProductData::programs();
        QCOMPARE(programs.size(), 3);
        QCOMPARE(programs[0].title, QStringLiteral("Программа В"));
        QCOMPARE(programs[1].programType, ProductProgramType::clsProgramBPlus);
        QCOMPARE(programs[0].description.size(), 6);
        QCOMPARE(programs[1].description.size(), 7);
        QCOMPARE(programs[2].description.size(), 11);
        QCOMPARE(programs[2].description.last(), QStringLiteral("Расходы на возвращение несовершеннолетних детей"));

        // The sports list is read from the default resource and must contain the cGroupSport3
        // group.
        const auto sports = ProductData::readSports();
        QVERIFY(!sports.isEmpty());
        QVERIFY(std::any_of(sports.begin(), sports.end(),
                            [](const auto& s) { return s.extraValue == QLatin1String("cGroupSport3"); }));
        // The first argument tells whether the trip is in Russia. The second group offers two
        // values for Russia and three for abroad, and the third group's values are exactly the
        // sports list.
        const auto russia = ProductData::programsInsured(true, sports);
        const auto abroad = ProductData::programsInsured(false, sports);
        QCOMPARE(russia[1].values.size(), 2);
        QCOMPARE(abroad[1].values.size(), 3);
        // The fields are the Russian text, the English text, the value without blanks, and an
        // empty sport number.
        QCOMPARE(russia[0].values[0], (ProductProgramInsuredValueEntity{"15 000", "15 000", "15000", ""}));
        QCOMPARE(abroad[0].values[2], (ProductProgramInsuredValueEntity{"1 000", "1 000", "1000", ""}));
        QCOMPARE(abroad[2].values, sports);
        QCOMPARE(abroad[2].aisParamValue, QStringLiteral("risks_sport"));
        // Across all three groups, only the sports group allows several choices, no group starts
        // with a choice made, and none is a switch.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(abroad[i].multiSelect, i == 2);
            QVERIFY(abroad[i].selectedInsuredValues.isEmpty());
            QVERIFY(!abroad[i].isSwitch);
        }
        // A missing resource file throws an exception derived from std::exception instead of
        // giving an empty list.
        QVERIFY_THROWS_EXCEPTION(std::exception, ProductData::readSports(QStringLiteral(":/no/such.json")));
    }

    // The catalogue load is held back one second on the injected clock: it is still pending at 999
    // ms and completes only after the last millisecond. QTRY_VERIFY lets queued events run before
    // readiness is checked.
    void catalogueTakesOneSecond() {
        VirtualClock clock;
        ProductData data(clock);
        auto task = data.getProgramsInsuredData(true);
        QVERIFY(!task.isReady());
        clock.advance(999ms);
        QVERIFY(!task.isReady());
        clock.advance(1ms);
        QTRY_VERIFY(task.isReady());
        // waitForTask takes the task and returns its result: the three program groups.
        QCOMPARE(waitForTask(std::move(task)).size(), 3);
    }
};

// QTEST_GUILESS_MAIN is enough here because no window or QML is created.
QTEST_GUILESS_MAIN(TestProductEntities)
#include "tst_product_entities.moc"
