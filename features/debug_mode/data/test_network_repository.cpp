#include "features/debug_mode/data/test_network_repository.h"

#include "foundation/data/network/dio_container.h"

QCoro::Task<> TestNetworkRepository::getTestPushNotification(QString pushToken) {
    // Key order as the server documents it.
    boost::json::object body;
    body["title"] = "test";
    body["text"] = "test";
    body["push_token"] = pushToken.toStdString();
    HttpRequest request = HttpRequest::post(QString::fromLatin1(path), std::move(body));
    auto task = m_dio.client().send(std::move(request));
    co_await task; // the answer carries nothing we use; a failed status throws
}
