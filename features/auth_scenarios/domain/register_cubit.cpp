#include "features/auth_scenarios/domain/register_cubit.h"

#include "app/data/exceptions/failed_call_log.h"
#include "app/data/exceptions/map_to_error_model.h"

#include <stdexcept>

using RegisterSnapshot = AsyncSnapshot<UserEntity, ErrorModel>;

RegisterCubit::RegisterCubit(std::shared_ptr<AuthRepository> repository, QObject* parent)
    : Cubit<RegisterState>(RegisterState{}, parent), m_repository(std::move(repository)) {}

void RegisterCubit::updateRegisterState(RegisterUserEntity entity) {
    RegisterState s = state();
    s.registerUserEntity = std::move(entity);
    emitState(std::move(s));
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
        QVariantMap m = toVariant(*user).toMap();
        m.remove(QStringLiteral("apiToken"));
        emit registered(m);
    } else {
        error->stacktrace = json::string();
        emitState(RegisterState{RegisterSnapshot::withError(ConnectionState::done, *error), state().registerUserEntity});
        emit failed(error->message, error->codeText());
    }
}

#include "moc_register_cubit.cpp"
