/*
 * Determines the app's platform kind once. setup maps the profile directly to aurora or iOS; on
 * Android it asks the HMS checker and treats answers 0 or 2 as Huawei. init waits for setup before
 * handing the service out, so appPlatform, which throws while the kind is unset, can be read right
 * away. Any failure of the Huawei check, including a missing checker factory, falls back to plain
 * Android and is logged to the talker when one was given.
 */
#include "features/device_info/data/app_platform_service_impl.h"

#include "libs/talker_service/talker_service.h"

#include <QProcessEnvironment>

#include <stdexcept>

AppPlatformServiceImpl::AppPlatformServiceImpl(CheckerFactory makeChecker, EnvironmentProbe hasEnv,
                                               TalkerService* talker)
    : m_makeChecker(std::move(makeChecker)), m_hasEnv(std::move(hasEnv)), m_talker(talker) {
    // By default the probe reads the real process environment; tests can pass their own probe.
    if (!m_hasEnv)
        m_hasEnv = [](const QString& name) { return QProcessEnvironment::systemEnvironment().contains(name); };
}

QCoro::Task<std::shared_ptr<AppPlatformService>> AppPlatformServiceImpl::init(CheckerFactory makeChecker,
                                                                               EnvironmentProbe hasEnv,
                                                                               TalkerService* talker) {
    auto service = std::make_shared<AppPlatformServiceImpl>(std::move(makeChecker), std::move(hasEnv), talker);
    auto task = service->setup();
    co_await task;
    co_return std::static_pointer_cast<AppPlatformService>(service);
}

const QSet<int>& AppPlatformServiceImpl::hmsAvailableAnswers() {
    static const QSet<int> answers{0, 2};
    return answers;
}

QCoro::Task<> AppPlatformServiceImpl::setup() {
    switch (AppPlatformProfile::current()) {
    case PlatformKind::other:
        m_platform = AppPlatform::aurora;
        co_return;
    case PlatformKind::ios:
        m_platform = AppPlatform::ios;
        co_return;
    case PlatformKind::android:
        break;
    }
    auto task = androidKind();
    m_platform = co_await task;
}

QCoro::Task<AppPlatform> AppPlatformServiceImpl::androidKind() {
    // Under the UI test harness variable, no checker is built and the answer is always android.
    if (m_hasEnv(QString::fromLatin1(testHarnessVariable))) co_return AppPlatform::android;
    // A broken Huawei check must not stop start-up: such a device is served as plain Android.
    std::optional<int> answer;
    QString failure;
    try {
        if (!m_makeChecker) throw std::runtime_error("no HMS availability checker on this build");
        // The checker is kept in a member so it outlives this coroutine; initStreams is called but
        // not awaited.
        m_checker = m_makeChecker();
        if (!m_checker) throw std::runtime_error("no HMS availability checker on this build");
        m_checker->initStreams();
        auto task = m_checker->isHmsAvailable();
        answer = co_await task;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // The answer stays empty on any exception, because assigning it is the last step of the try
    // block.
    if (!answer) {
        if (m_talker) m_talker->addInfoLog(QStringLiteral("HMS availability check failed: ") + failure);
        co_return AppPlatform::android;
    }
    // For example, an answer of 2 gives huawei and an answer of 1 gives android.
    co_return hmsAvailableAnswers().contains(*answer) ? AppPlatform::huawei : AppPlatform::android;
}

AppPlatform AppPlatformServiceImpl::appPlatform() const {
    if (!m_platform) throw std::logic_error("AppPlatformServiceImpl: appPlatform read before setup");
    return *m_platform;
}
