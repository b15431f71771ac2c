/*
 * Reads the build's settings as UTF-8 and creates the flavour configurations.
 */
#include "foundation/environment/app_config.h"

#include "build_settings.h"

AppSettings AppSettings::fromBuild() {
    // The order follows AppSettings' fields: prod, dev and DMS roots, then secret, then debug
    // code.
    return {QString::fromUtf8(build_settings::prodApiRoot), QString::fromUtf8(build_settings::devApiRoot),
            QString::fromUtf8(build_settings::dmsApiRoot), QString::fromUtf8(build_settings::secureKey),
            QString::fromUtf8(build_settings::debugCode)};
}

// The caller owns the configuration it gets back.
std::unique_ptr<AppConfig> AppConfig::prod(AppSettings s) { return std::make_unique<ProdAppConfig>(std::move(s)); }
std::unique_ptr<AppConfig> AppConfig::dev(AppSettings s) { return std::make_unique<DevAppConfig>(std::move(s)); }
