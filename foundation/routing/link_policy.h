#pragma once
// What a link from content may open, decided before anything is opened: a phone number, an
// e-mail address, a product (only where a page context exists), one of the app's own routes, or
// an external address of an allowed scheme. Everything else is invalid.

#include "foundation/domain/product_type.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

struct LinkDecision {
    enum class Kind { phone, mail, product, appRoute, external, invalid };
    Kind kind = Kind::invalid;
    QString text;                          // phone/mail: the text as given
    QUrl url;                              // external: the address for the launcher
    QString route;                         // appRoute: the page's last path segment ("" is the root)
    std::optional<ProductType> product;    // product
    bool applicationProcess = false;       // product
};

namespace link_policy {
// Last path segments an app-scheme link may open.
QStringList appRouteTargets();
// hasContext: the link was tapped inside a page (product links need one).
LinkDecision decide(const QString& url, bool hasContext);
} // namespace link_policy
