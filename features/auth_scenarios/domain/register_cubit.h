#pragma once

#include "app/data/exceptions/error_model.h"
#include "app/domain/async_snapshot.h"
#include "app/domain/cubit.h"
#include "features/auth/domain/auth_repository.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

struct RegisterState {
    AsyncSnapshot<UserEntity, ErrorModel> registerState;
    RegisterUserEntity registerUserEntity;
    bool operator==(const RegisterState&) const = default;
};
BOOST_DESCRIBE_STRUCT(RegisterState, (), (registerState, registerUserEntity))

template <> struct TextForm<RegisterState> {
    static QString text(const RegisterState& s) {
        return QStringLiteral("RegisterState(registerState: ") + toText(s.registerState)
            + QStringLiteral(", registerUserEntity: ") + toText(s.registerUserEntity, "RegisterUserEntity") + QLatin1Char(')');
    }
};

class RegisterCubit : public Cubit<RegisterState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool waiting READ waiting NOTIFY stateChanged)
public:
    explicit RegisterCubit(std::shared_ptr<AuthRepository> repository, QObject* parent = nullptr);
    void updateRegisterState(RegisterUserEntity entity);
    Q_INVOKABLE void updateField(const QString& field, const QString& value);
    // The analytics event goes out only when registration succeeds.
    QCoro::Task<> registerUser(RegisterUserEntity entity);
    Q_INVOKABLE void startRegister() { registerUser(state().registerUserEntity); }
    void setEventSink(std::function<void(const QString&)> sink) { m_sendEvent = std::move(sink); }
    bool waiting() const { return state().registerState.isWaiting(); }

signals:
    void registered(const QVariantMap& user);
    void failed(const QString& message, const QString& code);

protected:
    // The registered user without the token: QML never sees it.
    QVariant stateVariant() const override;

private:
    std::shared_ptr<AuthRepository> m_repository;
    std::function<void(const QString&)> m_sendEvent;
};
