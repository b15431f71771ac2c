#include "features/debug_mode/presentation/debug_mode_tools.h"

#include "foundation/environment/app_config.h"
#include "foundation/routing/stack_router.h"
#include "foundation/di/service_locator.h"
#include "features/debug_mode/domain/easter_egg_debug_mode.h"
#include "libs/talker_service/talker_service.h"

#include <QQmlEngine>

namespace {
// Objects of the locator handed to QML stay owned by the locator.
template <class T>
T* keptInCpp(T* object) {
    if (object) QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}
} // namespace

QUrl DebugModeTools::testScreenUrl() {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/debug_mode/presentation/TestScreen.qml"));
}

QUrl DebugModeTools::talkerScreenUrl() {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/debug_mode/presentation/TalkerScreen.qml"));
}

bool DebugModeTools::enabled() const { return EasterEggDebugMode::toolsAvailable(); }

QString DebugModeTools::accessCode() const {
    // Without the tools the code is not even handed out.
    if (EasterEggDebugMode::toolsAvailable() && locator().isRegistered<AppConfig>())
        return locator().ref<AppConfig>().debugCode();
    return {};
}

TestCubit* DebugModeTools::testCubit() const {
    if (!locator().isRegistered<TestCubit>()) return nullptr;
    return keptInCpp(locator().get<TestCubit>().get());
}

QObject* DebugModeTools::talker() const {
    if (!locator().isRegistered<TalkerService>()) return nullptr;
    return keptInCpp(locator().get<TalkerService>().get());
}

bool DebugModeTools::checkAccessCode(const QString& entered, const QString& code) const {
    return EasterEggDebugMode::checkAccessCode(entered, code);
}

bool DebugModeTools::openTalkerScreen(QObject* router) const {
    auto* stack = qobject_cast<StackRouter*>(router);
    QObject* log = talker();
    if (!stack || !log) return false;
    return stack->pushScreenUrl(talkerScreenUrl(), {{QStringLiteral("talker"), QVariant::fromValue(log)}});
}

#include "moc_debug_mode_tools.cpp"
