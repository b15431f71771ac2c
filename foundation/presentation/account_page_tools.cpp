/*
 * Forwards the account screens' QML requests to hooks given at construction. Each open method
 * finds a StackRouter from the passed router object and calls its hook only when both exist;
 * otherwise it does nothing. The class also exposes the platform kind, the active language and a
 * build-setting address.
 */
#include "foundation/presentation/account_page_tools.h"

#include "build_settings.h"

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/routing/stack_router.h"

#include <QQmlEngine>

namespace {
StackRouter* nearestStack(QObject* router) {
    // Only a RouterBase can name its nearest stack router; any other object gives null.
    auto* base = qobject_cast<RouterBase*>(router);
    return base ? base->nearestStackRouter() : nullptr;
}
} // namespace

AccountPageTools::AccountPageTools(AccountPageHooks hooks, QObject* parent) : QObject(parent), m_hooks(std::move(hooks)) {}

QObject* AccountPageTools::newProfileCubit(QObject* owner) {
    if (!m_hooks.newProfileCubit) return nullptr;
    QObject* cubit = m_hooks.newProfileCubit(owner);
    // C++ ownership keeps QML's garbage collector from deleting the holder.
    if (cubit) QQmlEngine::setObjectOwnership(cubit, QQmlEngine::CppOwnership);
    return cubit;
}

bool AccountPageTools::mobile() const { return AppPlatformProfile::isAndroid() || AppPlatformProfile::isIos(); }

// The property is CONSTANT, so QML reads the locale once and is not told of later changes.
QString AccountPageTools::lang() const { return Localization::instance().locale(); }

QString AccountPageTools::accidentHelpUrl() const { return QString::fromUtf8(build_settings::accidentHelpUrl); }

void AccountPageTools::openDeleteAccount(QObject* router) {
    // Unlike the other open methods, this one needs the router itself to be a StackRouter; it does
    // not look for the nearest stack.
    auto* stack = qobject_cast<StackRouter*>(router);
    if (stack && m_hooks.openDeleteAccount) m_hooks.openDeleteAccount(*stack);
}

void AccountPageTools::openEnterCode(QObject* router, QObject* registerCubit) {
    StackRouter* stack = nearestStack(router);
    if (stack && m_hooks.openEnterCode) m_hooks.openEnterCode(*stack, registerCubit);
}

void AccountPageTools::openAbout(QObject* router) {
    StackRouter* stack = nearestStack(router);
    if (stack && m_hooks.openAbout) m_hooks.openAbout(*stack);
}

void AccountPageTools::openSupport(QObject* router) {
    StackRouter* stack = nearestStack(router);
    if (stack && m_hooks.openSupport) m_hooks.openSupport(*stack);
}
