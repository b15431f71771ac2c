#pragma once
// The travel calls on the shared client of the personal-account server. Keeps nothing between
// calls. Answers of the wrong shape fail the call; so do answers without the price, contract or
// subject the call exists for. Payment links are checked by the payment page that opens one.

#include "foundation/data/network/http_response.h"
#include "libs/base/clock.h"
#include "features/product/domain/product_repository.h"

class DioContainer;
class HttpClient;

class ProductNetworkRepository : public ProductRepository {
public:
    static constexpr const char* countriesPath = "/api/v1/countries";
    static constexpr const char* sumsInsuredPath = "/api/v1/productTravel/travel-sum-insured";
    static constexpr const char* hintsPath = "/api/v1/hints";
    static constexpr const char* subjEditPath = "/api/v1/ais/subjEdit";
    static constexpr const char* agrConfirmPath = "/api/v1/ais/agrConfirm";
    static constexpr const char* applicationPath = "/api/v1/feedback/send-for-pmz";

    explicit ProductNetworkRepository(DioContainer& dio, Clock& clock = Clock::system());
    explicit ProductNetworkRepository(HttpClient& client, Clock& clock = Clock::system())
        : m_client(client), m_clock(clock) {}

    // "/api/v1/ais/<code>/%D1%81alc": the last segment starts with the Cyrillic "с", percent-encoded.
    static QString preCalcPath(const QString& productCode);
    static QString agrCalcPath(const QString& productCode);

    QCoro::Task<QList<ProductCountryEntity>> fetchCountries() override;
    QCoro::Task<QList<ProductSumEntity>> fetchSumsInsured(bool inRussia) override;
    QCoro::Task<QList<ProductProgramEntity>> fetchPrograms() override;
    QCoro::Task<QList<ProductProgramInsuredEntity>> fetchProgramsInsured(bool inRussia) override;
    QCoro::Task<QList<ProductAddressEntity>> fetchAddresses(QString query) override;
    QCoro::Task<ProductCalcEntity> fetchPreCalc(ProductRequestPreCalcModel model) override;
    QCoro::Task<ProductCalcEntity> fetchCalc(ProductRequestCalcModel model) override;
    QCoro::Task<ProductCalcEntity> fetchConfirm(ProductRequestConfirmModel model) override;
    QCoro::Task<bool> applicationProcess(ProductRequestCalcModel model) override;

    // The readers of the answers, apart from the transport.
    // Russia left out, sorted by name, the Schengen area first.
    static QList<ProductCountryEntity> readCountries(const HttpResponse& response);
    static QList<ProductSumEntity> readSumsInsured(const HttpResponse& response, bool inRussia);
    static QList<ProductAddressEntity> readAddresses(const HttpResponse& response);
    static ProductCalcEntity readPreCalc(const HttpResponse& response);
    // The subject registration's "SubjectId" that the contract calculation goes on with.
    static QString readSubjectId(const HttpResponse& response);
    static ProductCalcEntity readCalc(const HttpResponse& response);
    static ProductCalcEntity readConfirm(const HttpResponse& response);

private:
    HttpClient& m_client;
    Clock& m_clock;
};
