#pragma once
// The analytics service of this build. The vendor SDK is not part of it, so activation and events
// stay local: events are recorded (for the log viewer and tests) and written to the log.
// A per-platform build replaces the body of activate()/report() with the SDK calls.

#include "features/analytics/domain/analytics_service.h"

#include <QStringList>

class TalkerService;

class AppMetricaAnalyticsServiceImp : public AnalyticsService {
public:
    // The SDK switches turned on at activation.
    struct Config {
        bool crashReporting = true;
        bool nativeCrashReporting = true;
        bool sessionTracking = true;
        bool locationTracking = true;
        bool appOpenTracking = true;
        bool operator==(const Config&) const = default;
    };

    // apiKey: the analytics key given by the build, 36 characters in UUID form.
    AppMetricaAnalyticsServiceImp(TalkerService& talker, QString apiKey);

    QCoro::Task<> init() override;
    void sendEvent(const QString& name) override;

    bool isActivated() const { return m_activated; }
    const Config& config() const { return m_config; }
    // Events reported since activation, oldest first.
    const QStringList& sentEvents() const { return m_sent; }

    static bool isValidApiKey(const QString& key);

private:
    void activate();
    void report(const QString& name);

    TalkerService& m_talker;
    QString m_apiKey;
    Config m_config;
    bool m_activated = false;
    QStringList m_sent;
};
