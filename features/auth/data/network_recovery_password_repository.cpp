#include "features/auth/data/network_recovery_password_repository.h"

#include "app/data/exceptions/app_exception.h"

namespace {
bool refused(const json::object& o) {
    if (auto* s = presentValue(o, "success"); s && s->is_bool() && !s->get_bool()) return true;
    if (auto* s = presentValue(o, "status")) {
        if (s->is_bool() && !s->get_bool()) return true;
        if (s->is_string() && s->get_string() == "error") return true;
    }
    return false;
}
} // namespace

QCoro::Task<> NetworkRecoveryPasswordRepository::recoveryPassword(QString login) {
    auto request = m_api->recoveryPassword(std::move(login));
    HttpResponse response = co_await request;
    if (!response.data.is_object() || !refused(response.data.get_object())) co_return;
    const auto* msg = presentValue(response.data.get_object(), "message");
    AppException::Fields f;
    f.code = response.statusCode;
    if (msg && msg->is_string()) f.message = fromStd(msg->get_string());
    throw AppException(f);
}
