#pragma once
// The mortgage calculator's back-end on the personal-account server: bank and city lists, the two
// questionnaires, the three preliminary prices (sent with the user's token) and the calculation
// request to the managers. Failures reach the caller as the client's or the reader's errors.

#include "foundation/data/network/dio_container.h"
#include "features/mortgage/data/mortgage_contract_dtos.h"
#include "features/mortgage/mortgage_calculator/data/mortgage_precalculation_dtos.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_calculator_feedback_form_entity.h"

#include <QCoroTask>
#include <QList>

class IMortageCalc {
public:
    virtual ~IMortageCalc() = default;
    // Active banks only, in the server's order.
    virtual QCoro::Task<QList<BankEntity>> fetchBanksList() = 0;
    virtual QCoro::Task<QList<CityEntity>> fetchCitiesList() = 0;
    virtual QCoro::Task<QList<MortgageQuestionEntity>> fetchPropertyInsuranceQuestions() = 0;
    virtual QCoro::Task<QList<MortgageQuestionEntity>> fetchHealthInsuranceQuestions() = 0;
    virtual QCoro::Task<PrecalculationResultEntity> fetchPropertyInsurancePrice(PropertyInsurancePrecalculationDto body,
                                                                                qint64 bankId, QString cityKladr) = 0;
    virtual QCoro::Task<PrecalculationResultEntity> fetchHealthInsurancePrice(HealthInsurancePrecalculationDto body,
                                                                              qint64 bankId, QString cityKladr) = 0;
    virtual QCoro::Task<PrecalculationResultEntity> fetchTitleInsurancePrice(TitleInsurancePrecalculationDto body,
                                                                             qint64 bankId, QString cityKladr) = 0;
    virtual QCoro::Task<> sendFeedback(MortgageCalculatorFeedbackFormEntity feedback) = 0;
    // Registers the policyholder as a back-office subject (no token). A 500 with the server's code
    // or message is a refusal, not a failure; anything else without a subject id fails.
    virtual QCoro::Task<SubjEditEntity> fetchSubjId(SubjEditDto body) = 0;
};

class NetMortageCalc : public IMortageCalc {
public:
    static constexpr const char* banksPath = "/api/v1/banks";
    static constexpr const char* citiesPath = "/api/v1/cities";
    static constexpr const char* propertyQuestionsPath = "/api/v1/productIpoteka/list-mortgage-property-questions";
    static constexpr const char* healthQuestionsPath = "/api/v1/productIpoteka/list-ipoteka-ns-questions";
    static constexpr const char* feedbackPath = "/api/v1/feedback/send-for-ipoteka";
    static constexpr const char* subjEditPath = "/api/v1/ais/subjEdit";

    explicit NetMortageCalc(DioContainer& container) : m_client(container.client()) {}

    QCoro::Task<QList<BankEntity>> fetchBanksList() override;
    QCoro::Task<QList<CityEntity>> fetchCitiesList() override;
    QCoro::Task<QList<MortgageQuestionEntity>> fetchPropertyInsuranceQuestions() override;
    QCoro::Task<QList<MortgageQuestionEntity>> fetchHealthInsuranceQuestions() override;
    QCoro::Task<PrecalculationResultEntity> fetchPropertyInsurancePrice(PropertyInsurancePrecalculationDto body,
                                                                        qint64 bankId, QString cityKladr) override;
    QCoro::Task<PrecalculationResultEntity> fetchHealthInsurancePrice(HealthInsurancePrecalculationDto body,
                                                                      qint64 bankId, QString cityKladr) override;
    QCoro::Task<PrecalculationResultEntity> fetchTitleInsurancePrice(TitleInsurancePrecalculationDto body,
                                                                     qint64 bankId, QString cityKladr) override;
    QCoro::Task<> sendFeedback(MortgageCalculatorFeedbackFormEntity feedback) override;
    QCoro::Task<SubjEditEntity> fetchSubjId(SubjEditDto body) override;

    // "/api/v1/ais/<product>/<bank id>/calc".
    static QString pricePath(const char* product, qint64 bankId);

    // The readers of the answers, apart from the transport.
    // The "data" list of the bank and city answers, its records still to be read.
    static json::value readDataList(const HttpResponse& response);
    static QList<MortgageQuestionEntity> readQuestions(const HttpResponse& response);
    static PrecalculationResultEntity readPrice(const HttpResponse& response);
    static SubjEditEntity readSubjId(const HttpResponse& response);

protected:
    HttpClient& m_client;

private:
    QCoro::Task<json::value> fetchDataList(const char* path);
    // A picker's list: read off the GUI thread, the records `keep` refuses left out, elements that
    // do not read logged as `what`'s.
    template <class T>
    QCoro::Task<QList<T>> fetchRecords(const char* path, bool (*keep)(const T&), const char* what);
    QCoro::Task<QList<MortgageQuestionEntity>> fetchQuestions(const char* path);
    QCoro::Task<PrecalculationResultEntity> fetchPrice(QString path, json::object body, QString cityKladr);
};
