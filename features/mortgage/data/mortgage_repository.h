#pragma once
// Contract calculation and subject registration of the mortgage purchase. The holders that use
// it are app-wide already; its requests arrive with the purchase steps.

#include "app/data/network/dio_container.h"

class MortgageRepository {
public:
    virtual ~MortgageRepository() = default;
};

class MortgageNetworkRepository : public MortgageRepository {
public:
    explicit MortgageNetworkRepository(DioContainer& container) : m_client(container.client()) {}

protected:
    HttpClient& m_client;
};
