// The value codec on every persisted state and every answer type. The first byte picks the type,
// the rest is the JSON text. A stored value that decodes must survive save and restore.

#include "app/utils/json_codec.h"
#include "app/data/exceptions/error_model.h"
#include "features/app_update/data/app_update_dto.h"
#include "features/auth/data/user_dto.h"
#include "features/auth/domain/auth_global_state.h"
#include "features/data_from_api/data/document_dto.h"
#include "features/data_from_api/domain/data_global_state.h"
#include "features/onboarding/data/onboarding_dto.h"
#include "features/osago/data/osago_dtos.h"
#include "features/osago/domain/osago_draft_state.h"
#include "features/osago/domain/osago_vehicle_information_entity.h"
#include "features/profile/data/profile_details_dto.h"
#include "features/store/data/store_dto.h"
#include "features/store/domain/store_global_state.h"
#include "features/stories/data/stories_dto.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {
const QString kBase = QStringLiteral("https://lk.example.test");

// A stored state: what a restore reads must save and restore again unchanged from the first
// save on (a stored form may normalise once, e.g. an absent request snapshot is written as
// {"asyncSnapshot": "null"} and read back as an empty one).
template <class T>
void stored(const json::value& v) {
    const T restored = fromJson<T>(v);
    const T once = fromJson<T>(toJson(restored));
    const T twice = fromJson<T>(toJson(once));
    if (!(twice == once)) std::abort();
}

template <class Dto>
void listOf(const json::value& v) {
    for (const auto& dto : fromJson<QList<Dto>>(v)) (void)dto.toEntity();
}
template <class Dto>
void listWithBase(const json::value& v) {
    for (const auto& dto : fromJson<QList<Dto>>(v)) (void)dto.toEntity(kBase);
}

const std::vector<std::function<void(const json::value&)>>& decoders() {
    static const std::vector<std::function<void(const json::value&)>> all = {
        // persisted states
        [](const json::value& v) { stored<AuthGlobalState>(v); },
        [](const json::value& v) { stored<UserEntity>(v); },
        [](const json::value& v) { stored<DataGlobalState>(v); },
        [](const json::value& v) { stored<StoreGlobalState>(v); },
        [](const json::value& v) { stored<OSAGOVehicleInformationEntity>(v); },
        [](const json::value& v) { stored<OSAGODraftState>(v); },
        [](const json::value& v) { stored<OSAGODraftEntity>(v); },
        [](const json::value& v) { stored<ErrorModel>(v); },
        // answers
        [](const json::value& v) { (void)fromJson<UserDto>(v).toEntity(); },
        [](const json::value& v) { (void)AppUpdateDto::fromJson(v); },
        [](const json::value& v) { listOf<DocumentDTO>(v); },
        [](const json::value& v) { listWithBase<OnboardingDto>(v); },
        [](const json::value& v) { listWithBase<StoreDto>(v); },
        [](const json::value& v) { listWithBase<StoriesDTO>(v); },
        [](const json::value& v) { (void)ProfileDetailsDTO::fromData(v).toEntity(); },
        [](const json::value& v) { listOf<OSAGOHintsDTO>(v); },
        [](const json::value& v) { listOf<OSAGOCountriesDTO>(v); },
        [](const json::value& v) { listOf<OSAGOCategoryDTO>(v); },
        [](const json::value& v) { listOf<OSAGOStampsDTO>(v); },
        [](const json::value& v) { listOf<OSAGOModelDTO>(v); },
        [](const json::value& v) { listOf<OSAGOAttachDocumentDTO>(v); },
        [](const json::value& v) { (void)OSAGOSubjEditDTO::fromJson(v).toEntity(); },
        [](const json::value& v) { (void)OSAGOAgrCalcDTO::fromJson(v).toEntity(); },
        [](const json::value& v) { (void)OSAGOPaymentDTO::fromJson(v).toEntity(); },
    };
    return all;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto& all = decoders();
    const auto& decode = all[data[0] % all.size()];
    try {
        const json::value v = parseJson(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
        decode(v);
    } catch (const std::exception&) {
        // Refusing an input is the expected outcome; only crashes and aborts are findings.
    }
    return 0;
}
