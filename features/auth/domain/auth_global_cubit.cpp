#include "features/auth/domain/auth_global_cubit.h"

#include "foundation/data/network/auth_interceptor.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/utils/decoder_registry.h"
#include "foundation/utils/detach.h"
#include "features/notification/domain/notification_repository.h"
#include "libs/talker_service/talker_service.h"

namespace {
bool hasToken(const std::optional<UserEntity>& u) { return u && !u->apiToken.isEmpty(); }
} // namespace

AuthGlobalCubit::AuthGlobalCubit(std::shared_ptr<AuthRepository> repository,
                                 std::shared_ptr<NotificationRepository> notifications, DioContainer& dio,
                                 IAppSecureStorage& storage, TalkerService& talker, QObject* parent)
    : PersistedCubit<AuthGlobalState>(AuthGlobalState{}, storage, talker, QStringLiteral("AuthGlobalCubit"), parent),
      m_repository(std::move(repository)), m_notifications(std::move(notifications)), m_dio(dio), m_talker(talker) {
    setStateEncoder(&AuthGlobalCubit::encodeState);
}

bool AuthGlobalCubit::onAuthorized(const UserEntity& user) {
    if (user.apiToken.isEmpty()) {
        m_talker.addInfoLog(QStringLiteral("Вход без токена не начинает сессию"));
        return false;
    }
    // The token goes on the client before the state is published: screens react to the new state
    // at once (the More tab loads the profile), and those requests must already carry it.
    m_dio.addInterceptor(std::make_shared<AuthInterceptor>(user.apiToken));
    emitState(AuthGlobalState{user});
    // After the interceptor, so the link request carries the new token.
    relation(QStringLiteral("create"));
    return true;
}

void AuthGlobalCubit::addAuthToken() {
    if (!hasToken(state().userEntity)) return;
    m_dio.addInterceptor(std::make_shared<AuthInterceptor>(state().userEntity->apiToken));
}

void AuthGlobalCubit::relation(const QString& action) {
    if (!m_notifications) return;
    detach(m_notifications->relation(action));
}

QCoro::Task<> AuthGlobalCubit::logOut() {
    // Both requests are issued while the interceptor is still installed, so they carry the token.
    if (m_repository) detach(m_repository->logOut());
    relation(QStringLiteral("remove"));
    emitState(AuthGlobalState{});
    m_dio.deleteInterceptor<AuthInterceptor>();
    co_return;
}

void AuthGlobalCubit::startLogOut() { logOut(); }

QCoro::Task<> AuthGlobalCubit::recoverState() {
    auto alive = this->alive();
    auto restore = restoreState();
    auto map = co_await restore;
    if (!alive) co_return;
    if (map) emitState(stateFromJson(*map));
    addAuthToken();
}

json::object AuthGlobalCubit::encodeState(const AuthGlobalState& s) {
    json::object o;
    o["userEntity"] = s.userEntity ? toJson(*s.userEntity) : json::value(nullptr);
    return o;
}

AuthGlobalState AuthGlobalCubit::readState(const json::object& map) {
    AuthGlobalState s;
    if (auto* p = presentValue(map, "userEntity")) {
        UserEntity u = fromJson<UserEntity>(*p);
        // A stored user without a token is no session.
        if (!u.apiToken.isEmpty()) s.userEntity = std::move(u);
    }
    return s;
}

MARLEVO_DECODER(decoder_registry::storedState("AuthGlobalCubit", &AuthGlobalCubit::readState, &AuthGlobalCubit::encodeState))

#include "moc_auth_global_cubit.cpp"
