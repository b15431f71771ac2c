// Page builder of the password recovery screen.
#include "features/recovery_password/presentation/recovery_password_page.h"

#include "foundation/routing/page_scope.h"
#include "foundation/di/service_locator.h"
#include "features/auth/domain/recovery_password_repository.h"
#include "features/auth_scenarios/domain/recovery_bloc.h"
#include "foundation/presentation/keep_in_cpp.h"

ScreenBinding recoveryPasswordPage() {
    // The screen's QML source, paired with a builder that runs when the page is built.
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/recovery_password/presentation/RecoveryPasswordScreen.qml")),
            [](PageBuildContext& ctx) {
                // The bloc is made through the page's scope with the recovery repository from the
                // locator, and keepInCpp hands it to the screen as its "bloc" property.
                auto* bloc = ctx.scope.create<RecoveryBloc>(locator().get<RecoveryPasswordRepository>());
                return QVariantMap{{QStringLiteral("bloc"), keepInCpp(bloc)}};
            }};
}
