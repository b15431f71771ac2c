#pragma once
// Flavour configuration. Deployment values (server roots, the storage secret, the debug access
// code) come from AppSettings, whose defaults are supplied by the build configuration.

#include <QString>

#include <memory>

struct AppSettings {
    QString prodApiRoot;
    QString devApiRoot;
    QString dmsApiRoot;
    QString secureKey;  // 9 characters
    QString debugCode;  // 4 characters
    // The values the build was configured with.
    static AppSettings fromBuild();
};

class AppConfig {
public:
    virtual ~AppConfig() = default;
    virtual QString host() const = 0;        // names the flavour: "prod" or "dev"
    virtual QString baseUrl() const = 0;     // root of the personal-account server
    virtual bool isProd() const = 0;
    // Only the prod flavour has the app scheme; the dev one answers empty.
    virtual QString appScheme() const { return {}; }
    QString debugCode() const { return m_settings.debugCode; }
    QString secureKey() const { return m_settings.secureKey; }
    QString dmsBaseUrl() const { return m_settings.dmsApiRoot; }
    const AppSettings& settings() const { return m_settings; }

    static std::unique_ptr<AppConfig> prod(AppSettings s = AppSettings::fromBuild());
    static std::unique_ptr<AppConfig> dev(AppSettings s = AppSettings::fromBuild());

protected:
    explicit AppConfig(AppSettings s) : m_settings(std::move(s)) {}
    AppSettings m_settings;
};

class ProdAppConfig final : public AppConfig {
public:
    explicit ProdAppConfig(AppSettings s) : AppConfig(std::move(s)) {}
    QString host() const override { return QStringLiteral("prod"); }
    QString baseUrl() const override { return m_settings.prodApiRoot; }
    bool isProd() const override { return true; }
    QString appScheme() const override { return QStringLiteral("marlevo://app/"); }
};

class DevAppConfig final : public AppConfig {
public:
    explicit DevAppConfig(AppSettings s) : AppConfig(std::move(s)) {}
    QString host() const override { return QStringLiteral("dev"); }
    QString baseUrl() const override { return m_settings.devApiRoot; }
    bool isProd() const override { return false; }
};
