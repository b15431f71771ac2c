#pragma once
// One additional risk (baggage, accident, sport) with its selectable values and the customer's
// choice. A risk switched off has nothing chosen; a single-choice risk only gets `selectedValue`,
// a multi-choice one only `selectedInsuredValues`.

#include "foundation/utils/json_required.h"
#include "features/product/domain/product_enums.h"

#include <QList>

#include <optional>

// One selectable value of a risk: an amount, or a sport with its risk group in `extraValue`.
struct ProductProgramInsuredValueEntity {
    QString textRu;
    QString textEng;
    QString value;
    QString extraValue; // a sport's group, such as "cGroupSport3"; empty for amounts
    bool operator==(const ProductProgramInsuredValueEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductProgramInsuredValueEntity, (), (textRu, textEng, value, extraValue))
template <> struct JsonKeyOf<ProductProgramInsuredValueEntity> {
    static constexpr const char* name(const char* member) {
        const std::string_view m(member);
        if (m == "textRu") return "text_ru";
        if (m == "textEng") return "text_eng";
        if (m == "extraValue") return "number_sport";
        return member;
    }
};

struct ProductProgramInsuredEntity {
    QString imageUrl;
    QString title;
    QString tagline;
    QList<ProductProgramInsuredValueEntity> values;
    QString aisParam;      // request key of the risk
    QString aisParamValue; // request key of its amount
    QString selectedValue; // chosen amount as shown ("15 000"), empty when none
    QList<ProductProgramInsuredValueEntity> selectedInsuredValues; // chosen sports, in the order picked
    bool isSwitch = false;
    ProductProgramInsuredType programType = ProductProgramInsuredType::none;
    std::optional<QString> mockAssetPath;
    bool multiSelect = false;
    bool operator==(const ProductProgramInsuredEntity&) const = default;

    // Something is chosen: an amount or at least one sport.
    bool isChosen() const { return !selectedValue.isEmpty() || !selectedInsuredValues.isEmpty(); }
};
BOOST_DESCRIBE_STRUCT(ProductProgramInsuredEntity, (),
                      (imageUrl, title, tagline, values, aisParam, aisParamValue, selectedValue, selectedInsuredValues,
                       isSwitch, programType, mockAssetPath, multiSelect))
MARLEVO_JSON_REQUIRED(ProductProgramInsuredEntity, "imageUrl", "title", "tagline", "values", "aisParam",
                      "aisParamValue")
