#pragma once
// The travel answers as the server writes them. A value of another JSON type than the one named
// fails the reading.

#include "libs/base/json_codec.h"
#include "features/product/domain/product_address_entity.h"
#include "features/product/domain/product_calc_entity.h"
#include "features/product/domain/product_country_entity.h"
#include "features/product/domain/product_sum_entity.h"

#include <optional>

struct ProductCountryDTO {
    std::optional<qint64> id;
    std::optional<QString> short_name;
    std::optional<qint64> code_okcm;
    ProductCountryEntity toEntity() const;
};
BOOST_DESCRIBE_STRUCT(ProductCountryDTO, (), (id, short_name, code_okcm))

struct ProductSumDTO {
    json::value trip_region; // compared with texts, whatever it holds
    json::value amount;      // a number; anything else fails when its value is taken
    // Whether the row is offered for the trip's region.
    bool isFor(bool inRussia) const;
    ProductSumEntity toEntity() const;
};
BOOST_DESCRIBE_STRUCT(ProductSumDTO, (), (trip_region, amount))

struct ProductAddressDataDTO {
    std::optional<QString> country;
    std::optional<QString> fias_level;
    std::optional<QString> kladr_id;
    std::optional<QString> city;
    std::optional<QString> house;
    std::optional<QString> region;
    std::optional<QString> street;
};
BOOST_DESCRIBE_STRUCT(ProductAddressDataDTO, (), (country, fias_level, kladr_id, city, house, region, street))

struct ProductAddressDTO {
    std::optional<QString> value;
    std::optional<ProductAddressDataDTO> data;
    ProductAddressEntity toEntity() const;
};
BOOST_DESCRIBE_STRUCT(ProductAddressDTO, (), (value, data))

// The confirmation answer: "Answer" with "URLPayment" and "QRText", and "email_validation".
struct ProductCalcDTO {
    std::optional<QString> urlPayment;
    std::optional<QString> qrText;
    std::optional<bool> emailValidation;
    static ProductCalcDTO fromJson(const json::value& map);
    // The QR text is percent-decoded.
    ProductCalcEntity toEntity() const;
};
