#pragma once
// The desktop engine (QtWebEngine) behind the web-view page. The QML WebEngineView reports its
// loads here and asks here about certificate errors.
#include "libs/app_web_view/web_page_backend.h"

#include <QByteArray>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class WebEngineBackend : public WebPageBackend {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl requestedUrl READ requestedUrl NOTIFY requestedUrlChanged)
public:
    using WebPageBackend::WebPageBackend;

    void load(const QUrl& url) override;
    QUrl currentUrl() const override { return m_current; }
    void stop() override;
    QUrl requestedUrl() const { return m_requested; }

    // A started load or a new address of the view (a redirect's target); the same address as
    // the last one reported is not reported again.
    Q_INVOKABLE void started(const QUrl& url);
    Q_INVOKABLE void failed(const QString& error);
    // type: the engine's error code (WebEngineCertificateError.type); serverDer: the server
    // certificate when the engine gives it. Without it the error is refused.
    Q_INVOKABLE bool acceptsCertificateError(int type, bool overridable, const QUrl& url,
                                             const QByteArray& serverDer = {}) const;

    // The view's (a WebEngineView's) certificate errors are answered by acceptsCertificateError,
    // with the server certificate from the error's chain. The engine's C++ API is reached only
    // through a library loaded on the first call, so the app starts without the engine's
    // libraries. Returns false when that library is missing: the engine then refuses every error.
    Q_INVOKABLE bool watchCertificateErrors(QObject* view);

    // The engine's code for an unknown certificate authority (net::ERR_CERT_AUTHORITY_INVALID).
    static constexpr int authorityInvalidCode = -202;

signals:
    void requestedUrlChanged();
    // The view stops its load when asked.
    void stopRequested();

private:
    QUrl m_requested;
    QUrl m_current;
    bool m_stopped = false;
};
