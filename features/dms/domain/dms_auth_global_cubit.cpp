/*
 * Runs the cabinet login as one coroutine: an availability check, an agreement check, an optional
 * consent prompt and consent call, then the token request. Each step goes through runCall, and a
 * dropped holder ends the login without emitting. The state pairs a snapshot of the running login
 * with the login entity. The birth-date password enters the entity after the agreement check, and
 * the failure, decline and success paths emit the entity without it. The token lives both in the
 * entity and in a DmsAuthInterceptor on the shared cabinet client; onAuthorized, addAuthToken and
 * logOut keep the two in step. encodeState and readState strip the password on write and on read.
 */
#include "features/dms/domain/dms_auth_global_cubit.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/data/network/dms_auth_interceptor.h"
#include "foundation/data/network/dms_dio_container.h"
#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/decoder_registry.h"

namespace {
using Snapshot = DmsAuthGlobalState::Snapshot;

// Takes the optional by value, so the caller's entity keeps its password; an empty optional passes
// through unchanged.
std::optional<DmsAuthDataEntity> withoutPassword(std::optional<DmsAuthDataEntity> e) {
    if (e) e->pwd.reset();
    return e;
}

// The login's last call: a token the server cannot take is no login, and fails the call.
QCoro::Task<QString> usableToken(std::shared_ptr<DMSRepository> repository, DmsAuthDataEntity entity) {
    auto request = repository->auth(std::move(entity));
    QString token = co_await request;
    // Checks the answer through a scratch entity so the same rule as isAuthorized applies: an
    // empty token, "null" or any text containing "null" becomes a thrown AppException instead of a
    // returned token.
    DmsAuthDataEntity withToken;
    withToken.token = token;
    if (!withToken.hasUsableToken()) throw AppException::withMessage(translate(QStringLiteral("exc_dms_no_token")));
    co_return token;
}
} // namespace

DmsAuthGlobalCubit::DmsAuthGlobalCubit(std::shared_ptr<DMSRepository> repository, DmsDioContainer& dio,
                                       IAppSecureStorage& storage, TalkerService& talker, QObject* parent)
    : PersistedCubit<DmsAuthGlobalState>(DmsAuthGlobalState{}, storage, talker, QString::fromLatin1(storageKey), parent),
      m_repository(std::move(repository)), m_dio(dio) {
    // Saving goes through encodeState, so the password is stripped on every write of the state.
    setStateEncoder(&DmsAuthGlobalCubit::encodeState);
}

void DmsAuthGlobalCubit::emitWith(std::optional<Snapshot> snapshot, std::optional<DmsAuthDataEntity> entity) {
    emitState(DmsAuthGlobalState{std::move(snapshot), std::move(entity)});
}

