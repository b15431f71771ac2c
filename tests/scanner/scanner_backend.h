#pragma once
// The shared client of the personal-account server against the loopback back end, with a user's
// token installed that recognition calls must not carry.

#include "app/data/network/auth_interceptor.h"
#include "app/data/network/dio_container.h"
#include "app/enviroment/app_config.h"
#include "app/localization/localization.h"
#include "features/scan_document/data/scan_document_network_repository.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/test_backend.h"

#include <memory>

struct ScannerBackend {
    TestBackend server;
    TalkerService talker;
    std::unique_ptr<AppConfig> config;
    std::unique_ptr<DioContainer> dio;
    std::shared_ptr<ScanDocumentNetworkRepository> repository;

    ScannerBackend() {
        talker.setEchoToStderr(false);
        AppSettings s = AppSettings::fromBuild();
        s.prodApiRoot = server.url().toString();
        s.devApiRoot = server.url().toString();
        config = AppConfig::prod(s);
        dio = std::make_unique<DioContainer>(*config, talker,
                                             PackageInfo{QStringLiteral("Marlevo"), QStringLiteral("ru.marlevo.app"),
                                                         QStringLiteral("2.4.1"), QStringLiteral("241")});
        dio->addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("user-token")));
        repository = std::make_shared<ScanDocumentNetworkRepository>(*dio);
    }
};

inline void useShippedScannerTranslations(const QString& locale = QStringLiteral("ru")) {
    auto& loc = Localization::instance();
    loc.loadTables();
    loc.setLocale(locale);
}
