#pragma once
// The travel calls of the personal-account server (and the catalogue shipped with the app). None
// sends the user's token. Every operation throws on failure.

#include "features/product/domain/product_address_entity.h"
#include "features/product/domain/product_calc_entity.h"
#include "features/product/domain/product_country_entity.h"
#include "features/product/domain/product_program_entity.h"
#include "features/product/domain/product_program_insured_entity.h"
#include "features/product/domain/product_request_models.h"
#include "features/product/domain/product_sum_entity.h"

#include <QList>
#include <qcoro/qcorotask.h>

class ProductRepository {
public:
    virtual ~ProductRepository() = default;

    // "Шенген" first, then the countries by name; Russia is never offered.
    virtual QCoro::Task<QList<ProductCountryEntity>> fetchCountries() = 0;
    // The sums of the trip's region, in answer order.
    virtual QCoro::Task<QList<ProductSumEntity>> fetchSumsInsured(bool inRussia) = 0;
    virtual QCoro::Task<QList<ProductProgramEntity>> fetchPrograms() = 0;
    virtual QCoro::Task<QList<ProductProgramInsuredEntity>> fetchProgramsInsured(bool inRussia) = 0;
    virtual QCoro::Task<QList<ProductAddressEntity>> fetchAddresses(QString query) = 0;
    // The preliminary premium.
    virtual QCoro::Task<ProductCalcEntity> fetchPreCalc(ProductRequestPreCalcModel model) = 0;
    // Registers the policyholder, then calculates the contract: contract id and final premium.
    virtual QCoro::Task<ProductCalcEntity> fetchCalc(ProductRequestCalcModel model) = 0;
    // The payment page and fast-payment link, or the demand for the e-mail code.
    virtual QCoro::Task<ProductCalcEntity> fetchConfirm(ProductRequestConfirmModel model) = 0;
    // Sends the draft as a manual application; true once sent.
    virtual QCoro::Task<bool> applicationProcess(ProductRequestCalcModel model) = 0;
};
