#include "features/auth_scenarios/domain/register_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"

#include <stdexcept>

using RegisterSnapshot = AsyncSnapshot<UserEntity, ErrorModel>;

RegisterCubit::RegisterCubit(std::shared_ptr<AuthRepository> repository, QObject* parent)
    : Cubit<RegisterState>(RegisterState{}, parent), m_repository(std::move(repository)) {}

void RegisterCubit::updateRegisterState(RegisterUserEntity entity) {
    RegisterState s = state();
    s.registerUserEntity = std::move(entity);
    emitState(std::move(s));
}

void RegisterCubit::updateField(Field field, const QString& value) {
    RegisterUserEntity e = state().registerUserEntity;
    QString* member = nullptr;
    switch (field) {
    case Firstname: member = &e.firstname; break;
    case Lastname: member = &e.lastname; break;
    case Patronymic: member = &e.patronymic; break;
    case PolicyNumber: member = &e.policyNumber; break;
    case PhoneNumber: member = &e.phoneNumber; break;
    case Birthdate: member = &e.birthdate; break;
    case Email: member = &e.email; break;
    }
    if (!member) return;
    *member = value;
    updateRegisterState(std::move(e));
}

void RegisterCubit::publish(const RegisterState& previous) {
    if (previous.registerState.isWaiting() != waiting()) emit waitingChanged();
    if (changed(previous, &RegisterState::registerUserEntity)) emit formChanged();
}

void RegisterCubit::updateField(const QString& field, const QString& value) {
    RegisterUserEntity e = state().registerUserEntity;
    bool known = false;
    boost::mp11::mp_for_each<boost::describe::describe_members<RegisterUserEntity, boost::describe::mod_public>>(
        [&](auto D) {
            if (field == QLatin1String(D.name)) {
                e.*D.pointer = value;
                known = true;
            }
        });
    if (known) updateRegisterState(std::move(e));
}

QCoro::Task<> RegisterCubit::registerUser(RegisterUserEntity entity) {
    if (waiting()) co_return;
    auto alive = this->alive();
    emitState(RegisterState{RegisterSnapshot::waiting(), state().registerUserEntity});
    std::optional<UserEntity> user;
    std::optional<ErrorModel> error;
    try {
        if (!m_repository) throw std::logic_error("no accounts repository");
        auto request = m_repository->registerUser(entity);
        user = co_await request;
    } catch (...) {
        logFailedCall(QStringLiteral("AuthRepository.registerUser"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!alive) co_return;
    if (user) {
        if (m_sendEvent) m_sendEvent(QStringLiteral("Пользователь зарегистрировался в личном кабинете"));
        emitState(RegisterState{RegisterSnapshot::withData(ConnectionState::done, *user), state().registerUserEntity});
        emit registered();
    } else {
        error->stacktrace = json::string();
        emitState(RegisterState{RegisterSnapshot::withError(ConnectionState::done, *error), state().registerUserEntity});
        emit failed(error->message, error->codeText());
    }
}

#include "moc_register_cubit.cpp"
