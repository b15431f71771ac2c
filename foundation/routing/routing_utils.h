#pragma once
// Opening links that are not typed routes: phone numbers, e-mail addresses, product links,
// app-scheme links and everything handed to the platform. Links come from server content, so
// only https, tel and mailto reach the platform, and app-scheme links open only the routes on
// linkTargets(). Errors are AppException texts ("Invalid url ...", "Could not launch ...").
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "foundation/domain/product_type.h"

class RouterBase;
class StackRouter;

// The platform's opener of external links (browser, dialler, mail client). It refuses a link by
// answering false, never by throwing.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual QCoro::Task<bool> canLaunch(QUrl url) = 0;
    virtual QCoro::Task<bool> launch(QUrl url) = 0;
};

// QDesktopServices: it cannot answer "can open" in advance, so schemes it is given are assumed openable.
class DesktopUrlLauncher : public UrlLauncher {
public:
    QCoro::Task<bool> canLaunch(QUrl url) override;
    QCoro::Task<bool> launch(QUrl url) override;
};

// Where a link was tapped: the router nearest to it, and the page item (for sheets).
struct LinkContext {
    QPointer<RouterBase> router;
    QPointer<QObject> item;
};

class RoutingUtils {
public:
    // Filled by the product features. Without the OSAGO hook an OSAGO link falls through; without
    // the welcome hook a link to another product opens the "not available yet" page (given a context).
    using OsagoBuyHook = std::function<void(const LinkContext&)>;
    using ProductWelcomeHook = std::function<void(const LinkContext&, bool applicationProcess, ProductType)>;
    static void setShowOSAGOBuyModal(OsagoBuyHook hook);
    static void setShowProductWelcomeModal(ProductWelcomeHook hook);

    // The launcher (a DesktopUrlLauncher unless replaced; tests pass a recording one). A caller
    // that waits on it keeps this pointer: the launcher may be replaced meanwhile.
    static void setLauncher(std::shared_ptr<UrlLauncher> launcher);
    static std::shared_ptr<UrlLauncher> launcher();
    // The router used without a context (the root router), set by the composition root.
    static void setRootRouter(StackRouter* router);
    // That router (null when there is none).
    static StackRouter* defaultRouter();

    // Last path segments an app-scheme link may open.
    static QStringList linkTargets();

    static QCoro::Task<> openUrl(QString url, std::optional<LinkContext> context = std::nullopt);
    static QCoro::Task<> openPhoneNumber(QString phone);
    static QCoro::Task<> openMail(QString mail);
    static QCoro::Task<> openDocument(QString url);

    // Fire and forget for taps: a failure shows the error snack bar (the one place that does).
    static void openUrlReported(const QString& url, std::optional<LinkContext> context = std::nullopt);
    // Shows a failed link to the customer as an error snack bar with a translated text (a
    // navigation's own message, or "link_not_opened"); the technical text goes to the log only.
    static void reportFailure(std::exception_ptr error);
};

// QML: RoutingUtils.openUrl(url, item) / openPhoneNumber / openMail / openDocument, all reported.
class RoutingUtilsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(RoutingUtils)
    QML_SINGLETON
public:
    using QObject::QObject;
    // item: the item the link was tapped in; its page's router is used.
    Q_INVOKABLE void openUrl(const QString& url, QObject* item = nullptr, QObject* router = nullptr);
    Q_INVOKABLE void openPhoneNumber(const QString& phone);
    Q_INVOKABLE void openMail(const QString& mail);
    Q_INVOKABLE void openDocument(const QString& url);
};
