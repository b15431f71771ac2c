// Accounts, the profile, notifications, the update check and the debug tools.

#include "features/app_update/data/app_update_api.h"
#include "features/app_update/data/app_update_network_repository.h"
#include "features/app_update/domain/app_update_dialog_presenter.h"
#include "features/app_update/domain/app_update_service.h"
#include "features/auth/data/network_recovery_password_repository.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth_scenarios/domain/delete_personal_account_cubit.h"
#include "features/auth_scenarios/domain/login_cubit.h"
#include "features/auth_scenarios/domain/recovery_bloc.h"
#include "features/auth_scenarios/domain/register_cubit.h"
#include "features/debug_mode/data/test_network_repository.h"
#include "features/debug_mode/domain/test_cubit.h"
#include "features/device_info/domain/app_platform_service.h"
#include "features/notification/data/notification_network_repository.h"
#include "features/notification/data/notifications_api.h"
#include "features/notification/domain/notification_service.h"
#include "features/profile/data/profile_details_network_repository.h"
#include "features/profile/domain/profile_details_cubit.h"
#include "tests/reliability/fault_rows.h"
#include "tests/reliability/recognisable_person.h"

namespace reliability {
namespace {
// Each call builds a new repository over the environment's client, with a FixedDeviceInfo in place
// of the real device, so rows that use it share no repository state.
std::shared_ptr<NotificationNetworkRepository> notifications(FaultEnv& env) {
    return std::make_shared<NotificationNetworkRepository>(std::make_shared<NotificationsApi>(env.client()),
                                                           std::make_shared<FixedDeviceInfo>());
}

// The session as the app holds it, logged in: its view is whether it still is.
FaultView sessionView(const AuthGlobalCubit& h) {
    // The view is never busy and never carries an error; a row can see the session's outcome only
    // through the text "logged in" or "logged out", so a fault has to change that text to show up.
    return FaultView{false, std::nullopt, h.loggedIn() ? QStringLiteral("logged in") : QStringLiteral("logged out")};
}

// Reports the aurora platform, so the update service makes its checks as it would on that
// platform.
struct Platform : AppPlatformService {
    AppPlatform appPlatform() const override { return AppPlatform::aurora; }
};
// Counts each soft or hard update dialog in place of opening it, so a row can tell from the count
// whether a check opened one.
struct CountedDialogs : AppUpdateDialogPresenter {
    int shown = 0;
    void showHardUpdate(const QString&, const QString&) override { ++shown; }
    void showSoftUpdate(const QString&, const QString&) override { ++shown; }
};
// The update check of the home tab: the service with the dialogs it opened.
struct UpdateCheck {
    Platform platform;
    CountedDialogs dialogs;
    // Declared after platform and dialogs because members are built in declaration order and the
    // service is built from both; moving it above them would hand it members that are not yet
    // constructed.
    AppUpdateService service{platform, LoopbackClient::defaultPackage(), dialogs};
    // Set by the row after the check is made; checkSoftUpdate hands it to the service on each run.
    std::shared_ptr<AppUpdateRepository> repository;
    // True from the start of checkSoftUpdate until its awaited check returns; the row's view reads
    // it as busy.
    bool running = false;
};
// The check is taken by shared_ptr, so the coroutine keeps it alive for as long as it is
// suspended, even after the caller has let go of it.
QCoro::Task<> checkSoftUpdate(std::shared_ptr<UpdateCheck> check) {
    check->running = true;
    auto run = check->service.checkIsSoftUpdate(check->repository);
    co_await run;
    check->running = false;
}
// The account's deletion: the password confirmed by a login, then the removal.
FaultProbe accountDeletion(FaultEnv& env) {
    // The holder is made once per probe, so repeated starts reuse the same cubit and its state.
    auto holder = std::make_shared<DeletePersonalAccountCubit>(authRepository(env), nullptr, sampleUser());
    return holderProbe<DeletePersonalAccountCubit>(
        holder, [](DeletePersonalAccountCubit& h) { return h.deletePersonalAccount(QStringLiteral("secret-pass-1")); },
        [](const DeletePersonalAccountCubit& h) {
            const auto& s = h.state();
            // Data is left empty: the deletion is judged only by whether it is waiting and by its
            // error.
            return FaultView{s.isWaiting(), errorOf(s), QString()};
        });
}
} // namespace

// Each row pairs one repository call and its request with a good answer and a make function that
// builds the probe from the row's environment; the optional fields give which faults are accepted,
// why a failure stays silent, and whether the call changes state.
QList<FaultRow> accountRows() {
    QList<FaultRow> out;
    out << FaultRow{
        .call = QStringLiteral("AuthRepository.login"), .method = "POST", .path = QStringLiteral("/api/v1/login"), .good = ok(kUser),
        .make = [](FaultEnv& env) {
            // The login cubit gets only a raw pointer to the session, so keeping ties the
            // session's shared_ptr to the probe and the pointer stays valid for the probe's whole
            // life.
            auto session = std::make_shared<AuthGlobalCubit>(authRepository(env), nullptr, env.dio(), env.storage, env.talker);
            auto holder = std::make_shared<LoginCubit>(authRepository(env), session.get());
            return keeping(holderProbe<LoginCubit>(
                               holder,
                               [](LoginCubit& h) { return h.login(QStringLiteral("secret-pass-1"), person::kEmail); },
                               [](const LoginCubit& h) {
                                   // loginStateSnapshot is optional, so the view is busy only when
                                   // a snapshot is present and waiting; errorOf takes the optional
                                   // as it is.
                                   const auto& s = h.state().loginStateSnapshot;
                                   return FaultView{s && s->isWaiting(), errorOf(s), QString()};
                               }),
                           session);
        }};
    out << FaultRow{
        .call = QStringLiteral("AuthRepository.registerUser"), .method = "POST", .path = QStringLiteral("/api/v1/register"),
        .good = ok(kUser),
        .make = [](FaultEnv& env) {
            auto holder = std::make_shared<RegisterCubit>(authRepository(env));
            return holderProbe<RegisterCubit>(
                holder,
                [](RegisterCubit& h) {
                    RegisterUserEntity e;
                    e.firstname = person::kFirstName;
                    e.lastname = person::kLastName;
                    e.patronymic = person::kPatronymic;
                    e.phoneNumber = QLatin1Char('+') + person::kPhone;
                    e.birthdate = person::kBirthDate;
                    e.email = person::kEmail;
                    e.policyNumber = QStringLiteral("000000-000-000000");
                    return h.registerUser(e);
                },
                [](const RegisterCubit& h) {
                    const auto& s = h.state().registerState;
                    return FaultView{s.isWaiting(), errorOf(s), QString()};
                });
        }};
    out << FaultRow{
        .call = QStringLiteral("RecoveryPasswordRepository.recoveryPassword"), .method = "POST",
        .path = QStringLiteral("/api/v1/password/reset"), .good = ok(R"({"message":"sent"})"),
        .make = [](FaultEnv& env) {
            auto repo = std::make_shared<NetworkRecoveryPasswordRepository>(std::make_shared<RecoveryPasswordApi>(env.client()));
            auto holder = std::make_shared<RecoveryBloc>(repo);
            return holderProbe<RecoveryBloc>(
                holder, [](RecoveryBloc& h) { return h.fetchedAccessRecovery(person::kEmail); },
                [](const RecoveryBloc& h) {
                    const auto& s = h.state();
                    // RecoveryState is read by its kind, not as a snapshot: busy means the waiting
                    // kind, and its error field is passed through unchanged.
                    return FaultView{s.kind == RecoveryState::Kind::waiting, s.error, QString()};
                });
        },
        .accepts = bodyUnused()};
    // The removal row: arrange gives the preceding login a good answer, so the faults reach the
    // removal request itself; the next row covers that login as the deletion's own request.
    out << FaultRow{
        .call = QStringLiteral("AuthRepository.deletePersonalAccount"), .method = "GET", .path = QStringLiteral("/api/v1/remove"),
        .good = ok(R"({"message":"ok"})"), .make = accountDeletion,
        // The password is confirmed by a login first.
        .arrange = [](TestBackend& b) { b.on("POST", QStringLiteral("/api/v1/login"), ok(kUser)); },
        .accepts = bodyUnused(),
        .changesState = true};
    // The confirming login is the deletion's own first request.
    out << FaultRow{
        .call = QStringLiteral("AuthRepository.deletePersonalAccount"), .method = "POST", .path = QStringLiteral("/api/v1/login"),
        .good = ok(kUser), .make = accountDeletion,
        .arrange = [](TestBackend& b) { b.on("GET", QStringLiteral("/api/v1/remove"), ok(R"({"message":"ok"})")); }};
    out << FaultRow{
        .call = QStringLiteral("AuthRepository.logOut"), .method = "GET", .path = QStringLiteral("/api/v1/logout"),
        .good = ok(R"({"message":"ok"})"),
        .make = [](FaultEnv& env) {
            auto session = std::make_shared<AuthGlobalCubit>(authRepository(env), nullptr, env.dio(), env.storage, env.talker);
            return holderProbe<AuthGlobalCubit>(
                session,
                [](AuthGlobalCubit& h) {
                    // onAuthorized logs the session in first, so the view can show whether logOut
                    // leaves it logged out; the silent note records that it always does, whatever
                    // the server answers.
                    h.onAuthorized(sampleUser());
                    return h.logOut();
                },
                sessionView);
        },
        .accepts = bodyUnused(),
        .silent = QStringLiteral("logging out ends the session here whatever the server says; the request is only logged"),
        .changesState = true};
    out << FaultRow{
        .call = QStringLiteral("NotificationRepository.relation"), .method = "POST",
        .path = QStringLiteral("/api/v1/device-id/relation"), .good = ok(R"({"message":"ok"})"),
        .make = [](FaultEnv& env) {
            // Unlike the other session rows, this one is built with a notification repository, so
            // authorizing the session also reaches the device relation request this row checks.
            auto session = std::make_shared<AuthGlobalCubit>(authRepository(env), notifications(env), env.dio(), env.storage,
                                                             env.talker);
            return holderProbe<AuthGlobalCubit>(
                session,
                [](AuthGlobalCubit& h) -> QCoro::Task<> {
                    h.onAuthorized(sampleUser());
                    // The coroutine ends at once after authorizing, so the probe's run never waits
                    // on the relation request that follows it.
                    co_return;
                },
                sessionView);
        },
        .accepts = bodyUnused(),
        .silent = QStringLiteral("the device is linked to the account in the background; the session starts whatever the "
                                 "server says")};
    out << FaultRow{
        .call = QStringLiteral("NotificationRepository.attachPushToken"), .method = "POST",
        .path = QStringLiteral("/api/v1/push-token/set"), .good = ok(R"({"message":"ok"})"),
        .make = [](FaultEnv& env) {
            auto repository = notifications(env);
            // Only the repository factory and the talker are given; the other arguments are null
            // or do nothing, so the probe sends the token upload by itself.
            auto service = std::make_shared<NotificationService>(
                nullptr, [repository] { return repository; }, nullptr, nullptr, [](const QString&) {}, &env.talker);
            return holderProbe<NotificationService>(
                service, [](NotificationService& s) { return s.onTokenUpdate(QStringLiteral("push-token-1")); },
                [](const NotificationService&) { return FaultView{}; });
        },
        .accepts = bodyUnused(),
        .silent = QStringLiteral("the push token is sent in the background at start-up and on refresh; nothing waits for it")};
    out << FaultRow{
        .call = QStringLiteral("AppUpdateRepository.fetchUpdateList"), .method = "GET", .path = QStringLiteral("/api/v1/versions"),
        .good = ok(R"({"softUpdate":"2.5.0","hardUpdate":"1.0.0","storeUrl":"https://store.example.test/app","buildNumber":"250","appVersion":"2.5.0"})"),
        .make = [](FaultEnv& env) {
            // The check is shared between start and view, so the view reads the dialog count and
            // the running flag that the latest check left behind.
            auto check = std::make_shared<UpdateCheck>();
            check->repository = std::make_shared<AppUpdateNetworkRepository>(std::make_shared<AppUpdateApi>(env.client()));
            auto view = [check] {
                // The data is the count of dialogs opened, so a fault that changes whether a
                // dialog opens changes the view's data.
                return FaultView{check->running, std::nullopt, QStringLiteral("dialogs: %1").arg(check->dialogs.shown)};
            };
            // The returned task is not kept; running, which the coroutine sets itself, is how the
            // view learns the check is still in progress.
            return FaultProbe{[check] { checkSoftUpdate(check); }, view};
        },
        .accepts = {{Fault::nullForObjects}, QStringLiteral("a version that is null is none: no update is due")},
        .silent = QStringLiteral("an update check that fails opens no dialog and the app goes on")};
    out << FaultRow{
        .call = QStringLiteral("TestRepository.getTestPushNotification"), .method = "POST", .path = QStringLiteral("/api/v1/push-test"),
        .good = ok(R"({"message":"sent"})"),
        .make = [](FaultEnv& env) {
            // The cubit gets a factory in place of a repository; the factory captures a pointer to
            // the environment's DioContainer, so the environment must outlive the cubit.
            DioContainer* dio = &env.dio();
            auto holder = std::make_shared<TestCubit>([dio] { return std::make_shared<TestNetworkRepository>(*dio); });
            return holderProbe<TestCubit>(
                holder, [](TestCubit& h) { return h.requestTestPush(QStringLiteral("push-token-1")); },
                [](const TestCubit& h) {
                    const auto& s = h.state().stateSnapshot;
                    // Same optional snapshot as the login: busy only when it is present and
                    // waiting.
                    return FaultView{s && s->isWaiting(), errorOf(s), QString()};
                });
        },
        .accepts = bodyUnused()};
    out << FaultRow{
        .call = QStringLiteral("ProfileDetailsRepository.getProfileDetails"), .method = "POST",
        .path = QStringLiteral("/api/v1/ais/subjInfo"),
        .good = TestBackend::json(person::json(
            R"({"data":{"Answer":{"Subject":{"Fullname":"%1 %2 %3","Birthday":"%6","Sex":"М"}},"LocalUser":{"email":"%5","phone":"%4"}}})")),
        .make = [](FaultEnv& env) {
            auto repo = std::make_shared<ProfileDetailsNetworkRepository>(std::make_shared<ProfileDetailsApi>(env.client()));
            auto holder = std::make_shared<ProfileDetailsCubit>(repo);
            return holderProbe<ProfileDetailsCubit>(
                holder, [](ProfileDetailsCubit& h) { return h.load(QStringLiteral("42"), QStringLiteral("ru")); },
                [](const ProfileDetailsCubit& h) { return snapshotView(h.state()); });
        },
        .accepts = {{Fault::nullForObjects}, QStringLiteral("\"data\": null is an empty profile")},
        .replacesData = QStringLiteral("the profile screen shows the failure with a retry in place of the details")};
    return out;
}

} // namespace reliability
