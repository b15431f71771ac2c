/*
 * Declares the registration holder and its state. RegisterState pairs the server call's snapshot
 * with the form values, and RegisterCubit exposes them to QML as waiting and form. QML edits
 * fields through updateField with a Field value and starts the request with startRegister, which
 * sends the form as it is currently held. Results go out as registered or failed. The text form
 * prints both members, with the form's type named.
 */
#pragma once

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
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

class RegisterCubit : public CUBIT_BASE(Cubit<RegisterState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    // The form's values as the customer typed them.
    Q_PROPERTY(RegisterUserEntity form READ form NOTIFY formChanged)
public:
    // The form's fields, one per member of RegisterUserEntity.
    enum Field { Firstname, Lastname, Patronymic, PolicyNumber, PhoneNumber, Birthdate, Email };
    // Q_ENUM puts Field in the meta-object, so QML can pass these values to updateField by name.
    Q_ENUM(Field)

    explicit RegisterCubit(std::shared_ptr<AuthRepository> repository, QObject* parent = nullptr);
    // Replaces the whole form at once; formChanged fires only when the new form differs from the
    // held one.
    void updateRegisterState(RegisterUserEntity entity);
    Q_INVOKABLE void updateField(RegisterCubit::Field field, const QString& value);
    // C++: by member name ("lastname"); an unknown name changes nothing.
    void updateField(const QString& field, const QString& value);
    // The analytics event goes out only when registration succeeds.
    QCoro::Task<> registerUser(RegisterUserEntity entity);
    // Sends the held form and drops the task; the outcome comes back through registered or failed.
    Q_INVOKABLE void startRegister() { registerUser(state().registerUserEntity); }
    // Replaces any earlier sink; with no sink set, a successful registration sends no event.
    void setEventSink(std::function<void(const QString&)> sink) { m_sendEvent = std::move(sink); }
    bool waiting() const { return state().registerState.isWaiting(); }
    // Returns a reference into the current state; it stays valid only until the next state is
    // emitted.
    const RegisterUserEntity& form() const { return state().registerUserEntity; }

signals:
    void waitingChanged();
    void formChanged();
    // The registered user is in the state (registerState.data).
    void registered();
    void failed(const QString& message, const QString& code);

protected:
    void publish(const RegisterState& previous) override;

private:
    std::shared_ptr<AuthRepository> m_repository;
    std::function<void(const QString&)> m_sendEvent;
};
