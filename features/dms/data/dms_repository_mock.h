#pragma once
// The cabinet's information content, held by the app as translation keys and served after a
// second, as a back-end would. Its other operations are not implemented and fail at once.

#include "libs/base/clock.h"
#include "features/dms/domain/dms_repository.h"

class DmsRepositoryMock : public DMSRepository {
public:
    explicit DmsRepositoryMock(Clock& clock = Clock::system()) : m_clock(clock) {}

    QCoro::Task<QList<DmsInfoEntity>> fetchDmsInfo() override;
    // The records as JSON, their texts looked up in the interface language of this moment.
    static json::array infoRecords();

    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<DmsAuthDataEntity> checkAgreement(QString policyNumber) override;
    QCoro::Task<bool> setConfirmedConsent(DmsAuthDataEntity entity) override;
    QCoro::Task<QString> auth(DmsAuthDataEntity entity) override;
    QCoro::Task<PolicyDmsEntity> fetchPolicy(QString medObjIsn) override;
    QCoro::Task<QList<DmsServiceDataEntity>> fetchServiceData(QString medObjIsn) override;
    QCoro::Task<QUrl> fetchDmsLinkPayment(QString docIsn) override;
    QCoro::Task<bool> createDmsVzr(QString medObjIsn, QString latinName) override;
    QCoro::Task<bool> checkAvailableUrl(QString url) override;

    static constexpr std::chrono::milliseconds infoDelay{1000};

private:
    Clock& m_clock;
};
