/*
 * Posts the mortgage contract calculations and the payment confirmation through the shared HTTP
 * client and decodes each response with a static reader. A calculation reads only the response's
 * data part, the confirmation its whole body. Both readers are also registered under their names
 * in the decoder registry.
 */
#include "features/mortgage/data/mortgage_repository.h"

#include "foundation/data/network/response_body.h"
#include "foundation/utils/decoder_registry.h"

ResponseAgrCalcDto MortgageNetworkRepository::readCalculation(const HttpResponse& response) {
    return ResponseAgrCalcDto::fromReply(dataOf(response));
}

ConfirmPaymentEntity MortgageNetworkRepository::readConfirmation(const HttpResponse& response) {
    return ConfirmPaymentEntity::fromReply(bodyOf(response));
}

MARLEVO_DECODER(decoder_registry::answer("MortgageNetworkRepository::readCalculation", &MortgageNetworkRepository::readCalculation))
MARLEVO_DECODER(decoder_registry::answer("MortgageNetworkRepository::readConfirmation",
                                         &MortgageNetworkRepository::readConfirmation))

QCoro::Task<ResponseAgrCalcDto> MortgageNetworkRepository::calculate(const char* path, json::value body) {
    auto call = m_client.post(QString::fromLatin1(path), std::move(body));
    const HttpResponse response = co_await call;
    co_return readCalculation(response);
}

QCoro::Task<ResponseAgrCalcDto> MortgageNetworkRepository::contractPropertyCalculation(PropertyAgrCalcDto body) {
    // The two calculations differ only in path and body type; both serialise the body and go
    // through calculate.
    return calculate(propertyCalcPath, toJson(body));
}

QCoro::Task<ResponseAgrCalcDto> MortgageNetworkRepository::contractHealthCalculation(HealthAgrCalcDto body) {
    return calculate(healthCalcPath, toJson(body));
}

QCoro::Task<ConfirmPaymentEntity> MortgageNetworkRepository::confirmPayment(AgrConfirmDto body,
                                                                           std::optional<QString> emailCode) {
    json::value json = toJson(body);
    // email_valid_code is added to the serialised body rather than declared in the DTO.
    json.as_object()["email_valid_code"] = toJson(emailCode);
    auto call = m_client.post(QString::fromLatin1(confirmPath), std::move(json));
    const HttpResponse response = co_await call;
    co_return readConfirmation(response);
}
