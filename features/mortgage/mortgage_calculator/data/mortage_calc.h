#pragma once
// The mortgage calculator's back-end on the personal-account server. The state holders that use
// it are app-wide already; its requests arrive with the calculator screens.

#include "app/data/network/dio_container.h"

class IMortageCalc {
public:
    virtual ~IMortageCalc() = default;
};

class NetMortageCalc : public IMortageCalc {
public:
    explicit NetMortageCalc(DioContainer& container) : m_client(container.client()) {}

protected:
    HttpClient& m_client;
};
