// Decoding a 10 MB policy list (the home tab's answer, with the prolongation data: the flag, the
// days to the end and the next payment) into entities, against Boost.JSON parsing the same bytes.
// The body goes through the client's decoding and the repository's reading, as a fetch does.

#include "foundation/data/network/http_response.h"
#include "bench/measure.h"
#include "features/policies/data/policies_network_repository.h"

#include <QByteArray>

namespace {
std::size_t answerBytes() { return bench::quickRun() ? 256 * 1024 : 10 * 1024 * 1024; }

json::string text(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    return json::string(utf8.constData(), std::size_t(utf8.size()));
}

json::object policy(int i) {
    static const char* const products[] = {"VadEdode", "AgrAvtoCasco", "AgrSberIpotek", "AgrAccidentSport"};
    json::object o;
    o["id"] = 100000 + i;
    o["category"] = text(QStringLiteral("Страхование имущества"));
    o["product"] = products[i % 4];
    o["type"] = text(QStringLiteral("Полис"));
    o["number"] = text(QStringLiteral("ХХХ %1").arg(1000000000 + i));
    o["name"] = text(i % 4 == 0 ? QStringLiteral("ОСАГО") : QStringLiteral("Ипотечное страхование"));
    o["status"] = i % 3;
    o["timeAlert"] = 30;
    o["daysToEnd"] = i % 365;
    o["prolong"] = i % 2 == 0;
    o["timeEnd"] = 1767225600 + i;
    o["user"] = text(QStringLiteral("Иванов Иван Иванович"));
    o["object"] = text(QStringLiteral("Kia Rio, госномер А%1ВС77").arg(i % 1000, 3, 10, QLatin1Char('0')));
    o["beginDate"] = "01.01.2025";
    o["endDate"] = "31.12.2025";
    o["policyDownloadUrl"] = text(QStringLiteral("/api/v1/policies/%1/document").arg(100000 + i));
    json::object payment;
    payment["payment_sum"] = text(QStringLiteral("%1.00").arg(5000 + i % 20000));
    payment["payment_date"] = "15.06.2025";
    o["payment"] = std::move(payment);
    return o;
}

// {"data": [policy(0), policy(1), ...]} until the text passes 10 MB.
const QByteArray& answer() {
    static const QByteArray bytes = [] {
        json::array list;
        std::size_t size = 0;
        for (int i = 0; size < answerBytes(); ++i) {
            json::object o = policy(i);
            size += json::serialize(o).size() + 1;
            list.emplace_back(std::move(o));
        }
        json::object body;
        body["data"] = std::move(list);
        return serializeJsonBytes(body);
    }();
    return bytes;
}

void decodeIntoEntities(benchmark::State& state) {
    const QByteArray& bytes = answer();
    std::size_t policies = 0;
    for (auto _ : state) {
        // The parsed document is freed within the time; the entities, the result, are not.
        const QList<PolicyEntity> list = bench::timedIteration(state, [&] {
            HttpResponse response;
            response.statusCode = 200;
            adoptJson(response.data, HttpResponse::decodeBody(bytes, QStringLiteral("application/json")));
            return PoliciesNetworkRepository::readPolicies(response);
        });
        policies = std::size_t(list.size());
        benchmark::DoNotOptimize(list.constData());
    }
    state.counters["policies"] = double(policies);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

void parseOnly(benchmark::State& state) { bench::parseOnly(state, answer().constData(), std::size_t(answer().size())); }

[[maybe_unused]] const bool registered = bench::addMeasure({
    .title = "decode a 10 MB policy list into entities, ms",
    .app = decodeIntoEntities,
    .floor = parseOnly,
    .target = 2.0,
    .manualTime = true,
});
} // namespace
