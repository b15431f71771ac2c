/*
 * Sends a link string to the right opener. link_policy decides its kind: phone and mail links get
 * tel: and mailto: texts, product links go to the hooks the features installed, and app routes
 * open on a stack router. Everything else goes through the launcher once UrlPolicy allows it.
 * Hooks, launcher and root router live in one process-wide struct filled by the setters. Refusals
 * raised here are thrown as runtime_error texts, and the Reported and QML entry points hand the
 * task to detach so that failures reach reportFailure.
 */
#include "foundation/routing/routing_utils.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/stack_router.h"
#include "foundation/routing/link_policy.h"
#include "foundation/routing/route_page.h"
#include "foundation/localization/localization.h"
#include "foundation/routing/navigation_error.h"
#include "foundation/utils/detach.h"
#include "libs/base/url_policy.h"
#include "libs/talker_service/talker_service.h"

#include <QDesktopServices>
#include <QQmlContext>
#include <QRegularExpression>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrlQuery>

namespace {
struct Hooks {
    RoutingUtils::OsagoBuyHook osagoBuy;
    RoutingUtils::ProductWelcomeHook productWelcome;
    std::shared_ptr<UrlLauncher> launcher;
    QPointer<StackRouter> rootRouter;
};
Hooks& hooks() {
    // Created on first use and shared by the whole process; the root router is a QPointer, so it
    // reads null once that router is destroyed.
    static Hooks h;
    return h;
}

StackRouter* rootRouter() { return hooks().rootRouter; }

// Plain texts: callers show them as they are.
[[noreturn]] void throwText(const QString& text) { throw std::runtime_error(text.toStdString()); }

// The launcher in use (a DesktopUrlLauncher unless replaced).
std::shared_ptr<UrlLauncher> currentLauncher() {
    // Created lazily, so a launcher set before the first link is used without the desktop one ever
    // being made.
    if (!hooks().launcher) hooks().launcher = std::make_shared<DesktopUrlLauncher>();
    return hooks().launcher;
}

QCoro::Task<> launchChecked(QUrl url, QString shown) {
    // Held to the end: a launcher replaced while it answers is still the one that opens the link.
    const std::shared_ptr<UrlLauncher> l = currentLauncher();
    // The launcher is asked only after UrlPolicy allows the link; a refusal at either step, or a
    // failed launch, throws the same text.
    bool can = UrlPolicy::mayOpenExternally(url);
    if (can) {
        auto asking = l->canLaunch(url);
        can = co_await asking;
    }
    if (!can) throwText(QStringLiteral("Could not launch ") + shown);
    auto launching = l->launch(url);
    const bool launched = co_await launching;
    if (!launched) throwText(QStringLiteral("Could not launch ") + shown);
}
} // namespace

// Any valid URL with a scheme passes: "tel:+15550100" does, while "example", which has no scheme,
// does not.
QCoro::Task<bool> DesktopUrlLauncher::canLaunch(QUrl url) { co_return url.isValid() && !url.scheme().isEmpty(); }
QCoro::Task<bool> DesktopUrlLauncher::launch(QUrl url) { co_return QDesktopServices::openUrl(url); }

void RoutingUtils::setShowOSAGOBuyModal(OsagoBuyHook hook) { hooks().osagoBuy = std::move(hook); }
void RoutingUtils::setShowProductWelcomeModal(ProductWelcomeHook hook) { hooks().productWelcome = std::move(hook); }
void RoutingUtils::setLauncher(std::shared_ptr<UrlLauncher> launcher) { hooks().launcher = std::move(launcher); }
std::shared_ptr<UrlLauncher> RoutingUtils::launcher() { return currentLauncher(); }
void RoutingUtils::setRootRouter(StackRouter* router) { hooks().rootRouter = router; }
StackRouter* RoutingUtils::defaultRouter() { return rootRouter(); }

QStringList RoutingUtils::linkTargets() { return link_policy::appRouteTargets(); }

QCoro::Task<> RoutingUtils::openPhoneNumber(QString phone) {
    QString digits = phone;
    // All whitespace goes: "+1 555 0100" becomes "tel:+15550100".
    digits.remove(QRegularExpression(QStringLiteral("\\s")));
    const QString text = QStringLiteral("tel:") + digits;
    auto launching = launchChecked(QUrl(text), text);
    co_await launching;
}

QCoro::Task<> RoutingUtils::openMail(QString mail) {
    const QString text = QStringLiteral("mailto:") + mail;
    auto launching = launchChecked(QUrl(text), text);
    co_await launching;
}

