#pragma once
// Puts the package information on every request: "appVersion", "buildNumber", "packageName".

#include "foundation/data/network/interceptor.h"
#include "libs/base/package_info.h"

class AppInfoInterceptor : public Interceptor {
public:
    explicit AppInfoInterceptor(PackageInfo packageInfo) : m_packageInfo(std::move(packageInfo)) {}
    void onRequest(HttpRequest& request) override;
    const PackageInfo& packageInfo() const { return m_packageInfo; }

private:
    PackageInfo m_packageInfo;
};
