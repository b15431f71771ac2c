#pragma once
// The closed sets of choices of the travel product. Each constant's name is its JSON text in the
// stored drafts and, where a request sends the value itself, the text sent; the back-office codes
// that differ from the names come from code() and unicode().

#include <boost/describe/enum.hpp>

#include <QString>

enum class ProductGenderType { male, female, none };
BOOST_DESCRIBE_ENUM(ProductGenderType, male, female, none)

enum class ProductCurrencyType { rub, usd, eur, none };
BOOST_DESCRIBE_ENUM(ProductCurrencyType, rub, usd, eur, none)

// Kind of travel contract: one trip, a year, several trips.
enum class ProductAgrType { clsTravelOne, clsTravelYear, clsTravelMulti, none };
BOOST_DESCRIBE_ENUM(ProductAgrType, clsTravelOne, clsTravelYear, clsTravelMulti, none)

enum class ProductPurposeOfTheTripType {
    clsTourism,
    clsLearning,
    clsBisnes,
    clsWork1,
    clsWork2,
    clsWork3,
    clsResidencePermit,
    none
};
BOOST_DESCRIBE_ENUM(ProductPurposeOfTheTripType, clsTourism, clsLearning, clsBisnes, clsWork1, clsWork2, clsWork3,
                    clsResidencePermit, none)

// Additional risks: baggage, accident, sport.
enum class ProductProgramInsuredType { risksBaggage, risksNs, risksSport, none };
BOOST_DESCRIBE_ENUM(ProductProgramInsuredType, risksBaggage, risksNs, risksSport, none)

enum class ProductProgramType { clsProgramB, clsProgramBPlus, clsProgramC, none };
BOOST_DESCRIBE_ENUM(ProductProgramType, clsProgramB, clsProgramBPlus, clsProgramC, none)

// The policyholder's identity document: Russian passport, foreign passport.
enum class ProductPassport { kdPassportRF, kdPassportINO, none };
BOOST_DESCRIBE_ENUM(ProductPassport, kdPassportRF, kdPassportINO, none)

// One trip, or several trips within a year.
enum class PolicyParametersType { single, multiple };
BOOST_DESCRIBE_ENUM(PolicyParametersType, single, multiple)

// The back-office sex code: "М", "Ж", empty for none.
QString code(ProductGenderType type);
// The back-office currency code ("RUR" for the rouble) and the sign shown beside amounts.
QString code(ProductCurrencyType type);
QString unicode(ProductCurrencyType type);

namespace ProductPurposeOfTheTrip {
// The value named exactly (case-sensitive) by the text; `none` for any other text.
ProductPurposeOfTheTripType getTypeFromString(const QString& text);
} // namespace ProductPurposeOfTheTrip
