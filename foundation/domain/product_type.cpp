/*
 * Only the travel product gets a conditions link; every trailing slash of the site is chopped, so
 * exactly one slash precedes the file name.
 */
#include "foundation/domain/product_type.h"

#include "build_settings.h"

QString conditionsUrl(ProductType type) {
    if (type != ProductType::agrTravelb2c) return {};
    QString site = QString::fromUtf8(build_settings::travelDocsUrl);
    while (site.endsWith(QLatin1Char('/'))) site.chop(1);
    return site + QStringLiteral("/insurance_conditions.pdf");
}
