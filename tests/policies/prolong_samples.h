#pragma once
// What the back office answers in a prolongation, shared by the tests that run one from the home
// tab: the account's one policy offered for prolongation, the renew answer (still calculating or
// done: contract "XXX 0123456789", premium 7350), the payment page's address, and the customer.

#include "foundation/domain/user_entity.h"
#include "tests/support/test_backend.h"

#include <QByteArray>
#include <QString>

namespace prolong_samples {

inline const QString kRenew = QStringLiteral("/api/v1/ais/renew");
inline const QString kConfirm = QStringLiteral("/api/v1/ais/agrConfirm");
inline const QString kPolicies = QStringLiteral("/api/v1/policies");
inline constexpr const char* kPayPage = "https://pay.example.ru/form?id=55501";

// The account's one policy as the list sends it: active, offered for prolongation, nothing to pay.
inline constexpr const char* kPolicyList =
    "{\"data\":[{\"id\":7001,\"category\":\"auto\",\"product\":\"VadEdode\",\"type\":\"osago\","
    "\"number\":\"XXX 0123456789\",\"name\":\"ОСАГО\",\"status\":1,\"prolong\":true,\"user\":\"Петров Иван\","
    "\"object\":\"Lada Vesta\",\"beginDate\":\"01.01.2026\",\"endDate\":\"31.12.2026\"}]}";

inline TestBackend::Answer renewAnswer(bool isRepeat) {
    const QByteArray text = QByteArray("{\"fullData\":{\"Contract\":{\"ContractId\":\"55501\",\"ContractName\":\"XXX 0123456789\","
                                       "\"DateBeg\":\"01.01.2027\",\"DateEnd\":\"31.12.2027\"},"
                                       "\"Insurer\":{\"Fullname\":\"Петров Иван\",\"Birthday\":\"01.02.1980\"},"
                                       "\"Calc\":{\"PremiumSum\":\"7350\"}},\"isRepeat\":")
                            + (isRepeat ? "true" : "false") + "}";
    return TestBackend::json(text);
}

// The logged-in customer who prolongs, with the token the requests carry.
inline UserEntity customer() {
    UserEntity user;
    user.id = QStringLiteral("42");
    user.firstname = QStringLiteral("Иван");
    user.email = QStringLiteral("ivan@example.ru");
    user.apiToken = QStringLiteral("user-token");
    return user;
}

} // namespace prolong_samples
