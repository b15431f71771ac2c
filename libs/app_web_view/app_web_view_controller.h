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
    // Once the page has handed its address off or left its router it stays stopped: no engine,
    // not even one made again while the page's screen is taken down, loads anything.
    Q_PROPERTY(bool stopped READ isStopped NOTIFY stoppedChanged)
public:
    AppWebViewController(QUrl url, QString title, TrustManagerFactory trust = defaultTrustManagerFactory(),
                         QObject* parent = nullptr);

    QUrl url() const { return m_url; }
    QString title() const { return m_title; }
    QUrl currentUrl() const { return m_backend ? m_backend->currentUrl() : QUrl(); }
    QString error() const { return m_error; }
    bool isStopped() const { return m_stopped; }

    // Attaches the engine and loads the address; a non-https address is refused as a failed load.
    // An engine attached after stop() is stopped at once and loads nothing.
    void attach(WebPageBackend* backend);
    Q_INVOKABLE void attachEngine(QObject* backend) { attach(qobject_cast<WebPageBackend*>(backend)); }
    bool decide(const WebCertificateChallenge& challenge) const;
    // The page has gone: its engine stops loading (the engine's view is deleted only later), and
    // so does any engine attached from now on.
    Q_INVOKABLE void stop();

signals:
    void pageStarted(const QString& url);
    void loadFailed(const QString& error);
    void stoppedChanged();

private:
    void fail(const QString& error);
    QUrl m_url;
    QString m_title;
    TrustManagerFactory m_trust;
    QPointer<WebPageBackend> m_backend;
    QString m_error;
    bool m_stopped = false;
};
