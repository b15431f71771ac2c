// The address and citizenship pickers' holder against the loopback back end: when hints are
// searched, which answer lands, what a save stores and hands back, countries that did not load,
// and the sorted, filtered citizenship list.

#include "foundation/presentation/models/search_filter_model.h"
#include "features/osago/domain/osago_address_cubit.h"
#include "tests/osago/osago_samples.h"
#include "tests/support/wait_for_task.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace osago_samples;
using namespace std::chrono_literals;

namespace {
// The path hints are posted to; each test registers its own answer for it.
const QString kHints = QStringLiteral("/api/v1/hints");
// Fetched with GET; Picker registers the usual list, and a test needing other countries registers
// its own answer afterwards.
const QString kCountries = QStringLiteral("/api/v1/countries");

// Five countries in the back office's order, and the last has no code_okcm. The tests rely on
// Россия having id 1 and code 643, Гвинея id 11 and code 324, and Беларусь code 112.
const char* kCountriesBody = R"({"data":[
    {"id":10,"short_name":"Папуа — Новая Гвинея","code_okcm":598},
    {"id":11,"short_name":"Гвинея","code_okcm":324},
    {"id":1,"short_name":"Россия","code_okcm":643},
    {"id":2,"short_name":"Беларусь","code_okcm":112},
    {"id":3,"short_name":"Без кода"}
]})";

// One suggestion as the back end sends it; `level` and `kladr` absent when null.
boost::json::object suggestion(const QString& value, const char* country, const char* level,
                               const char* kladr = "77000000000017234") {
    // A null level or kladr leaves that key out of the data. fias_id is "fias-" plus the value, so
    // a test can tell which hint was stored: "д 1" gives "fias-г Москва, ул Тверская, д 1".
    boost::json::object data;
    data["country"] = country;
    if (level) data["fias_level"] = level;
    if (kladr) data["kladr_id"] = kladr;
    data["fias_id"] = "fias-" + value.toStdString();
    data["street_with_type"] = "ул Тверская";
    boost::json::object s;
    s["value"] = value.toStdString();
    s["data"] = data;
    return s;
}

TestBackend::Answer suggestions(std::initializer_list<boost::json::object> list) {
    // An empty list still sends an empty "suggestions" array, which the holder treats as no hints.
    boost::json::array a;
    for (const auto& s : list) a.push_back(s);
    boost::json::object body;
    body["suggestions"] = a;
    return TestBackend::json(boost::json::value(body));
}

QString addressOf(const TestBackend::Request& r) {
    // Reads the address a hints request searched; boost::json's at() throws if the body has no
    // such key.
    return QString::fromStdString(std::string(r.json().as_object().at("address").as_string()));
}

// Spins the event loop until `done` holds (false after a while).
template <class F>
bool spinUntil(F done, std::chrono::milliseconds timeout = 5s) {
    // Polls every 5 ms so queued replies and signals are handled between checks; timeout.count()
    // is in milliseconds because timeout is std::chrono::milliseconds.
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeout.count()) return false;
        QTest::qWait(5);
    }
    return true;
}

struct Picker {
    Backend backend;
    // Created after backend, whose repository it uses, because backend is declared first.
    std::unique_ptr<OSAGOAddressCubit> cubit = std::make_unique<OSAGOAddressCubit>(backend.repository);

    Picker() { backend.server.on("GET", kCountries, jsonText(kCountriesBody)); }
    bool countriesLoaded() {
        // Holds once the countries list exists and is no longer waiting, whether it failed or
        // loaded, so tests check hasError or hasData afterwards.
        return spinUntil([&] { return cubit->state().countriesList && !cubit->state().countriesList->isWaiting(); });
    }
    // Blocks until the fetch ends; with alphabet set, pickCountry then reads
    // countriesAlphabetList.
    void loadCountries(bool alphabet = false) { waitForTask(cubit->fetchCountries(alphabet)); }
    // The caller's side: what its onTap saw, and whether it takes the pick.
    struct Caller {
        int calls = 0;
        bool takes = true;
        // A copy of the holder's state taken at the moment onTap ran.
        OSAGOAddressState seen;
    } caller;
    OSAGOAddressCubit::OnTap onTap() {
        // Counts the call, copies the state and answers takes, so tests can check what a caller
        // would have stored.
        return [this](OSAGOAddressCubit& c) {
            ++caller.calls;
            caller.seen = c.state();
            return caller.takes;
        };
    }
    // The picker's save as its view model runs it: store, then hand over to the caller.
    OSAGOAddressPick save() { return cubit->handOver(waitForTask(cubit->saveAddress()), onTap()); }
};
} // namespace

class TestOSAGOAddressPicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useShippedTranslations(); }

    // ---- hint search --------------------------------------------------------------------

    void searchStartsAtThreeCharacters() {
        Picker p;
        p.backend.server.on("POST", kHints, suggestions({suggestion("г Москва", "Россия", "4")}));
        p.cubit->editSearchText(QStringLiteral("Мо"));
        // Two characters search nothing: the hints are set to the nothing snapshot and no request
        // is sent.
        QCOMPARE(p.cubit->state().hintsList, std::optional(OSAGOHintsSnapshot::nothing()));
        QCOMPARE(p.backend.server.requestsTo(kHints).size(), 0);

        p.cubit->editSearchText(QStringLiteral("Мос"));
        // At three characters the hints turn to waiting at once, before any answer.
        QVERIFY(p.cubit->state().hintsList->isWaiting());
        QVERIFY(spinUntil([&] { return p.cubit->state().hintsList->hasData(); }));
        const auto requests = p.backend.server.requestsTo(kHints);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(addressOf(requests[0]), QStringLiteral("Мос"));
        // Hints are requested without an Authorization header.
        QVERIFY(!requests[0].hasHeader("Authorization"));
        // The answer's single suggestion becomes one row of the hints model, which makes a save
        // possible.
        QCOMPARE(p.cubit->hints()->rowCount(), 1);
        QVERIFY(p.cubit->canSave());
    }

    // An address picker opened on an empty field searches the country prefix at once; the
    // countries come with no token either.
    void openingSearchesTheCallerText_data() {
        QTest::addColumn<QString>("callerText");
        QTest::addColumn<QString>("searched");
        // An empty field searches the country prefix; a non-empty field is searched as it stands.
        QTest::newRow("empty field") << QString() << QStringLiteral("Россия, ");
        QTest::newRow("caller's address") << QStringLiteral("г Москва, ул Тверская") << QStringLiteral("г Москва, ул Тверская");
    }
    void openingSearchesTheCallerText() {
        QFETCH(QString, callerText);
        QFETCH(QString, searched);
        Picker p;
        p.backend.server.on("POST", kHints, suggestions({}));
        // Opening sets the search text and starts both the countries load and the hints search.
        p.cubit->openAddressPicker(callerText);
        QCOMPARE(p.cubit->searchText(), searched);
        QVERIFY(p.countriesLoaded());
        QVERIFY(spinUntil([&] { return p.cubit->state().hintsList->hasData(); }));
        QCOMPARE(addressOf(p.backend.server.requestsTo(kHints).value(0)), searched);
        const auto countries = p.backend.server.requestsTo(kCountries);
        QCOMPARE(countries.size(), 1);
        QCOMPARE(countries[0].method, QByteArray("GET"));
        QVERIFY(!countries[0].hasHeader("Authorization"));
        // An empty suggestions answer leaves nothing to save.
        QVERIFY(!p.cubit->canSave());
    }

    // A slow answer to an older text never replaces the hints of the newer one.
    void olderAnswerArrivingLateIsDropped() {
        Picker p;
        // The answer for "Твер" is held back 400 ms, while any other text is answered at once, so
        // the older request is answered last.
        p.backend.server.on("POST", kHints, [](const TestBackend::Request& r) {
            if (addressOf(r) == QStringLiteral("Твер"))
                return suggestions({suggestion("г Тверь", "Россия", "4")}).after(400ms);
            return suggestions({suggestion("г Москва, ул Тверская", "Россия", "7")});
        });
        p.cubit->editSearchText(QStringLiteral("Твер"));
        // The second edit comes before the first answer has arrived.
        p.cubit->editSearchText(QStringLiteral("Тверская"));
        QVERIFY(p.backend.server.waitForRequests(2));
        QVERIFY(spinUntil([&] { return p.cubit->state().hintsList->hasData(); }));
        // Waits past the delayed answer so that it has had its chance to replace the hints.
        QTest::qWait(600); // the older answer has come and gone
        QCOMPARE(p.cubit->state().hintsList->data->size(), 1);
        QCOMPARE(p.cubit->state().hintsList->data->first().value, std::optional(QStringLiteral("г Москва, ул Тверская")));
        // The hints model carries each hint's value under Qt::UserRole + 2.
        QCOMPARE(qvariant_cast<QString>(p.cubit->hints()->data(p.cubit->hints()->index(0, 0), Qt::UserRole + 2)),
                 QStringLiteral("г Москва, ул Тверская"));
    }

    // A failed search shows its error; the next edit searches again.
    void failedSearchThenTheNextEditSearches() {
        Picker p;
        // The first hints request fails with status 500; the next one succeeds.
        p.backend.server.onSequence("POST", kHints,
                                    {TestBackend::json(QByteArray(R"({"message":"down"})"), 500),
                                     suggestions({suggestion("г Москва", "Россия", "4")})});
        p.cubit->editSearchText(QStringLiteral("Моск"));
        QVERIFY(spinUntil([&] { return !p.cubit->state().hintsList->isWaiting(); }));
        QVERIFY(p.cubit->hintsStatus().hasError());
        // A failed search leaves nothing to save.
        QVERIFY(!p.cubit->canSave());

        p.cubit->editSearchText(QStringLiteral("Москв"));
        QVERIFY(spinUntil([&] { return p.cubit->state().hintsList->hasData(); }));
        QCOMPARE(p.backend.server.requestsTo(kHints).size(), 2);
        // A successful search clears the earlier error.
        QVERIFY(!p.cubit->hintsStatus().hasError());
        QVERIFY(p.cubit->canSave());
    }

    // Tapping a hint whose value is already the search text searches nothing.
    void tappingTheShownHintSearchesNothing() {
        Picker p;
        p.backend.server.on("POST", kHints, suggestions({suggestion("г Москва", "Россия", "4")}));
        p.cubit->editSearchText(QStringLiteral("г Москва"));
        QVERIFY(spinUntil([&] { return p.cubit->state().hintsList->hasData(); }));
        // Tapping hint 0, whose value already equals the search text, starts no search; index 7
        // lies beyond the single row and is ignored.
        p.cubit->tapHint(0);
        p.cubit->tapHint(7); // out of range: nothing
        // Gives a stray request time to arrive before counting.
        QTest::qWait(50);
        QCOMPARE(p.backend.server.requestsTo(kHints).size(), 1);
    }

    void closedWhileSearchingStaysClosed() {
        Picker p;
        // The answer is held back 100 ms so it arrives after close.
        p.backend.server.on("POST", kHints, suggestions({suggestion("г Москва", "Россия", "4")}).after(100ms));
        p.cubit->editSearchText(QStringLiteral("Моск"));
        // The spy is attached after the edit, so it counts only changes made after close.
        QSignalSpy spy(p.cubit.get(), &CubitBase::stateChanged);
        p.cubit->close();
        QTest::qWait(250);
        // The late answer changes nothing, so the hints remain in their waiting state.
        QCOMPARE(spy.count(), 0);
        QVERIFY(p.cubit->state().hintsList->isWaiting());
    }

    // ---- save ------------------------------------------------------------------------------

    // The first hint of a fresh search for the field's text must be precise to the house.
    void saveByFiasLevel_data() {
        QTest::addColumn<QByteArray>("level"); // empty: absent
        QTest::addColumn<bool>("taken");
        // Levels 6, 8 and 65 are taken; 5, an absent level and the non-number "x" are refused.
        QTest::newRow("5") << QByteArray("5") << false;
        QTest::newRow("6") << QByteArray("6") << true;
        QTest::newRow("8") << QByteArray("8") << true;
        QTest::newRow("65") << QByteArray("65") << true;
        QTest::newRow("absent") << QByteArray() << false;
        QTest::newRow("x") << QByteArray("x") << false;
    }
    void saveByFiasLevel() {
        QFETCH(QByteArray, level);
        QFETCH(bool, taken);
        Picker p;
        p.loadCountries();
        // The second hint is always level 8 with its own kladr_id, so a taken save showing the
        // first hint's codes proves the first hint was used.
        p.backend.server.on("POST", kHints,
                            suggestions({suggestion("г Москва, ул Тверская, д 1", "Россия", level.isEmpty() ? nullptr : level.constData()),
                                         suggestion("г Москва, ул Тверская, д 2", "Россия", "8", "77000000000017999")}));
        // setSearchText starts no search; the single hints request counted after the save is the
        // save's own fresh search.
        p.cubit->setSearchText(QStringLiteral("Тверская 1"));
        const OSAGOAddressPick pick = p.save();
        QCOMPARE(p.backend.server.requestsTo(kHints).size(), 1);
        QCOMPARE(pick.taken, taken);
        QCOMPARE(p.caller.calls, taken ? 1 : 0);
        if (!taken) {
            QCOMPARE(pick.errorKey, QStringLiteral("kladr_error"));
            // A refused save stores neither a KLADR code nor a country.
            QCOMPARE(p.cubit->kladrId(), std::optional<qint64>());
            QCOMPARE(p.cubit->regCountry(), std::optional<qint64>());
            return;
        }
        // The caller's field gets the hint's own text, matching the stored codes.
        QCOMPARE(pick.text, QStringLiteral("г Москва, ул Тверская, д 1"));
        QCOMPARE(pick.errorKey, QString());
        // The caller sees the first hint's kladr_id, Россия's id 1 as regCountry and 643 as its
        // code, all looked up by the hint's country name.
        QCOMPARE(p.caller.seen.kladrId, std::optional<qint64>(77000000000017234));
        QCOMPARE(p.caller.seen.regCountry, std::optional<qint64>(1));
        QCOMPARE(p.caller.seen.countryOKCM, std::optional<qint64>(643));
        QCOMPARE(p.caller.seen.country, std::optional(QStringLiteral("Россия")));
        QCOMPARE(p.caller.seen.fiasId, std::optional(QStringLiteral("fias-г Москва, ул Тверская, д 1")));
        QCOMPARE(p.caller.seen.addressStreet, std::optional(QStringLiteral("ул Тверская")));
    }

    // The hint the customer tapped is saved while the field shows it, even when a search for its
    // text lists another hint first; once the field is edited, the fresh search's first hint is.
    void saveTakesTheTappedHintWhileShown() {
        Picker p;
        p.loadCountries();
        p.backend.server.on("POST", kHints,
                            suggestions({suggestion("г Москва, ул Тверская, д 1", "Россия", "8", "7700000000001"),
                                         suggestion("г Москва, ул Тверская, д 12", "Россия", "8", "7700000000012")}));
        p.cubit->editSearchText(QStringLiteral("Тверская"));
        QVERIFY(spinUntil([&] { return p.cubit->state().hintsList->hasData(); }));
        // Taps the second hint; its value becomes the search text and starts a new search, whose
        // answer again lists "д 1" first.
        p.cubit->tapHint(1);
        QCOMPARE(p.cubit->searchText(), QStringLiteral("г Москва, ул Тверская, д 12"));
        QVERIFY(spinUntil([&] { return p.cubit->state().hintsList->hasData(); }));
        // Remembers the request count to show that the save searches nothing more.
        const int searches = int(p.backend.server.requestsTo(kHints).size());

        OSAGOAddressPick pick = p.save();
        QVERIFY(pick.taken);
        QCOMPARE(pick.text, QStringLiteral("г Москва, ул Тверская, д 12"));
        // The tapped hint's KLADR code is stored, not that of "д 1" listed first.
        QCOMPARE(p.cubit->kladrId(), std::optional<qint64>(7700000000012));
        QCOMPARE(p.backend.server.requestsTo(kHints).size(), searches);

        // Once the field is edited, the tapped hint no longer counts; the save takes the fresh
        // search's first hint, "д 1", and its code.
        p.cubit->editSearchText(QStringLiteral("г Москва, ул Тверская, д 1"));
        pick = p.save();
        QVERIFY(pick.taken);
        QCOMPARE(pick.text, QStringLiteral("г Москва, ул Тверская, д 1"));
        QCOMPARE(p.cubit->kladrId(), std::optional<qint64>(7700000000001));
    }

    // The hint's country is found among the countries by its whole name, letter case ignored.
    void saveMatchesTheCountryByName_data() {
        QTest::addColumn<QString>("hintCountry");
        QTest::addColumn<qint64>("regCountry"); // 0: refused
        QTest::addColumn<qint64>("okcm");
        // Only a whole name matches, in any letter case; "Новая" is only part of "Папуа — Новая
        // Гвинея", and a country without a code is refused as well.
        QTest::newRow("exact") << QStringLiteral("Гвинея") << qint64(11) << qint64(324);
        QTest::newRow("other case") << QStringLiteral("россия") << qint64(1) << qint64(643);
        QTest::newRow("part of a name is no match") << QStringLiteral("Новая") << qint64(0) << qint64(0);
        QTest::newRow("unknown") << QStringLiteral("Атлантида") << qint64(0) << qint64(0);
        QTest::newRow("absent") << QString() << qint64(0) << qint64(0);
        QTest::newRow("a country without code") << QStringLiteral("Без кода") << qint64(0) << qint64(0);
    }
    void saveMatchesTheCountryByName() {
        QFETCH(QString, hintCountry);
        QFETCH(qint64, regCountry);
        QFETCH(qint64, okcm);
        Picker p;
        p.loadCountries();
        const QByteArray country = hintCountry.toUtf8();
        // A null country is sent as an empty string.
        p.backend.server.on("POST", kHints, suggestions({suggestion("Конакри, ул 1, д 1", hintCountry.isNull() ? "" : country.constData(), "8")}));
        p.cubit->setSearchText(QStringLiteral("Конакри"));
        const OSAGOAddressPick pick = p.save();
        if (regCountry == 0) {
            // A refusal is the pick not taken, with no text and the kladr_error key, and the
            // caller is not asked.
            QCOMPARE(pick, (OSAGOAddressPick{false, {}, QStringLiteral("kladr_error")}));
            QCOMPARE(p.caller.calls, 0);
            QCOMPARE(p.cubit->regCountry(), std::optional<qint64>());
            QCOMPARE(p.cubit->countryOKCM(), std::optional<qint64>());
            QCOMPARE(p.cubit->kladrId(), std::optional<qint64>());
            return;
        }
        QVERIFY(pick.taken);
        QCOMPARE(p.cubit->regCountry(), std::optional(regCountry));
        QCOMPARE(p.cubit->countryOKCM(), std::optional(okcm));
    }

    // Without loaded countries a save is refused and stores nothing (no 0 as a country); the next
    // edit loads them again, and then the save goes through.
    void countriesFailedRefusesSaveAndTheNextEditReloads() {
        Picker p;
        // The first countries load fails with status 503; the second returns the usual list.
        p.backend.server.onSequence("GET", kCountries, {TestBackend::json(QByteArray(R"({"message":"down"})"), 503),
                                                        jsonText(kCountriesBody)});
        p.backend.server.on("POST", kHints, suggestions({suggestion("г Москва, ул Тверская, д 1", "Россия", "8")}));
        p.cubit->openAddressPicker(QStringLiteral("г Москва, ул Тверская, д 1"));
        // countriesLoaded holds on failure too, so the error is checked next.
        QVERIFY(p.countriesLoaded());
        QVERIFY(p.cubit->countriesStatus().hasError());
        QVERIFY(spinUntil([&] { return p.cubit->state().hintsList->hasData(); }));
        // Hints alone make canSave true; the missing countries are caught only by the save itself.
        QVERIFY(p.cubit->canSave());

        OSAGOAddressPick pick = p.save();
        // Refused with error_get_countries, and no country id or code is stored.
        QCOMPARE(pick, (OSAGOAddressPick{false, {}, QStringLiteral("error_get_countries")}));
        QCOMPARE(p.caller.calls, 0);
        QCOMPARE(p.cubit->regCountry(), std::optional<qint64>());
        QCOMPARE(p.cubit->countryOKCM(), std::optional<qint64>());

        // The trailing space makes this a new edit, which loads the countries again and gives a
        // second countries request.
        p.cubit->editSearchText(QStringLiteral("г Москва, ул Тверская, д 1 "));
        QVERIFY(spinUntil([&] { return p.cubit->countriesStatus().hasData(); }));
        QCOMPARE(p.backend.server.requestsTo(kCountries).size(), 2);
        pick = p.save();
        QVERIFY(pick.taken);
        QCOMPARE(p.cubit->regCountry(), std::optional<qint64>(1));
    }

    // A caller that declines the pick gets no text for its field.
    void declinedPickIsNotTaken() {
        Picker p;
        p.loadCountries();
        p.backend.server.on("POST", kHints, suggestions({suggestion("г Москва, ул Тверская, д 1", "Россия", "8")}));
        p.cubit->setSearchText(QStringLiteral("Тверская"));
        // The caller declines: onTap runs once, the pick is not taken and carries no error key.
        p.caller.takes = false;
        const OSAGOAddressPick pick = p.save();
        QCOMPARE(p.caller.calls, 1);
        QVERIFY(!pick.taken);
        QCOMPARE(pick.errorKey, QString());
    }

    // A hint without a KLADR code stores none (the checkout looks it up), never 0.
    void hintWithoutKladrStoresNone() {
        Picker p;
        p.loadCountries();
        // The first value stores KLADR code 77 and FIAS id "f1". The second lacks the KLADR code,
        // the FIAS id and the street, and setValue still reports success.
        p.cubit->setValue(OSAGOHintsEntity{QStringLiteral("a"), QStringLiteral("Россия"), 77, QStringLiteral("f1"),
                                           QStringLiteral("8"), QStringLiteral("s")});
        QVERIFY(p.cubit->setValue(OSAGOHintsEntity{QStringLiteral("b"), QStringLiteral("Россия"), std::nullopt,
                                                   std::nullopt, QStringLiteral("8"), std::nullopt}));
        QCOMPARE(p.cubit->kladrId(), std::optional<qint64>());
        QCOMPARE(p.cubit->fiasId(), std::optional(QStringLiteral("f1"))); // an absent FIAS id keeps the last
        // An absent street is stored as an empty string, not as no value.
        QCOMPARE(p.cubit->addressStreet(), std::optional(QString()));
    }

    // ---- citizenship -----------------------------------------------------------------------

    // Lower-case names in code-unit order: "Ё" after "Я", a missing name first.
    void countriesSortByCodeUnits() {
        Picker p;
        // Replaces the usual list: one country has no name, one is Latin, and the Cyrillic names
        // mix letter case.
        p.backend.server.on("GET", kCountries, jsonText(R"({"data":[
            {"id":1,"short_name":"Ёлкино","code_okcm":1},
            {"id":2,"short_name":"япония","code_okcm":2},
            {"id":3,"short_name":"Австрия","code_okcm":3},
            {"id":4,"code_okcm":4},
            {"id":5,"short_name":"Zambia","code_okcm":5},
            {"id":6,"short_name":"Ямайка","code_okcm":6}]})"));
        QAbstractItemModelTester tester(p.cubit->countries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Opening the citizenship picker with an empty text loads the countries and their sorted
        // list.
        p.cubit->openCitizenshipPicker(QString());
        QVERIFY(p.countriesLoaded());
        QStringList names;
        for (const auto& item : *p.cubit->state().countriesAlphabetList) names << item.name.value_or(QStringLiteral("-"));
        // "Ямайка" precedes "япония" because the names are compared lower-cased and the second
        // letter а comes before п.
        QCOMPARE(names, QStringList({"-", "Zambia", "Австрия", "Ямайка", "япония", "Ёлкино"}));
        // The back office's order stays in the countries list itself.
        QCOMPARE(p.cubit->state().countriesList->data->first().shortName, std::optional(QStringLiteral("Ёлкино")));
        // The countries model shows all six rows.
        QCOMPARE(p.cubit->countries()->rowCount(), 6);
    }

    // The screen's filter over the holder's list: case ignored, anywhere in the name, in order.
    void citizenshipFilter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // Sorted as the holder sorts: "Без кода" precedes "Беларусь" because з comes before л.
        QTest::newRow("all") << QString() << QStringList({"Без кода", "Беларусь", "Гвинея", "Папуа — Новая Гвинея", "Россия"});
        QTest::newRow("case") << QStringLiteral("гвин") << QStringList({"Гвинея", "Папуа — Новая Гвинея"});
        QTest::newRow("inside") << QStringLiteral("СИ") << QStringList({"Россия"});
        QTest::newRow("none") << QStringLiteral("Атлантида") << QStringList();
    }
    void citizenshipFilter() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Picker p;
        // The filter is attached and given "Гвинея" before the countries load, so it must update
        // when the rows arrive.
        SearchFilterModel filter;
        QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
        filter.setSource(p.cubit->countries());
        filter.setRoleName(QStringLiteral("name"));
        filter.setText(QStringLiteral("Гвинея"));
        p.cubit->openCitizenshipPicker(QStringLiteral("Гвинея"));
        QVERIFY(p.countriesLoaded());
        // Two names contain "Гвинея", one of them inside a longer name.
        QCOMPARE(filter.rowCount(), 2);
        filter.setText(text);
        // The role is looked up by its name, as the screen does.
        const int nameRole = filter.roleNames().key("name");
        QStringList shown;
        for (int r = 0; r < filter.rowCount(); ++r) shown << filter.data(filter.index(r, 0), nameRole).toString();
        QCOMPARE(shown, names);
    }

    // A tap hands the caller the country's name and code; a country without code is refused, and
    // so is one whose code lies beyond the integers (it is never cast).
    void pickCountry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QByteArray>("countries"); // empty: the usual answer
        // Only Беларусь is taken; a country without a code, or with the largest signed 64-bit
        // value as its code, is refused.
        QTest::newRow("with code") << QStringLiteral("Беларусь") << true << QByteArray();
        QTest::newRow("without code") << QStringLiteral("Без кода") << false << QByteArray();
        QTest::newRow("code beyond the integers")
            << QStringLiteral("Даль") << false
            << QByteArray(R"({"data":[{"id":1,"short_name":"Даль","code_okcm":9223372036854775807}]})");
    }
    void pickCountry() {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QFETCH(QByteArray, countries);
        Picker p;
        if (!countries.isEmpty()) p.backend.server.on("GET", kCountries, TestBackend::json(countries));
        // Loads with the sorted list, which pickCountry's positions index.
        p.loadCountries(true);
        int position = -1;
        const auto& list = *p.cubit->state().countriesAlphabetList;
        // Finds the country's place in the sorted list; if a name appears twice, the last match
        // wins.
        for (int i = 0; i < list.size(); ++i)
            if (list[i].name == name) position = i;
        // The named country must be among the loaded ones.
        QVERIFY(position >= 0);
        // The countries model flags under Qt::UserRole + 3 whether a row can be picked.
        QCOMPARE(qvariant_cast<bool>(p.cubit->countries()->data(p.cubit->countries()->index(position, 0), Qt::UserRole + 3)), taken);

        const OSAGOAddressPick pick = p.cubit->pickCountry(position, p.onTap());
        QCOMPARE(pick.taken, taken);
        QCOMPARE(p.caller.calls, taken ? 1 : 0);
        if (taken) {
            QCOMPARE(pick.text, name);
            QCOMPARE(p.caller.seen.country, std::optional(name));
            // Беларусь is the only taken row, so its code 112 is the expected one.
            QCOMPARE(p.caller.seen.countryOKCM, std::optional<qint64>(112));
        } else {
            QCOMPARE(pick.errorKey, QStringLiteral("kladr_error"));
            // A refused country leaves the holder's country and code empty.
            QCOMPARE(p.cubit->country(), std::optional<QString>());
            QCOMPARE(p.cubit->countryOKCM(), std::optional<qint64>());
        }
        // A position beyond the list gives a default pick.
        QCOMPARE(p.cubit->pickCountry(99, p.onTap()), OSAGOAddressPick{});
    }
};

// Runs with a QCoreApplication, because nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestOSAGOAddressPicker)
#include "tst_osago_address_picker.moc"
