#pragma once
// The cabinet's repository over DmsApi: every answer goes through the check of its operation
// before it is read.

#include "libs/base/clock.h"
#include "features/dms/data/dms_api.h"
#include "features/dms/data/dms_dtos.h"
#include "features/dms/domain/dms_repository.h"

#include <memory>

class DmsNetworkRepository : public DMSRepository {
public:
    explicit DmsNetworkRepository(std::shared_ptr<DmsApi> api, Clock& clock = Clock::system())
        : m_api(std::move(api)), m_clock(clock) {}

    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<DmsAuthDataEntity> checkAgreement(QString policyNumber) override;
    QCoro::Task<bool> setConfirmedConsent(DmsAuthDataEntity entity) override;
    QCoro::Task<QString> auth(DmsAuthDataEntity entity) override;
    QCoro::Task<PolicyDmsEntity> fetchPolicy(QString medObjIsn) override;
    QCoro::Task<QList<DmsServiceDataEntity>> fetchServiceData(QString medObjIsn) override;
    QCoro::Task<QUrl> fetchDmsLinkPayment(QString docIsn) override;
    QCoro::Task<bool> createDmsVzr(QString medObjIsn, QString latinName) override;
    QCoro::Task<bool> checkAvailableUrl(QString url) override;
    // Served only by DmsRepositoryMock; the app never asks the network for it.
    QCoro::Task<QList<DmsInfoEntity>> fetchDmsInfo() override;

    QCoro::Task<DmsPolicyDto> fetchAgreementData(QString medObjIsn);
    QCoro::Task<DmsPolicyDto> fetchPolicyData(QString medObjIsn);
    // Only the memo's "path"; an empty record on any failure.
    QCoro::Task<DmsPolicyDto> getMedNoteEntity(QString medObjIsn);

    // The readers of the answers, apart from the transport. Each checks its operation's "error"
    // first; a refusal is an AppException with the operation's message.
    static bool readAvailable(const HttpResponse& response);
    static DmsAuthDataEntity readAgreementCheck(const HttpResponse& response);
    static bool readConsent(const HttpResponse& response);
    static QString readToken(const HttpResponse& response);
    static DmsPolicyDto readAgreementData(const HttpResponse& response);
    static DmsPolicyDto readPolicyData(const HttpResponse& response);
    // Only the memo's "path".
    static DmsPolicyDto readMedNote(const HttpResponse& response);
    static QList<DmsServiceDataEntity> readServiceData(const HttpResponse& response);
    static QUrl readPaymentLink(const HttpResponse& response);
    static bool readVzrCreated(const HttpResponse& response);

    // The delay before the cabinet data is asked for.
    static constexpr std::chrono::milliseconds policyDelay{500};

private:
    std::shared_ptr<DmsApi> m_api;
    Clock& m_clock;
};
