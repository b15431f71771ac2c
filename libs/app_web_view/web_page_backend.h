#pragma once
// The engine under the web-view page: loads one address and reports every address it starts,
// a failed load, and certificate errors (answered through acceptCertificate). The desktop engine
// and the test fake implement it.
#include "libs/app_web_view/web_trust_decision.h"

#include <QObject>
#include <QUrl>

class WebPageBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void load(const QUrl& url) = 0;
    virtual QUrl currentUrl() const = 0;
    // Stops loading: nothing more is requested or reported.
    virtual void stop() = 0;
    // The engine asks this when a certificate is refused; true lets the page load.
    std::function<bool(const WebCertificateChallenge&)> certificateDecision;

signals:
    void loadStarted(const QUrl& url);
    void loadFailed(const QString& error);
};
