#pragma once
// Contract calculation and confirmation of the mortgage purchase on the personal-account server.
// None of these requests carries the user's token (the back office's contract); a status outside
// 2xx fails with the client's error.

#include "foundation/data/network/dio_container.h"
#include "features/mortgage/data/mortgage_contract_dtos.h"

#include <QCoroTask>

#include <optional>

class MortgageRepository {
public:
    virtual ~MortgageRepository() = default;
    virtual QCoro::Task<ResponseAgrCalcDto> contractPropertyCalculation(PropertyAgrCalcDto body) = 0;
    virtual QCoro::Task<ResponseAgrCalcDto> contractHealthCalculation(HealthAgrCalcDto body) = 0;
    // A null code goes as JSON null.
    virtual QCoro::Task<ConfirmPaymentEntity> confirmPayment(AgrConfirmDto body, std::optional<QString> emailCode) = 0;
};

class MortgageNetworkRepository : public MortgageRepository {
public:
    static constexpr const char* propertyCalcPath = "/api/v1/ais/AgrSberIpotek/agrCalc";
    static constexpr const char* healthCalcPath = "/api/v1/ais/AgrSberNs/agrCalc";
    static constexpr const char* confirmPath = "/api/v1/ais/agrConfirm";

    explicit MortgageNetworkRepository(DioContainer& container) : m_client(container.client()) {}

    QCoro::Task<ResponseAgrCalcDto> contractPropertyCalculation(PropertyAgrCalcDto body) override;
    QCoro::Task<ResponseAgrCalcDto> contractHealthCalculation(HealthAgrCalcDto body) override;
    QCoro::Task<ConfirmPaymentEntity> confirmPayment(AgrConfirmDto body, std::optional<QString> emailCode) override;

    // The readers of the answers, apart from the transport.
    static ResponseAgrCalcDto readCalculation(const HttpResponse& response);
    static ConfirmPaymentEntity readConfirmation(const HttpResponse& response);

protected:
    HttpClient& m_client;

private:
    QCoro::Task<ResponseAgrCalcDto> calculate(const char* path, json::value body);
};
