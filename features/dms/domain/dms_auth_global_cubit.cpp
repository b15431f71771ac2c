#include "features/dms/domain/dms_auth_global_cubit.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/data/network/dms_auth_interceptor.h"
#include "foundation/data/network/dms_dio_container.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/decoder_registry.h"

namespace {
using Snapshot = DmsAuthGlobalState::Snapshot;

std::optional<DmsAuthDataEntity> withoutPassword(std::optional<DmsAuthDataEntity> e) {
    if (e) e->pwd.reset();
    return e;
}
} // namespace

DmsAuthGlobalCubit::DmsAuthGlobalCubit(std::shared_ptr<DMSRepository> repository, DmsDioContainer& dio,
                                       IAppSecureStorage& storage, TalkerService& talker, QObject* parent)
    : PersistedCubit<DmsAuthGlobalState>(DmsAuthGlobalState{}, storage, talker, QString::fromLatin1(storageKey), parent),
      m_repository(std::move(repository)), m_dio(dio) {
    setStateEncoder(&DmsAuthGlobalCubit::encodeState);
}

void DmsAuthGlobalCubit::emitWith(std::optional<Snapshot> snapshot, std::optional<DmsAuthDataEntity> entity) {
    emitState(DmsAuthGlobalState{std::move(snapshot), std::move(entity)});
}

QCoro::Task<> DmsAuthGlobalCubit::signIn(QString policyNumber, QString birthday) {
    auto alive = this->alive();
    emitWith(Snapshot::waiting(), state().dmsAuthDataEntity);
    std::optional<ErrorModel> failure;
    // The call under way, for the log entry of a failure.
    const char* call = "DMSRepository.isAvailable";
    try {
        auto available = m_repository->isAvailable();
        co_await available;
        if (!alive) co_return;

        call = "DMSRepository.checkAgreement";
        auto check = m_repository->checkAgreement(policyNumber);
        const DmsAuthDataEntity checked = co_await check;
        if (!alive) co_return;
        // A new login: whatever token an earlier one left on the client goes with it.
        m_dio.deleteInterceptor<DmsAuthInterceptor>();
        DmsAuthDataEntity withPassword = checked;
        withPassword.pwd = birthday;
        emitWith(Snapshot::waiting(), withPassword);

        if (checked.consentPo != QStringLiteral("1")) {
            bool accepted = false;
            if (m_consentPrompt) {
                auto ask = m_consentPrompt();
                accepted = co_await ask;
                if (!alive) co_return;
            }
            if (!accepted) {
                // Declined: nothing is sent and the password is forgotten.
                emitWith(Snapshot::nothing(), withoutPassword(state().dmsAuthDataEntity));
                co_return;
            }
            call = "DMSRepository.setConfirmedConsent";
            auto consent = m_repository->setConfirmedConsent(checked);
            co_await consent;
            if (!alive) co_return;
        }

        call = "DMSRepository.auth";
        auto authRequest = m_repository->auth(state().dmsAuthDataEntity.value_or(DmsAuthDataEntity{}));
        const QString token = co_await authRequest;
        if (!alive) co_return;
        DmsAuthDataEntity loggedIn = state().dmsAuthDataEntity.value_or(DmsAuthDataEntity{});
        loggedIn.pwd.reset();
        loggedIn.token = token;
        // A token the server cannot take is no login: nothing is installed with it.
        if (!loggedIn.hasUsableToken()) throw AppException::withMessage(translate(QStringLiteral("exc_dms_no_token")));
        onAuthorized(loggedIn);
        emitWith(Snapshot::withData(ConnectionState::done, true), state().dmsAuthDataEntity);
    } catch (...) {
        logFailedCall(QString::fromLatin1(call), std::current_exception());
        failure = mapToErrorModel(std::current_exception());
    }
    if (!failure || !alive) co_return;
    ErrorModel error = *failure;
    error.stacktrace = json::string();
    emitWith(Snapshot::withError(ConnectionState::none, std::move(error)), withoutPassword(state().dmsAuthDataEntity));
}

void DmsAuthGlobalCubit::startSignIn(const QString& policyNumber, const QString& birthday) {
    // A press while the login runs would log in twice.
    if (waiting()) return;
    signIn(policyNumber, birthday);
}

void DmsAuthGlobalCubit::onAuthorized(DmsAuthDataEntity entity) {
    entity.pwd.reset();
    // The token goes on the client before the state is published, so whatever a listener asks
    // for at once already carries it.
    const bool usable = entity.hasUsableToken();
    if (usable) m_dio.addInterceptor(std::make_shared<DmsAuthInterceptor>(entity.token));
    else m_dio.deleteInterceptor<DmsAuthInterceptor>();
    emitWith(std::nullopt, std::move(entity));
}

void DmsAuthGlobalCubit::addAuthToken() {
    if (isAuthorized()) m_dio.addInterceptor(std::make_shared<DmsAuthInterceptor>(state().dmsAuthDataEntity->token));
    else m_dio.deleteInterceptor<DmsAuthInterceptor>();
}

void DmsAuthGlobalCubit::logOut() {
    m_dio.deleteInterceptor<DmsAuthInterceptor>();
    emitWith(Snapshot::nothing(), std::nullopt);
}

void DmsAuthGlobalCubit::acceptedFransConsent() {
    std::optional<DmsAuthDataEntity> entity = state().dmsAuthDataEntity;
    if (entity) entity->isAcceptedFransConsent = true;
    emitWith(Snapshot::withData(ConnectionState::done, true), std::move(entity));
}

QCoro::Task<> DmsAuthGlobalCubit::recoverState() {
    auto alive = this->alive();
    auto restore = restoreState();
    auto map = co_await restore;
    if (!alive) co_return;
    // Emitting writes the state again: a password an older version stored is gone from the file.
    if (map) emitState(stateFromJson(*map));
    addAuthToken();
}

QString DmsAuthGlobalCubit::agrId() const {
    return state().dmsAuthDataEntity ? state().dmsAuthDataEntity->agrId.value_or(QString()) : QString();
}

bool DmsAuthGlobalCubit::isAcceptedFransConsent() const {
    return state().dmsAuthDataEntity && state().dmsAuthDataEntity->isAcceptedFransConsent == true;
}

QString DmsAuthGlobalCubit::medObjIsn() const {
    return state().dmsAuthDataEntity ? state().dmsAuthDataEntity->medObjIsn.value_or(QString()) : QString();
}

QString DmsAuthGlobalCubit::agrIsn() const {
    return state().dmsAuthDataEntity ? state().dmsAuthDataEntity->agrIsn.value_or(QString()) : QString();
}

json::object DmsAuthGlobalCubit::encodeState(const DmsAuthGlobalState& s) {
    json::object o;
    // The key stays in the stored form; its value never does.
    o["dmsAuthDataEntity"] = s.dmsAuthDataEntity ? toJson(*withoutPassword(s.dmsAuthDataEntity)) : json::value(nullptr);
    return o;
}

DmsAuthGlobalState DmsAuthGlobalCubit::readState(const json::object& map) {
    DmsAuthGlobalState s;
    if (const json::value* p = presentValue(map, "dmsAuthDataEntity"))
        s.dmsAuthDataEntity = withoutPassword(fromJson<DmsAuthDataEntity>(*p));
    return s;
}

MARLEVO_DECODER(decoder_registry::storedState("DmsAuthGlobalCubit", &DmsAuthGlobalCubit::readState,
                                              &DmsAuthGlobalCubit::encodeState))

#include "moc_dms_auth_global_cubit.cpp"
