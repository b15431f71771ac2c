// Decoding a 10 MB answer into entities against Boost.JSON parsing the same bytes: the body goes
// through the client's own decoding (HttpResponse::decodeBody) and the repository's reading of
// the list, exactly as a fetch does after the bytes arrived. Offices and clinics are the large
// lists the app has today; the policy lists join here once their entities exist.

#include "foundation/data/network/http_response.h"
#include "bench/measure.h"
#include "features/clinics/data/clinics_repository_network.h"
#include "features/offices/data/map_repository_network.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <functional>

namespace {
// Quick runs build about 256 KiB, full runs about 10 MiB; answer() stops at the first item that
// brings its running size to at least this.
std::size_t answerBytes() { return bench::quickRun() ? 256 * 1024 : 10 * 1024 * 1024; }

// A decimal string with six places, drawn uniformly from [from, from + span).
QString coordinate(QRandomGenerator& rng, double from, double span) {
    return QString::number(from + rng.generateDouble() * span, 'f', 6);
}

// {"<listKey>": [item(0), item(1), ...]} until the text passes 10 MB.
QByteArray answer(const char* listKey, const std::function<json::object(int, QRandomGenerator&)>& item) {
    // A fixed seed makes every run generate the same coordinates, and therefore the same bytes,
    // for app and floor.
    QRandomGenerator rng(18);
    json::array list;
    std::size_t size = 0;
    for (int i = 0; size < answerBytes(); ++i) {
        json::object o = item(i, rng);
        // The size adds each item's text plus one byte for its comma; braces and the top-level
        // keys are not counted, so the final text is slightly larger than the bound.
        size += json::serialize(o).size() + 1;
        list.emplace_back(std::move(o));
    }
    json::object body;
    body["error"] = false;
    body[listKey] = std::move(list);
    return serializeJsonBytes(body);
}

// Builds the json::string from the UTF-8 bytes, so non-ASCII text is stored as UTF-8 in the
// answer.
json::string text(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    return json::string(utf8.constData(), std::size_t(utf8.size()));
}

// Built once on first call and kept for the process, so the app and floor bodies read the same
// bytes.
const QByteArray& officesAnswer() {
    static const QByteArray bytes = answer("data", [](int i, QRandomGenerator& rng) {
        json::object o;
        // Ids start at 1; coordinates, phones and times are written as JSON strings, not numbers.
        o["id"] = i + 1;
        o["adress"] = text(QStringLiteral("г. Москва, ул. Большая Садовая, д. %1, стр. 2, офис %2").arg(i % 300).arg(i));
        o["longitude"] = text(coordinate(rng, 37.35, 0.55));
        o["latitude"] = text(coordinate(rng, 55.55, 0.4));
        o["description"] = text(QStringLiteral("Офис продаж и урегулирования убытков. Вход со двора, второй этаж, "
                                               "рядом с отделением банка. Парковка для клиентов."));
        // The phone suffix is i % 100 padded to two digits, e.g. i = 7 gives 07.
        o["phone"] = text(QStringLiteral("+7 (495) 123-45-%1").arg(i % 100, 2, 10, QLatin1Char('0')));
        o["time_period_clients"] = text(QStringLiteral("Пн–Пт: 09:00–20:00\nСб: 10:00–16:00\nВс: выходной"));
        o["time_period_ubitki"] = text(QStringLiteral("Пн–Пт: 09:00–18:00\nСб, Вс: выходной"));
        o["created_at"] = "2023-04-05T10:20:30.000000Z";
        o["updated_at"] = "2024-11-12T08:00:00.000000Z";
        o["landmark"] = text(QStringLiteral("Метро «Маяковская», выход №3, 5 минут пешком"));
        o["phone_ubitki"] = text(QStringLiteral("+7 (800) 200-00-%1").arg(i % 100, 2, 10, QLatin1Char('0')));
        return o;
    });
    return bytes;
}

const QByteArray& clinicsAnswer() {
    static const QByteArray bytes = answer("hospitals", [](int i, QRandomGenerator& rng) {
        json::object o;
        o["Longitude"] = text(coordinate(rng, 37.35, 0.55));
        o["Latitude"] = text(coordinate(rng, 55.55, 0.4));
        // Items with i % 3 == 0 get the second name and all others the first.
        o["MedRiskName"] = text(i % 3 ? QStringLiteral("Амбулаторно-поликлиническая помощь")
                                      : QStringLiteral("Стоматологическая помощь"));
        o["HospName"] = text(QStringLiteral("ООО «Клиника здоровья №%1»").arg(i));
        o["Addr"] = text(QStringLiteral("г. Москва, Ленинский проспект, д. %1, корп. 1").arg(i % 200));
        o["Phone"] = text(QStringLiteral("+7 (495) 765-43-%1").arg(i % 100, 2, 10, QLatin1Char('0')));
        // i % 4 * 10 cycles through 0, 10, 20 and 30.
        o["FranchPrc"] = text(QStringLiteral("%1").arg(i % 4 * 10));
        o["Url"] = text(QStringLiteral("https://clinic-%1.example.ru/zapis").arg(i));
        return o;
    });
    return bytes;
}

// Templated on the decoder and the answer getter, so each measure registers a plain function as
// its Body; Decode reads the list from an HttpResponse after the bytes arrive.
template <QList<MapEntity> (*Decode)(const HttpResponse&), const QByteArray& (*Answer)()>
void decodeIntoEntities(benchmark::State& state) {
    const QByteArray& bytes = Answer();
    std::size_t places = 0;
    for (auto _ : state) {
        // The parsed document is freed within the time; the entities, the result, are not.
        const QList<MapEntity> list = bench::timedIteration(state, [&] {
            // Each iteration builds a fresh response with status 200 and decodes the body by its
            // content type, so the client's decoding falls inside the time.
            HttpResponse response;
            response.statusCode = 200;
            adoptJson(response.data, HttpResponse::decodeBody(bytes, QStringLiteral("application/json")));
            return Decode(response);
        });
        // places holds the last iteration's count; it is reported as a counter and appears as a
        // note below the table.
        places = std::size_t(list.size());
        // DoNotOptimize on the data pointer keeps the compiler from discarding the decoded list.
        benchmark::DoNotOptimize(list.constData());
    }
    state.counters["places"] = double(places);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

// The floor only parses the same cached bytes with Boost.JSON.
template <const QByteArray& (*Answer)()>
void parseOnly(benchmark::State& state) {
    bench::parseOnly(state, Answer().constData(), std::size_t(Answer().size()));
}

// A target of 2.0 lets decoding into entities take at most twice as long as parsing alone;
// manualTime is set because both bodies time only the work inside timedIteration.
[[maybe_unused]] const bool offices = bench::addMeasure({
    .title = "decode a 10 MB office list into entities, ms",
    .app = decodeIntoEntities<&MapRepositoryNetwork::officesFromResponse, &officesAnswer>,
    .floor = parseOnly<&officesAnswer>,
    .target = 2.0,
    .manualTime = true,
});

// Same shape as the office measure, with the clinic answer and the clinic repository's decoder.
[[maybe_unused]] const bool clinics = bench::addMeasure({
    .title = "decode a 10 MB clinic list into entities, ms",
    .app = decodeIntoEntities<&ClinicsRepositoryNetwork::clinicsFromResponse, &clinicsAnswer>,
    .floor = parseOnly<&clinicsAnswer>,
    .target = 2.0,
    .manualTime = true,
});
} // namespace
