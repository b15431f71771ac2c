// Page builders of the medical cabinet's pages.
#include "features/dms/presentation/dms_pages.h"

#include "foundation/routing/page_scope.h"
#include "foundation/routing/router_base.h"
#include "foundation/routing/stack_router.h"
#include "foundation/di/service_locator.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/dms/data/dms_network_repository.h"
#include "features/dms/data/dms_repository_mock.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/dms/domain/dms_service_cubit.h"
#include "features/dms/presentation/enter_to_dms_view_model.h"
#include "features/dms/presentation/lk_dms_view_model.h"
#include "features/dms/presentation/service_launcher_view_model.h"
#include "features/data_from_api/domain/document_links.h"
#include "foundation/presentation/keep_in_cpp.h"

namespace {
// The stack router nearest the page's router; the page glue pushes and pops through it.
StackRouter* stackOf(RouterBase& router) { return router.nearestStackRouter(); }

// Every screen file lives in the cabinet's presentation folder in the resources; the name is read
// as Latin-1.
QUrl screen(const char* file) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/dms/presentation/") + QString::fromLatin1(file));
}
} // namespace

namespace DmsPages {
// The login page's glue gets the app-wide session holder. Only when an analytics service is
// registered does it also get a sink that sends each event; otherwise the sink stays empty and the
// glue sends nothing.
ScreenBinding enterToDms() {
    return {screen("EnterToDMSScreen.qml"), [](PageBuildContext& ctx) {
                auto& session = locator().ref<DmsAuthGlobalCubit>();
                EnterToDmsViewModel::EventSink events;
                if (locator().isRegistered<AnalyticsService>()) {
                    auto analytics = locator().get<AnalyticsService>();
                    events = [analytics](const QString& name) { analytics->sendEvent(name); };
                }
                // Parented to the page scope, so the glue goes with the page.
                auto* vm = new EnterToDmsViewModel(session, stackOf(ctx.router), std::move(events), &ctx.scope);
                return QVariantMap{{QStringLiteral("viewModel"), keepInCpp(vm)}, {QStringLiteral("session"), keepInCpp(&session)}};
            }};
}

// The cabinet page gets both app-wide holders; its glue starts the cabinet load when it is made.
ScreenBinding lkDms() {
    return {screen("LKDmsScreen.qml"), [](PageBuildContext& ctx) {
                auto& cabinet = locator().ref<DmsLkGlobalCubit>();
                auto& session = locator().ref<DmsAuthGlobalCubit>();
                std::shared_ptr<DMSRepository> info;
                // The registered mock repository is the info content when there is one; otherwise
                // the pointer stays null and the info sheet makes its own local content.
                if (locator().isRegistered<DmsRepositoryMock>()) info = locator().get<DmsRepositoryMock>();
                auto* vm = new LKDmsViewModel(cabinet, session, stackOf(ctx.router), std::move(info), &ctx.scope);
                return QVariantMap{{QStringLiteral("viewModel"), keepInCpp(vm)}};
            }};
}

ScreenBinding serviceLauncher() {
    return {screen("ServiceLauncherScreen.qml"), [](PageBuildContext& ctx) {
                auto& session = locator().ref<DmsAuthGlobalCubit>();
                auto& cabinet = locator().ref<DmsLkGlobalCubit>();
                // Made through the page scope on every build, so each visit to the bills page has
                // a fresh holder over the shared repository and session.
                auto* cubit = ctx.scope.create<DmsServiceCubit>(locator().get<DMSRepository>(), session);
                auto* vm = new ServiceLauncherViewModel(*cubit, session, cabinet, stackOf(ctx.router), locator().ref<DocumentLinks>(),
                                                        &ctx.scope);
                // The bills fetch starts while the page is built, after the holder and the glue
                // both exist.
                cubit->startFetchServices();
                return QVariantMap{{QStringLiteral("viewModel"), keepInCpp(vm)}};
            }};
}

// Takes guarded pointers to the holders, so a holder destroyed before the page is built is passed
// on as null.
ScreenBinding profileDetails(DmsLkGlobalCubit& cabinet, DmsAuthGlobalCubit& session) {
    QPointer<DmsLkGlobalCubit> c(&cabinet);
    QPointer<DmsAuthGlobalCubit> s(&session);
    // The builder uses nothing from the page context; both holders come from the capture.
    return {screen("DmsProfileDetailsScreen.qml"), [c, s](PageBuildContext&) {
                return QVariantMap{{QStringLiteral("cabinet"), keepInCpp(c.data())}, {QStringLiteral("session"), keepInCpp(s.data())}};
            }};
}
} // namespace DmsPages
