/*
 * Builds the feedback request body from an appeal and posts it to the server's feedback endpoint.
 * It completes when the client's call completes and fails when that call fails.
 */
#include "features/support/data/support_network_repository.h"

#include "foundation/data/network/http_client.h"

namespace json = boost::json;

json::object SupportNetworkRepository::body(const AppealEntity& appeal) {
    json::object b;
    b["theme"] = toStd(appeal.theme);
    // An absent type or client flag goes as JSON null, while the policy flag goes as one of two
    // fixed words instead of a boolean.
    b["type"] = appeal.type ? json::value(toStd(*appeal.type)) : json::value(nullptr);
    b["valid"] = appeal.isValidPolicy ? "Да" : "Нет";
    b["name"] = toStd(appeal.userName);
    if (appeal.policyNumber) b["policy_number"] = toStd(*appeal.policyNumber);
    b["phone"] = toStd(appeal.userPhone);
    b["mail"] = toStd(appeal.userEmail);
    b["text"] = toStd(appeal.text);
    b["client"] = appeal.isClientCompany ? json::value(*appeal.isClientCompany) : json::value(nullptr);
    return b;
}

QCoro::Task<> SupportNetworkRepository::sendFeedback(AppealEntity appeal) {
    HttpRequest request = HttpRequest::post(QStringLiteral("/api/v1/feedback/send"), body(appeal));
    auto task = m_client.send(std::move(request));
    co_await task;
}
