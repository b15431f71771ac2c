#pragma once
// Sends appeals to the personal-account server, without the user's token.

#include "features/support/domain/support_repository.h"

#include <boost/json.hpp>

class HttpClient;

class SupportNetworkRepository : public SupportRepository {
public:
    explicit SupportNetworkRepository(HttpClient& client) : m_client(client) {}
    QCoro::Task<> sendFeedback(AppealEntity appeal) override;
    // The request body, keys in the server's order; "policy_number" only when there is one.
    static boost::json::object body(const AppealEntity& appeal);

private:
    HttpClient& m_client;
};
