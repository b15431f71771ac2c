#pragma once
// The customer's session with the personal-account server: the logged-in user (persisted under
// "AuthGlobalCubit"), the user's token on the shared HTTP client, and the device-to-user push link.

#include "foundation/domain/persisted_cubit.h"
#include "features/auth/domain/auth_global_state.h"
#include "features/auth/domain/auth_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

class DioContainer;
class NotificationRepository;

class AuthGlobalCubit : public CUBIT_BASE(PersistedCubit<AuthGlobalState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session is app-wide")
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY stateChanged)
    // The user for screens (an empty one when nobody is logged in); the token is not a property.
    Q_PROPERTY(UserEntity user READ shownUser NOTIFY stateChanged)
public:
    // notifications may be null where push is not wired (nothing is linked then).
    AuthGlobalCubit(std::shared_ptr<AuthRepository> repository, std::shared_ptr<NotificationRepository> notifications,
                    DioContainer& dio, IAppSecureStorage& storage, TalkerService& talker, QObject* parent = nullptr);

    // Starts the session. A user without a token is no session: nothing changes and false is returned.
    bool onAuthorized(const UserEntity& user);
    void addAuthToken();
    // Ends the session locally at once; the server log-out and device unlink are sent, not awaited.
    QCoro::Task<> logOut();
    Q_INVOKABLE void startLogOut();
    QCoro::Task<> recoverState() override;

    bool loggedIn() const { return state().userEntity.has_value(); }
    UserEntity shownUser() const { return state().userEntity.value_or(UserEntity{}); }
    std::optional<UserEntity> user() const { return state().userEntity; }

    // The stored form, both ways.
    static json::object encodeState(const AuthGlobalState& s);
    static AuthGlobalState readState(const json::object& map);

protected:
    AuthGlobalState stateFromJson(const json::object& map) const override { return readState(map); }

private:
    void relation(const QString& action);

    std::shared_ptr<AuthRepository> m_repository;
    std::shared_ptr<NotificationRepository> m_notifications;
    DioContainer& m_dio;
    TalkerService& m_talker;
};