QCoro::Task<> DmsAuthGlobalCubit::signIn(QString policyNumber, QString birthday) {
    // Keeps the current entity while showing waiting; an earlier login's entity stays in state
    // until the agreement check succeeds.
    emitWith(Snapshot::waiting(), state().dmsAuthDataEntity);
    auto startAvailable = [this] { return m_repository->isAvailable(); };
    auto available = runCall(this, QStringLiteral("DMSRepository.isAvailable"), startAvailable);
    auto isAvailable = co_await available;
    if (isAvailable.dropped()) co_return;
    if (isAvailable.error) co_return failSignIn(*isAvailable.error);

    auto startCheck = [&] { return m_repository->checkAgreement(policyNumber); };
    auto check = runCall(this, QStringLiteral("DMSRepository.checkAgreement"), startCheck);
    auto checkedAgreement = co_await check;
    if (checkedAgreement.dropped()) co_return;
    if (checkedAgreement.error) co_return failSignIn(*checkedAgreement.error);
    // Reached only after the dropped and error checks, so the value is present here.
    const DmsAuthDataEntity checked = std::move(*checkedAgreement.value);
    // A new login: whatever token an earlier one left on the client goes with it.
    m_dio.deleteInterceptor<DmsAuthInterceptor>();
    // The password goes into a copy that is put into state, because the auth step below reads its
    // entity from state; this emit must come before that step.
    DmsAuthDataEntity withPassword = checked;
    withPassword.pwd = birthday;
    emitWith(Snapshot::waiting(), withPassword);

    // Any consentPo other than "1" counts as not recorded, whether "0" or absent, and leads to the
    // prompt.
    if (checked.consentPo != QStringLiteral("1")) {
        bool accepted = false;
        if (m_consentPrompt) {
            // Taken before the dialog is awaited: the cubit may be destroyed while the prompt is
            // open, and then nothing on this may be touched.
            auto alive = this->alive();
            std::optional<ErrorModel> promptFailure;
            try {
                auto ask = m_consentPrompt();
                accepted = co_await ask;
            } catch (...) {
                // The prompt is no back-end call: its failure fails the login, unlogged.
                promptFailure = mapToErrorModel(std::current_exception());
            }
            if (!alive) co_return;
            if (promptFailure) co_return failSignIn(*promptFailure);
        }
        if (!accepted) {
            // Declined: nothing is sent and the password is forgotten.
            emitWith(Snapshot::nothing(), withoutPassword(state().dmsAuthDataEntity));
            co_return;
        }
        // Sends the agreement answer as the server gave it, not the state copy carrying the birth
        // date.
        auto startConsent = [&] { return m_repository->setConfirmedConsent(checked); };
        auto consent = runCall(this, QStringLiteral("DMSRepository.setConfirmedConsent"), startConsent);
        auto consented = co_await consent;
        if (consented.dropped()) co_return;
        if (consented.error) co_return failSignIn(*consented.error);
    }

    // The entity is read from state when the step starts, so the password emitted above goes with
    // the request; without an entity an empty one is sent.
    auto startAuth = [this] { return usableToken(m_repository, state().dmsAuthDataEntity.value_or(DmsAuthDataEntity{})); };
    auto authRequest = runCall(this, QStringLiteral("DMSRepository.auth"), startAuth);
    auto token = co_await authRequest;
    if (token.dropped()) co_return;
    if (token.error) co_return failSignIn(*token.error);
    // Hands the token to onAuthorized, which installs the interceptor and emits the entity with no
    // snapshot; the emit after it then marks the login done.
    DmsAuthDataEntity loggedIn = state().dmsAuthDataEntity.value_or(DmsAuthDataEntity{});
    loggedIn.pwd.reset();
    loggedIn.token = std::move(*token.value);
    onAuthorized(loggedIn);
    emitWith(Snapshot::withData(ConnectionState::done, true), state().dmsAuthDataEntity);
}

void DmsAuthGlobalCubit::failSignIn(ErrorModel error) {
    // Clears the stack trace before the error reaches state; the new snapshot is no longer
    // waiting, so startSignIn accepts the next press.
    error.stacktrace = json::string();
    emitWith(Snapshot::withError(ConnectionState::none, std::move(error)), withoutPassword(state().dmsAuthDataEntity));
}

void DmsAuthGlobalCubit::startSignIn(const QString& policyNumber, const QString& birthday) {
    // A press while the login runs would log in twice.
    if (waiting()) return;
    // Not awaited: progress and results reach QML only through the state.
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
    // isAuthorized guarantees both the entity and a usable token, which makes the dereference
    // valid.
    if (isAuthorized()) m_dio.addInterceptor(std::make_shared<DmsAuthInterceptor>(state().dmsAuthDataEntity->token));
    else m_dio.deleteInterceptor<DmsAuthInterceptor>();
}

void DmsAuthGlobalCubit::logOut() {
    // The interceptor goes before the emit, so a listener reacting to the cleared state cannot
    // send the old token.
    m_dio.deleteInterceptor<DmsAuthInterceptor>();
    emitWith(Snapshot::nothing(), std::nullopt);
}

void DmsAuthGlobalCubit::acceptedFransConsent() {
    std::optional<DmsAuthDataEntity> entity = state().dmsAuthDataEntity;
    // Without an entity only the snapshot changes; the flag has nowhere to go.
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
    // Also runs when nothing was stored; then the default state has no entity and any interceptor
    // is removed.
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
    // Only the entity is read back; the snapshot stays empty, so a restored session never starts
    // in the middle of a login.
    if (const json::value* p = presentValue(map, "dmsAuthDataEntity"))
        s.dmsAuthDataEntity = withoutPassword(fromJson<DmsAuthDataEntity>(*p));
    return s;
}

// Registers the same password-free read and write pair under the name used as storageKey.
MARLEVO_DECODER(decoder_registry::storedState("DmsAuthGlobalCubit", &DmsAuthGlobalCubit::readState,
                                              &DmsAuthGlobalCubit::encodeState))

#include "moc_dms_auth_global_cubit.cpp"
