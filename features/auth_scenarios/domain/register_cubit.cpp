/*
 * Implements the registration holder. A form edit copies the current RegisterUserEntity, changes
 * one member and emits a new state. registerUser sends the form to the repository and records the
 * outcome as an AsyncSnapshot that sits beside the form. A field can be set by enum, for QML, or
 * by member name, which walks the described public members. publish turns state changes into
 * waitingChanged and formChanged.
 */
#include "features/auth_scenarios/domain/register_cubit.h"

#include "foundation/domain/holder_call.h"

#include <stdexcept>

using RegisterSnapshot = AsyncSnapshot<UserEntity, ErrorModel>;

RegisterCubit::RegisterCubit(std::shared_ptr<AuthRepository> repository, QObject* parent)
    : Cubit<RegisterState>(RegisterState{}, parent), m_repository(std::move(repository)) {}

// Keeps the current registerState and replaces only the form, so editing never disturbs a running
// or finished request.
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
    // A Field value outside the listed cases leaves member null, and then no state is emitted.
    if (!member) return;
    *member = value;
    updateRegisterState(std::move(e));
}

void RegisterCubit::publish(const RegisterState& previous) {
    // Compares the waiting flags rather than whole snapshots, so a move from one finished result
    // to another fires no waitingChanged.
    if (previous.registerState.isWaiting() != waiting()) emit waitingChanged();
    if (changed(previous, &RegisterState::registerUserEntity)) emit formChanged();
}

void RegisterCubit::updateField(const QString& field, const QString& value) {
    RegisterUserEntity e = state().registerUserEntity;
    bool known = false;
    // Matches by exact, case-sensitive member name: "email" sets the email member, while "Email"
    // matches nothing. Every described public member must accept a QString assignment for this to
    // compile.
    boost::mp11::mp_for_each<boost::describe::describe_members<RegisterUserEntity, boost::describe::mod_public>>(
        [&](auto D) {
            if (field == QLatin1String(D.name)) {
                e.*D.pointer = value;
                known = true;
            }
        });
    // An unknown name leaves known false, so no state is emitted and formChanged does not fire.
    if (known) updateRegisterState(std::move(e));
}

QCoro::Task<> RegisterCubit::registerUser(RegisterUserEntity entity) {
    // A second registration started while one is waiting is ignored.
    if (waiting()) co_return;
    // The waiting snapshot is paired with the held form, not with the entity argument, so form
    // edits made meanwhile are kept.
    emitState(RegisterState{RegisterSnapshot::waiting(), state().registerUserEntity});
    auto start = [&] {
        if (!m_repository) throw std::logic_error("no accounts repository");
        return m_repository->registerUser(entity);
    };
    auto call = runCall(this, QStringLiteral("AuthRepository.registerUser"), start);
    auto r = co_await call;
    // For a dropped result, nothing more is emitted: no state, no signal, no analytics event.
    if (r.dropped()) co_return;
    const std::optional<UserEntity>& user = r.value;
    std::optional<ErrorModel> error = std::move(r.error);
    if (user) {
        if (m_sendEvent) m_sendEvent(QStringLiteral("Пользователь зарегистрировался в личном кабинете"));
        // The registered user stays in the snapshot's data, which is where the code page later
        // reads it from.
        emitState(RegisterState{RegisterSnapshot::withData(ConnectionState::done, *user), state().registerUserEntity});
        emit registered();
    } else {
        // The stack trace is overwritten before the error is stored and signalled.
        error->stacktrace = json::string();
        emitState(RegisterState{RegisterSnapshot::withError(ConnectionState::done, *error), state().registerUserEntity});
        emit failed(error->message, error->codeText());
    }
}

#include "moc_register_cubit.cpp"
