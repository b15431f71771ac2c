#pragma once
// The insurer's products. Each constant's name is its identifier: product links name it in
// "openProductType" and stored drafts hold it as that text, so the names are a stored format.

#include <boost/describe.hpp>

#include <QString>

enum class ProductType {
    agrStudentCare,
    agrStudent,
    agrAccidentSport,
    vadEdode,
    agrAvtoCasco,
    agrSberNs,
    agrSberIpotek,
    agrAccidentSaver,
    agrTravelb2c,
    none,
};
BOOST_DESCRIBE_ENUM(ProductType, agrStudentCare, agrStudent, agrAccidentSport, vadEdode, agrAvtoCasco, agrSberNs,
                    agrSberIpotek, agrAccidentSaver, agrTravelb2c, none)

// The product's insurance conditions document: the travel one on the travel-documents site (the
// MARLEVO_TRAVEL_DOCS_URL setting); empty for every other product.
QString conditionsUrl(ProductType type);
