/*
 * Keeps analytics local. init checks that the key is in UUID form and marks the service active;
 * after that, sendEvent records each event name and writes it to the log.
 */
#include "features/analytics/data/app_metrica_analytics_service_imp.h"

#include "libs/talker_service/talker_service.h"

#include <QRegularExpression>

#include <stdexcept>

AppMetricaAnalyticsServiceImp::AppMetricaAnalyticsServiceImp(TalkerService& talker, QString apiKey)
    : m_talker(talker), m_apiKey(std::move(apiKey)) {}

bool AppMetricaAnalyticsServiceImp::isValidApiKey(const QString& key) {
    // Being static, the pattern is compiled once. The anchors require the whole key to match
    // 8-4-4-4-12 hex digits, 36 characters in all.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return uuid.match(key).hasMatch();
}

void AppMetricaAnalyticsServiceImp::activate() {
    if (!isValidApiKey(m_apiKey)) throw std::invalid_argument("analytics key is not in UUID form");
    m_activated = true;
}

QCoro::Task<> AppMetricaAnalyticsServiceImp::init() {
    // Whatever activation throws is dropped: analytics must never stop the app.
    try {
        activate();
    } catch (...) {
        // A failed activation leaves the service inactive, so every later sendEvent returns at
        // once.
        m_activated = false;
    }
    co_return;
}

void AppMetricaAnalyticsServiceImp::report(const QString& name) {
    m_sent.append(name);
    m_talker.addInfoLog(QStringLiteral("Analytics event: ") + name);
}

void AppMetricaAnalyticsServiceImp::sendEvent(const QString& name) {
    // Without an activated SDK the event goes nowhere, silently.
    if (!m_activated) return;
    // Any exception from recording or logging is swallowed, so sendEvent never throws to its
    // caller.
    try {
        report(name);
    } catch (...) {
    }
}
