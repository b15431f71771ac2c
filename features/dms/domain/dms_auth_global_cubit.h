#pragma once
// The medical cabinet's session, app-wide and persisted under "DmsAuthGlobalCubit": the login with
// policy number and birth date, the cabinet token on the cabinet client while logged in, the
// franchise consent of this login, and the log-out.
//
// The birth date is the password: it lives in memory only while a login runs and is never stored.
// A policy whose consent is not yet recorded asks the customer first (the consent prompt); only an
// accepted consent is sent.

#include "foundation/domain/persisted_cubit.h"
#include "features/dms/domain/dms_auth_global_state.h"
#include "features/dms/domain/dms_repository.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class DmsDioContainer;

class DmsAuthGlobalCubit : public CUBIT_BASE(PersistedCubit<DmsAuthGlobalState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The cabinet session is app-wide")
    Q_PROPERTY(bool isAuthorized READ isAuthorized NOTIFY stateChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY stateChanged)
    Q_PROPERTY(QString agrId READ agrId NOTIFY stateChanged)
    Q_PROPERTY(bool isAcceptedFransConsent READ isAcceptedFransConsent NOTIFY stateChanged)
public:
    static constexpr const char* storageKey = "DmsAuthGlobalCubit";
    // Asks the customer to consent; true only when accepted.
    using ConsentPrompt = std::function<QCoro::Task<bool>()>;

    DmsAuthGlobalCubit(std::shared_ptr<DMSRepository> repository, DmsDioContainer& dio, IAppSecureStorage& storage,
                       TalkerService& talker, QObject* parent = nullptr);

    // Without a prompt a consent that is not recorded is taken as refused.
    void setConsentPrompt(ConsentPrompt prompt) { m_consentPrompt = std::move(prompt); }

    QCoro::Task<> signIn(QString policyNumber, QString birthday);
    Q_INVOKABLE void startSignIn(const QString& policyNumber, const QString& birthday);
    // Holds only this entity (no snapshot) and puts its token on the cabinet client.
    void onAuthorized(DmsAuthDataEntity entity);
    // Installs the token of the current entity when it is usable; otherwise removes any.
    void addAuthToken();
    Q_INVOKABLE void logOut();
    Q_INVOKABLE void acceptedFransConsent();
    QCoro::Task<> recoverState() override;

    bool isAuthorized() const { return state().isAuthorized(); }
    bool waiting() const { return state().dmsAuthSnapshot && state().dmsAuthSnapshot->isWaiting(); }
    QString agrId() const;
    bool isAcceptedFransConsent() const;
    std::optional<DmsAuthDataEntity> entity() const { return state().dmsAuthDataEntity; }
    // The insured object id of the login (the key of every cabinet data request); empty without one.
    QString medObjIsn() const;
    // The agreement id of the login (the clinics list sends it); empty without one.
    QString agrIsn() const;

    // Stored form: the login without its password (the token stays, the session needs it).
    static json::object encodeState(const DmsAuthGlobalState& s);
    static DmsAuthGlobalState readState(const json::object& map);

protected:
    DmsAuthGlobalState stateFromJson(const json::object& map) const override { return readState(map); }

private:
    void emitWith(std::optional<DmsAuthGlobalState::Snapshot> snapshot, std::optional<DmsAuthDataEntity> entity);
    // A login step failed: the error shown, the password forgotten.
    void failSignIn(ErrorModel error);

    std::shared_ptr<DMSRepository> m_repository;
    DmsDioContainer& m_dio;
    ConsentPrompt m_consentPrompt;
};
