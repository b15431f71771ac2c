#pragma once
// The logic of the AppWebView page: opens only https addresses, passes every started address to
// the caller in order, answers certificate errors with the trust store and reports a failed load.
#include "libs/app_web_view/web_page_backend.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AppWebViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page that shows a web view")
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QUrl currentUrl READ currentUrl NOTIFY pageStarted)
    Q_PROPERTY(QString error READ error NOTIFY loadFailed)
public:
    AppWebViewController(QUrl url, QString title, TrustManagerFactory trust = defaultTrustManagerFactory(),
                         QObject* parent = nullptr);

    QUrl url() const { return m_url; }
    QString title() const { return m_title; }
    QUrl currentUrl() const { return m_backend ? m_backend->currentUrl() : QUrl(); }
    QString error() const { return m_error; }

    // Attaches the engine and loads the address; a non-https address is refused as a failed load.
    void attach(WebPageBackend* backend);
    Q_INVOKABLE void attachEngine(QObject* backend) { attach(qobject_cast<WebPageBackend*>(backend)); }
    bool decide(const WebCertificateChallenge& challenge) const;
    // The page has gone: its engine stops loading (the engine's view is deleted only later).
    Q_INVOKABLE void stop();

signals:
    void pageStarted(const QString& url);
    void loadFailed(const QString& error);

private:
    void fail(const QString& error);
    QUrl m_url;
    QString m_title;
    TrustManagerFactory m_trust;
    QPointer<WebPageBackend> m_backend;
    QString m_error;
};
