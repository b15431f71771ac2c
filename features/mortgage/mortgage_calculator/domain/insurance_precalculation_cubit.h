#pragma once
// Preliminary prices of the three kinds of mortgage insurance, and whether the policy can be issued
// online. App-wide and never stored.
//
// Every run carries the generation it started in: a reply that arrives after clear() belongs to a
// case the user has left and is dropped, never written over the cleared state.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"
#include "features/mortgage/mortgage_calculator/domain/online_draw_up_notifier.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <boost/describe.hpp>

#include <memory>
#include <optional>

struct InsurancePrecalculationState {
    using Snapshot = AsyncSnapshot<PrecalculationResultEntity, ErrorModel>;
    Snapshot healthInsurancePrecalculationResult;
    Snapshot propertyInsurancePrecalculationResult;
    Snapshot titleInsurancePrecalculationResult;
    bool operator==(const InsurancePrecalculationState&) const = default;

    // All three untouched.
    bool isEmpty() const;
    bool hasError() const;
    // One snapshot done and one holding a result (not necessarily the same).
    bool success() const;
    // Health's error, else property's, else title's.
    std::optional<ErrorModel> error() const;
};
BOOST_DESCRIBE_STRUCT(InsurancePrecalculationState, (),
                      (healthInsurancePrecalculationResult, propertyInsurancePrecalculationResult,
                       titleInsurancePrecalculationResult))

// The loan-agreement values a request carries; absent unless the caller has them.
struct LoanAgreementValues {
    std::optional<QString> loanAgreementCityKladr;
    std::optional<QString> loanAgreementDate;
    bool loanAgreementNotConcluded = false;
    std::optional<QString> loanAgreementPercent;

    // What the calculator stored of the loan agreement (none without one).
    static LoanAgreementValues of(const std::optional<LoanAgreementEntity>& agreement) {
        LoanAgreementValues v;
        if (!agreement) return v;
        v.loanAgreementPercent = agreement->interestRate;
        v.loanAgreementDate = agreement->agreementDate;
        v.loanAgreementNotConcluded = agreement->agreementNotConcluded;
        v.loanAgreementCityKladr = agreement->areementCity;
        return v;
    }
};

class InsurancePrecalculationCubit : public CUBIT_BASE(Cubit<InsurancePrecalculationState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app-wide pre-calculation comes from the service locator")
public:
    explicit InsurancePrecalculationCubit(std::shared_ptr<IMortageCalc> calc, OnlineDrawUpNotifier* notifier = nullptr,
                                          QObject* parent = nullptr);

    // The online-issue flag of the reply; nothing when there is no record, a request of this kind
    // is running, it failed, or its reply came after clear().
    QCoro::Task<std::optional<bool>> fetchHealthInsurancePrecalculation(std::optional<HealthInsuranceEntity> record,
                                                                        qint64 bankId, QString cityKladr,
                                                                        QString insuredSum,
                                                                        QList<MortgageQuestionEntity> questions,
                                                                        LoanAgreementValues loan = {});
    // The agreement city is never sent with a property request.
    QCoro::Task<std::optional<bool>> fetchPropertyInsurancePrecalculation(std::optional<PropertyInsuranceEntity> record,
                                                                          qint64 bankId, QString cityKladr,
                                                                          QString insuredSum,
                                                                          QList<MortgageQuestionEntity> questions,
                                                                          LoanAgreementValues loan = {});
    QCoro::Task<> fetchTitleInsurancePrecalculation(std::optional<TitleInsuranceEntity> record, qint64 bankId,
                                                    QString cityKladr, QString insuredSum, LoanAgreementValues loan = {});
    // Property, then life-and-health (not sent when property failed); both online flags combined.
    QCoro::Task<std::optional<bool>> fetchStuffAndHealthInsurancePrecalculation(
        qint64 bankId, QString cityKladr, std::optional<HealthInsuranceEntity> health,
        QList<MortgageQuestionEntity> healthQuestions, QString insuredSum,
        std::optional<PropertyInsuranceEntity> property, QList<MortgageQuestionEntity> propertyQuestions,
        LoanAgreementValues loan = {});
    Q_INVOKABLE void clear();

private:
    using Snapshot = InsurancePrecalculationState::Snapshot;
    using Field = Snapshot InsurancePrecalculationState::*;
    void setSnapshots(std::initializer_list<Field> fields, const Snapshot& value);
    static PrecalculationArgs argsOf(QString cityKladr, QString insuredSum, QList<MortgageQuestionEntity> questions,
                                     const LoanAgreementValues& loan);
    void tellOnlineDrawUp();

    std::shared_ptr<IMortageCalc> m_calc;
    QPointer<OnlineDrawUpNotifier> m_notifier;
    quint64 m_generation = 0;
};
