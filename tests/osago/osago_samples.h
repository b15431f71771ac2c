#pragma once
// Filled OSAGO draft parts for the tests (from osago_sample_draft.h), and the loopback back end wired
// the way the app wires it (the shared client, with a user's token installed that OSAGO calls must not carry).

#include "foundation/data/network/auth_interceptor.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/environment/app_config.h"
#include "foundation/localization/localization.h"
#include "features/osago/data/osago_api.h"
#include "features/osago/data/osago_network_repository.h"
#include "features/osago/domain/osago_draft_entity.h"
#include "libs/talker_service/talker_service.h"
#include "tests/osago/osago_sample_draft.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"

#include <QStringList>

#include <memory>

namespace osago_samples {

// A JSON answer from literal text (kept byte for byte).
inline TestBackend::Answer jsonText(const char* text, int status = 200) { return TestBackend::json(QByteArray(text), status); }

inline QStringList keysOf(const boost::json::value& v) {
    QStringList out;
    for (const auto& kv : v.as_object()) out << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return out;
}

inline void useShippedTranslations(const QString& locale = QStringLiteral("ru")) {
    auto& loc = Localization::instance();
    loc.loadTables();
    loc.setLocale(locale);
}

// The app's shared client against the loopback back end, with a user's token on it.
struct Backend {
    TestBackend server;
    TalkerService talker;
    VirtualClock clock;
    LoopbackClient link{server, talker};
    std::unique_ptr<DioContainer>& dio = link.dio;
    std::shared_ptr<OSAGOApi> api;
    std::shared_ptr<OSAGONetworkRepository> repository;

    Backend() {
        talker.setEchoToStderr(false);
        api = std::make_shared<OSAGOApi>(*dio);
        repository = std::make_shared<OSAGONetworkRepository>(api, clock);
    }
};

} // namespace osago_samples
