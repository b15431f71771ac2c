/*
 * Derives display and payment values from policy entities: the card title, the product kind from
 * the server's product name, and the payment link of an answer.
 */
#include "features/policies/domain/policy_entity.h"

#include "foundation/utils/extensions.h"

QString PolicyEntity::title() const {
    QString out = AppString::capitalize(name);
    if (productType == ProductType::agrAvtoCasco || productType == ProductType::vadEdode)
        out += QLatin1Char(' ') + object;
    return out;
}

ProductType policyProductType(const std::optional<QString>& product) {
    if (!product) return ProductType::none;
    // Each name is matched whole, so AgrStudent and AgrStudentCare are separate entries, and the
    // order of the table does not change the result.
    static const std::pair<const char*, ProductType> names[] = {
        {"AgrStudentCare", ProductType::agrStudentCare}, {"AgrStudent", ProductType::agrStudent},
        {"AgrAccidentSport", ProductType::agrAccidentSport}, {"VadEdode", ProductType::vadEdode},
        {"AgrAvtoCasco", ProductType::agrAvtoCasco}, {"AgrSberNs", ProductType::agrSberNs},
        {"AgrSberIpotek", ProductType::agrSberIpotek}, {"AgrAccidentSaver", ProductType::agrAccidentSaver},
    };
    for (const auto& [name, type] : names)
        if (*product == QLatin1String(name)) return type;
    return ProductType::none;
}

std::optional<QString> PoliciesPaymentEntity::linkFor(ProductPaymentType method) const {
    const QString link = paymentLinkFor(method, urlPayment.value_or(QString()), qrText.value_or(QString()));
    // An empty link from paymentLinkFor becomes none, so callers need only test the optional.
    return link.isEmpty() ? std::nullopt : std::optional<QString>(link);
}
