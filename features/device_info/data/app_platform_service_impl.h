#pragma once
// Decides the platform kind once, while the service is registered.

#include "foundation/environment/app_platform_profile.h"
#include "features/device_info/domain/app_platform_service.h"
#include "features/device_info/domain/hms_availability_checker.h"

#include <QSet>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class TalkerService;

class AppPlatformServiceImpl : public AppPlatformService {
public:
    using CheckerFactory = std::function<std::unique_ptr<HmsAvailabilityChecker>()>;
    using EnvironmentProbe = std::function<bool(const QString& name)>;

    // Set by UI test harnesses: the Huawei check is skipped under them.
    static constexpr const char* testHarnessVariable = "MARLEVO_UI_TEST";

    // makeChecker builds the HMS checker (called on Android only); hasEnv looks at the process
    // environment; talker (optional) receives a failed HMS check.
    explicit AppPlatformServiceImpl(CheckerFactory makeChecker = {}, EnvironmentProbe hasEnv = {},
                                    TalkerService* talker = nullptr);

    // Builds the service and waits for setup(): the locator's pre-resolved registration.
    static QCoro::Task<std::shared_ptr<AppPlatformService>> init(CheckerFactory makeChecker = {},
                                                                 EnvironmentProbe hasEnv = {},
                                                                 TalkerService* talker = nullptr);

    QCoro::Task<> setup();
    // Throws std::logic_error before setup() has finished.
    AppPlatform appPlatform() const override;

    static const QSet<int>& hmsAvailableAnswers();

private:
    QCoro::Task<AppPlatform> androidKind();

    CheckerFactory m_makeChecker;
    EnvironmentProbe m_hasEnv;
    TalkerService* m_talker;
    std::unique_ptr<HmsAvailabilityChecker> m_checker;
    std::optional<AppPlatform> m_platform;
};
