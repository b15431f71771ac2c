#include "features/debug_mode/presentation/debug_mode_tools.h"

#include "foundation/di/module_instance.h"

#include "foundation/routing/stack_router.h"
#include "features/debug_mode/domain/easter_egg_debug_mode.h"
#include "libs/talker_service/talker_service.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
// Objects handed to QML stay owned by C++ (the services' owner, or the process for the spare tools).
template <class T>
T* keptInCpp(T* object) {
    if (object) QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}
} // namespace

DebugModeTools::DebugModeTools(Services services, QObject* parent) : QObject(parent), m_services(std::move(services)) {}

// A screen shown before the module set the tools (a screen test) reads them as off.
DebugModeTools* DebugModeTools::create(QQmlEngine*, QJSEngine*) { return ModuleInstance<DebugModeTools>::forEngine(); }

void DebugModeTools::setInstance(DebugModeTools* tools) { ModuleInstance<DebugModeTools>::set(tools); }

QUrl DebugModeTools::testScreenUrl() {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/debug_mode/presentation/TestScreen.qml"));
}

QUrl DebugModeTools::talkerScreenUrl() {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/debug_mode/presentation/TalkerScreen.qml"));
}

bool DebugModeTools::enabled() const { return EasterEggDebugMode::toolsAvailable(); }

QString DebugModeTools::accessCode() const {
    // Without the tools the code is not even handed out.
    if (EasterEggDebugMode::toolsAvailable() && m_services.debugCode) return m_services.debugCode();
    return {};
}

TestCubit* DebugModeTools::testCubit() const {
    return keptInCpp(m_services.testCubit ? m_services.testCubit() : nullptr);
}

QObject* DebugModeTools::talker() const {
    return keptInCpp<QObject>(m_services.talker ? m_services.talker() : nullptr);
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
