#pragma once
// What the About, SOS and support pages read besides texts: the platform kind, the build's
// version and flavour, the insurer's addresses and numbers (build settings), and analytics.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppConfig;
struct PackageInfo;

class ContentPageTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool mobile READ mobile CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString host READ host CONSTANT)
    Q_PROPERTY(QString licenseUrl READ licenseUrl CONSTANT)
    Q_PROPERTY(QString siteUrl READ siteUrl CONSTANT)
    Q_PROPERTY(QString accidentHelpUrl READ accidentHelpUrl CONSTANT)
    Q_PROPERTY(QString emergencyNumber READ emergencyNumber CONSTANT)
    Q_PROPERTY(QString callCenterLink READ callCenterLink CONSTANT)
public:
    using EventSink = std::function<void(const QString&)>;
    // The package information, the flavour and the analytics sink may be absent (null).
    ContentPageTools(const PackageInfo* package, const AppConfig* config, EventSink events, QObject* parent = nullptr);

    bool mobile() const;
    QString version() const { return m_version; }
    QString host() const { return m_host; }
    QString licenseUrl() const;
    QString siteUrl() const;
    QString accidentHelpUrl() const;
    QString emergencyNumber() const { return QStringLiteral("112"); }
    // "tel:" and the call-centre number without blanks.
    QString callCenterLink() const;

    Q_INVOKABLE void sendEvent(const QString& name) const;

private:
    EventSink m_events;
    QString m_version;
    QString m_host;
};
