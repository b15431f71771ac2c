// Decoding a large answer into entities against Boost.JSON parsing the same bytes. The list of
// OSAGO drafts (as stored, read back at start-up) is the largest landed answer type; the policy
// and office lists join here once their entities exist.

#include "libs/base/json_document.h"
#include "bench/measure.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/osago/osago_sample_draft.h"

#include <QByteArray>

namespace {
std::size_t answerBytes() { return bench::quickRun() ? 256 * 1024 : 10 * 1024 * 1024; }

// Only the decoding of the holder is used; it needs no storage or back end for that.
class DraftDecoder : public OSAGODraftCubit {
public:
    DraftDecoder(IAppSecureStorage& storage, TalkerService& talker) : OSAGODraftCubit(nullptr, storage, talker) {}
    using OSAGODraftCubit::stateFromJson;
};

class NoStorage : public IAppSecureStorage {
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QCoro::Task<bool> containsKey(QString) override { co_return false; }
    QCoro::Task<> remove(QString) override { co_return; }
    QCoro::Task<> deleteAll() override { co_return; }
};

// Filled drafts (Cyrillic names and addresses, two drivers each) until the JSON passes 10 MB.
const QByteArray& answer() {
    static const QByteArray bytes = [] {
        json::array list;
        std::size_t size = 0;
        for (int i = 0; size < answerBytes(); ++i) {
            OSAGODraftEntity d = osago_samples::fullDraft(QStringLiteral("draft-%1").arg(i));
            d.osagoOwnerState = osago_samples::owner();
            d.osagoInsuredState->lastname = QStringLiteral("Иванов-%1").arg(i);
            json::value v = toJson(d);
            size += json::serialize(v).size() + 1;
            list.push_back(std::move(v));
        }
        json::object state;
        state["asyncSnapshot"] = nullptr;
        state["currentOSAGODraftIndex"] = 0;
        state["osagoDraftList"] = std::move(list);
        return serializeJsonBytes(state);
    }();
    return bytes;
}

void decodeIntoEntities(benchmark::State& state) {
    const QByteArray& bytes = answer();
    NoStorage storage;
    TalkerService talker;
    talker.setEchoToStderr(false);
    DraftDecoder decoder(storage, talker);
    for (auto _ : state) {
        // Parsed as the holder's start-up parses it; the document is freed within the time, the
        // drafts, the result, are not.
        const OSAGODraftState drafts = bench::timedIteration(state, [&] {
            const JsonDocument document(json::string_view(bytes.constData(), std::size_t(bytes.size())));
            return decoder.stateFromJson(document.value().as_object());
        });
        benchmark::DoNotOptimize(drafts);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

void parseOnly(benchmark::State& state) { bench::parseOnly(state, answer().constData(), std::size_t(answer().size())); }

[[maybe_unused]] const bool registered = bench::addMeasure({
    .title = "decode a 10 MB OSAGO draft list into entities, ms",
    .app = decodeIntoEntities,
    .floor = parseOnly,
    .target = 2.0,
    .manualTime = true,
});
} // namespace
