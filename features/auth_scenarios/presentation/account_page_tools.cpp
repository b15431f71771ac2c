/*
 * Implements AccountPageTools, the helper that account screens call from QML. It makes profile
 * holders, reports the platform and language, and pushes the delete-account, code, About and
 * support pages onto a stack router. Each open method first resolves the router and returns
 * without pushing when that router, or the data the page needs, is missing. The profile repository
 * and the session given at construction are its only state, and the session is held through a
 * QPointer.
 */
#include "features/auth_scenarios/presentation/account_page_tools.h"

#include "build_settings.h"

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "features/more/more_routes.h"
#include "foundation/routing/stack_router.h"
#include "features/about/presentation/about_pages.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth_scenarios/domain/register_cubit.h"
#include "features/auth_scenarios/presentation/auth_pages.h"
#include "features/more/presentation/more_pages.h"
#include "features/profile/domain/profile_details_cubit.h"

#include <QQmlEngine>

// CppOwnership stops QML's garbage collector from deleting the object once it has reached QML; the
// object's C++ parent or scope ends it instead.
QVariant keepInCpp(QObject* o) {
    QQmlEngine::setObjectOwnership(o, QQmlEngine::CppOwnership);
    return QVariant::fromValue(o);
}

AccountPageTools::AccountPageTools(std::shared_ptr<ProfileDetailsRepository> profiles, AuthGlobalCubit* auth,
                                   QObject* parent)
    : QObject(parent), m_profiles(std::move(profiles)), m_auth(auth) {}

QObject* AccountPageTools::newProfileCubit(QObject* owner) {
    // Without a profile repository, no holder is made and QML receives null.
    if (!m_profiles) return nullptr;
    // Parented to owner, so the holder is destroyed with the element that asked for it.
    auto* cubit = new ProfileDetailsCubit(m_profiles, owner);
    QQmlEngine::setObjectOwnership(cubit, QQmlEngine::CppOwnership);
    return cubit;
}

bool AccountPageTools::mobile() const { return AppPlatformProfile::isAndroid() || AppPlatformProfile::isIos(); }

QString AccountPageTools::lang() const { return Localization::instance().locale(); }

QString AccountPageTools::accidentHelpUrl() const { return QString::fromUtf8(build_settings::accidentHelpUrl); }

void AccountPageTools::openDeleteAccount(QObject* router) {
    // The router must itself be a StackRouter; unlike the other open methods, no nearest stack
    // router is looked up here.
    auto* stack = qobject_cast<StackRouter*>(router);
    if (!stack || !m_auth || !m_auth->user()) return;
    // The user is copied into a const shared snapshot, so the route argument does not follow later
    // changes of the session's user.
    std::shared_ptr<const UserEntity> user = std::make_shared<const UserEntity>(*m_auth->user());
    (void)stack->push(DeletePersonalAccountRoute({.userEntity = user}));
}

void AccountPageTools::openEnterCode(QObject* router, QObject* registerCubit) {
    auto* base = qobject_cast<RouterBase*>(router);
    auto* cubit = qobject_cast<RegisterCubit*>(registerCubit);
    // Any RouterBase works here: the push goes to the closest stack router that it reports.
    StackRouter* stack = base ? base->nearestStackRouter() : nullptr;
    // Registration must have produced a user in the snapshot's data; before success, or after a
    // failure, nothing opens.
    if (!stack || !cubit || !cubit->state().registerState.data) return;
    const ScreenBinding page = enterCodePage(*cubit->state().registerState.data);
    (void)stack->pushScreen(page.component, page.build);
}

void AccountPageTools::openAbout(QObject* router) {
    auto* base = qobject_cast<RouterBase*>(router);
    StackRouter* stack = base ? base->nearestStackRouter() : nullptr;
    if (!stack) return;
    const ScreenBinding page = AboutPages::about();
    (void)stack->pushScreen(page.component, page.build);
}

void AccountPageTools::openSupport(QObject* router) {
    auto* base = qobject_cast<RouterBase*>(router);
    StackRouter* stack = base ? base->nearestStackRouter() : nullptr;
    if (!stack) return;
    // The support page comes from this stack's own screen registry.
    const ScreenBinding page = supportPage(stack->screens());
    (void)stack->pushScreen(page.component, page.build);
}
