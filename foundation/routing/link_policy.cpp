/*
 * Classifies a link tapped in content, in a fixed order: phone, e-mail, product query (only with a
 * page context), app-scheme route, then any other valid address as external. Each check returns at
 * its first match, so text that passes the phone check is never parsed as a URL.
 */
#include "foundation/routing/link_policy.h"

#include "foundation/utils/app_validators.h"
#include "libs/base/url_policy.h"

#include <QUrlQuery>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace {
// Walks the enumerators that boost::describe lists for ProductType and compares the text with each
// name exactly, case included. The first match wins, and an unknown or empty name gives nullopt.
std::optional<ProductType> productNamed(const QString& name) {
    std::optional<ProductType> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<ProductType>>([&](auto e) {
        if (!found && name == QLatin1String(e.name)) found = e.value;
    });
    return found;
}
} // namespace

namespace link_policy {
QStringList appRouteTargets() {
    return {QString(), // "/" goes to the root page
            QStringLiteral("l_k_dms_screen"),   QStringLiteral("offices-route"), QStringLiteral("clinics-route"),
            QStringLiteral("main-route"),       QStringLiteral("store-route"),   QStringLiteral("support-route"),
            QStringLiteral("more-route"),       QStringLiteral("sos-route"),     QStringLiteral("login-route"),
            QStringLiteral("register-user-route"), QStringLiteral("change-locale-route")};
}

LinkDecision decide(const QString& url, bool hasContext) {
    LinkDecision d;
    // Only whether a link passes counts here, never a message: the checks (each compiles its pattern)
    // are built once.
    static const FieldValidatorPtr phone = appValidators().phoneValidator();
    static const FieldValidatorPtr email = appValidators().emailValidator();
    // A false result from validate is taken as the text passing the check.
    if (!phone->validate(url)) {
        d.kind = LinkDecision::Kind::phone;
        d.text = url;
        return d;
    }
    if (!email->validate(url)) {
        d.kind = LinkDecision::Kind::mail;
        d.text = url;
        return d;
    }
    const QUrl uri(url, QUrl::TolerantMode);
    // Blank or unparsable text leaves the decision invalid.
    if (url.trimmed().isEmpty() || !uri.isValid()) return d;

    if (hasContext && uri.hasQuery()) {
        const QUrlQuery query(uri);
        if (auto product = productNamed(query.queryItemValue(QStringLiteral("openProductType"), QUrl::FullyDecoded))) {
            d.kind = LinkDecision::Kind::product;
            d.product = product;
            // Only the exact text "true" sets applicationProcess; a missing item or any other
            // value gives false.
            d.applicationProcess = query.queryItemValue(QStringLiteral("applicationProcess")) == QLatin1String("true");
            return d;
        }
    }

    if (UrlPolicy::isAppLink(uri)) {
        const QString path = uri.path();
        // "marlevo://app" names no page at all; "marlevo://app/" is the root.
        if (path.isEmpty()) return d;
        const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        // An app link to a segment that is not listed stays invalid rather than falling through to
        // external.
        if (!appRouteTargets().contains(last)) return d;
        d.kind = LinkDecision::Kind::appRoute;
        d.route = last;
        return d;
    }

    // Every other valid address is passed on as external.
    d.kind = LinkDecision::Kind::external;
    d.url = uri;
    return d;
}
} // namespace link_policy