QCoro::Task<> RoutingUtils::openDocument(QString url) {
    // Document addresses from content often carry spaces or Cyrillic letters: the launcher gets them encoded.
    auto launching = launchChecked(QUrl(url, QUrl::TolerantMode), url);
    co_await launching;
}

QCoro::Task<> RoutingUtils::openUrl(QString url, std::optional<LinkContext> context) {
    // The decision depends on whether a context was given, so the same link may resolve
    // differently from a tap and from code.
    LinkDecision decision = link_policy::decide(url, context.has_value());
    // Without the OSAGO feature's hook an OSAGO link is an ordinary link.
    if (decision.kind == LinkDecision::Kind::product && *decision.product == ProductType::vadEdode && !hooks().osagoBuy)
        decision = link_policy::decide(url, false);

    switch (decision.kind) {
    case LinkDecision::Kind::phone: {
        auto t = openPhoneNumber(decision.text);
        co_await t;
        co_return;
    }
    case LinkDecision::Kind::mail: {
        auto t = openMail(decision.text);
        co_await t;
        co_return;
    }
    case LinkDecision::Kind::invalid:
        throwText(QStringLiteral("Invalid url ") + url);
    case LinkDecision::Kind::product: {
        if (*decision.product == ProductType::vadEdode) {
            hooks().osagoBuy(*context);
            co_return;
        }
        if (hooks().productWelcome) {
            hooks().productWelcome(*context, decision.applicationProcess, *decision.product);
            co_return;
        }
        // The link belongs to the app and never goes to the browser: without the product feature's
        // sheet it fails like any link the app cannot open.
        throwText(QStringLiteral("Could not launch ") + url);
    }
    case LinkDecision::Kind::appRoute: {
        StackRouter* router = nullptr;
        // Only a stack router from the context is used; a tab router, or no context, falls back to
        // the root router.
        if (context && context->router) router = qobject_cast<StackRouter*>(context->router.data());
        if (!router) router = rootRouter();
        if (!router) throwText(QStringLiteral("Could not launch ") + url);
        if (decision.route.isEmpty()) {
            // The root is already at the bottom of the root stack: go back to it, never push a second one.
            StackRouter* root = rootRouter();
            // An empty route always goes to the root router, even when the context named another
            // router.
            if (root) root->popUntilRoot();
            co_return;
        }
        // The page's own result is not awaited: the link is done once the page is shown.
        router->openPath(QStringLiteral("/") + decision.route);
        co_return;
    }
    case LinkDecision::Kind::external:
        break;
    }
    // External links reach here; the text shown is the decided URL, which may differ from the
    // string given.
    auto launching = launchChecked(decision.url, decision.url.toString());
    co_await launching;
}

void RoutingUtils::reportFailure(std::exception_ptr error) {
    QString message;
    try {
        // Rethrowing reads the exception's type: a NavigationError supplies its own user text, and
        // anything else gets the translated link_not_opened.
        std::rethrow_exception(error);
    } catch (const NavigationError& e) {
        message = e.userMessage();
    } catch (...) {
        message = translate(QStringLiteral("link_not_opened"));
    }
    // The log gets the exception itself; the customer sees only the message.
    if (TalkerService* log = TalkerService::appLog()) log->addErrorlog(error, QString(), QStringLiteral("Ссылка не открыта"));
    OverlayService::instance().showError(message);
}

void RoutingUtils::openUrlReported(const QString& url, std::optional<LinkContext> context) {
    // Returns before the link opens: detach is given the task, with reportFailure as its failure
    // handler.
    detach(openUrl(url, std::move(context)), &RoutingUtils::reportFailure);
}

namespace {
template <class F>
void reported(F make) {
    detach(make(), &RoutingUtils::reportFailure);
}
} // namespace

void RoutingUtilsQml::openUrl(const QString& url, QObject* item, QObject* router) {
    std::optional<LinkContext> ctx;
    // A context exists only when an item or a router is given; an object that is not a router
    // leaves the router empty, so app routes use the root router.
    if (item || router) {
        LinkContext c;
        c.item = item;
        c.router = qobject_cast<RouterBase*>(router);
        ctx = c;
    }
    RoutingUtils::openUrlReported(url, ctx);
}
void RoutingUtilsQml::openPhoneNumber(const QString& phone) { reported([phone] { return RoutingUtils::openPhoneNumber(phone); }); }
void RoutingUtilsQml::openMail(const QString& mail) { reported([mail] { return RoutingUtils::openMail(mail); }); }
void RoutingUtilsQml::openDocument(const QString& url) { reported([url] { return RoutingUtils::openDocument(url); }); }

#include "moc_routing_utils.cpp"
