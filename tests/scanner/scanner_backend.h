#pragma once
// The shared client of the personal-account server against the loopback back end, with a user's
// token installed that recognition calls must not carry.

#include "foundation/localization/localization.h"
#include "features/scan_document/data/scan_document_network_repository.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/loopback_client.h"

#include <memory>

struct ScannerBackend {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker};
    std::unique_ptr<DioContainer>& dio = link.dio;
    std::shared_ptr<ScanDocumentNetworkRepository> repository;

    ScannerBackend() {
        talker.setEchoToStderr(false);
        repository = std::make_shared<ScanDocumentNetworkRepository>(*dio);
    }
};

inline void useShippedScannerTranslations(const QString& locale = QStringLiteral("ru")) {
    auto& loc = Localization::instance();
    loc.loadTables();
    loc.setLocale(locale);
}
