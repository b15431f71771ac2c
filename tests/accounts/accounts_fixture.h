/*
 * Gives tests an HTTP client aimed at the loopback back-end, together with the auth pieces built
 * on it. AccountsClient owns a talker and a LoopbackClient made with the shared package and no
 * tokens. Its dio member aliases the link's container, so repository(), makeSession() and
 * authInterceptors() all act on one HTTP client. userAnswer builds the user body a test back-end
 * returns.
 */
#pragma once
// The shared client pointed at the loopback back-end, plus the session holder wired to it.

#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/data/network/auth_interceptor.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/environment/app_config.h"
#include "features/auth/data/auth_network_repository.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/notification/domain/notification_repository.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/answer_later.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <memory>

inline const PackageInfo kAccountsPackage = LoopbackClient::defaultPackage();

// Sends the device link through the same client, as the real repository does.
class ClientNotificationRepository : public NotificationRepository {
public:
    explicit ClientNotificationRepository(HttpClient& client) : client(client) {}
    HttpClient& client;
    // Sends nothing; it only waits on answerLater.
    QCoro::Task<> attachPushToken(QString) override { co_await test_support::answerLater(); }
    QCoro::Task<> relation(QString action) override {
        json::object body;
        body["device_id"] = "device-1";
        body["action"] = toStd(action);
        HttpRequest r = HttpRequest::post(QStringLiteral("/api/v1/device-id/relation"), std::move(body));
        // The relation call carries the access token, and any exception from sending is swallowed,
        // so relation() never throws.
        r.withAccessToken();
        try {
            auto t = client.send(std::move(r));
            co_await t;
        } catch (...) {
        }
    }
};

// No token installed: the session holder installs its own.
struct AccountsClient {
    explicit AccountsClient(const TestBackend& backend)
        : link(backend, talker, kAccountsPackage, std::nullopt, std::nullopt) {}
    std::unique_ptr<AuthGlobalCubit> makeSession(InMemorySecureStorage& storage) {
        return std::make_unique<AuthGlobalCubit>(repository(), std::make_shared<ClientNotificationRepository>(dio->client()),
                                                 *dio, storage, talker);
    }
    std::shared_ptr<AuthNetworkRepository> repository() {
        return std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(dio->client()));
    }
    // Counts only the interceptors that dynamic_cast to AuthInterceptor, so a test can check how
    // many are installed.
    int authInterceptors() const {
        int n = 0;
        for (const auto& i : dio->client().interceptors())
            if (dynamic_cast<AuthInterceptor*>(i.get())) ++n;
        return n;
    }
    // The talker must stay declared before link, because link's constructor takes it and members
    // are built in declaration order.
    TalkerService talker;
    LoopbackClient link;
    std::unique_ptr<DioContainer>& dio = link.dio;
};

// The token and firstname are pasted in unescaped, so a quote in either breaks the JSON.
inline QByteArray userAnswer(const QByteArray& token, const QByteArray& firstname = "Иван") {
    return QByteArray(R"({"data":{"id":42,"firstname":")") + firstname
        + R"(","lastname":"Петров","patronymic":"Сергеевич","phone":"+7 (900) 123-45-67","email":"ivan@example.ru","api_token":")"
        + token + R"("}})";
}
