/*
 * Holds a single client reference, taken either directly or from a DioContainer, and no other
 * state, so every call builds a fresh request. The paths are public constants, so code outside the
 * class can name the same addresses.
 */
#pragma once
// The OSAGO requests of the personal-account server, one method per request. Bodies come ready
// built (OSAGONetworkRepository); answers are returned as they came. No OSAGO call carries the
// user's token: none sets the access-token option.

#include "foundation/data/network/http_client.h"

#include <QCoroTask>

class DioContainer;

class OSAGOApi {
public:
    // Takes the container's client; the container is not kept.
    explicit OSAGOApi(DioContainer& dio);
    // The client passed in must outlive this API.
    explicit OSAGOApi(HttpClient& client) : m_client(client) {}

    static constexpr const char* hintsPath = "/api/v1/hints";
    static constexpr const char* countriesPath = "/api/v1/countries";
    static constexpr const char* autoTypePath = "/api/v1/productOsago/auto/type";
    static constexpr const char* autoMarkaPath = "/api/v1/productOsago/auto/marka";
    static constexpr const char* autoModelPath = "/api/v1/productOsago/auto/model";
    static constexpr const char* subjEditPath = "/api/v1/ais/subjEdit";
    static constexpr const char* agrCalcPath = "/api/v1/ais/vadEdode/agrCalc";
    static constexpr const char* scanListPath = "/api/v1/ais/set-scan-list";
    static constexpr const char* scanDataPath = "/api/v1/ais/set-scan-data";
    static constexpr const char* agrConfirmPath = "/api/v1/ais/agrConfirm";

    QCoro::Task<HttpResponse> fetchHints(boost::json::value body);
    QCoro::Task<HttpResponse> fetchCountries();
    QCoro::Task<HttpResponse> fetchAutoType(QString languageCode);
    QCoro::Task<HttpResponse> fetchAutoMarka(qint64 typeId, QString languageCode);
    QCoro::Task<HttpResponse> fetchAutoModel(qint64 markaId, QString languageCode);
    QCoro::Task<HttpResponse> fetchSubjEdit(boost::json::value body);
    QCoro::Task<HttpResponse> fetchAgrCalc(boost::json::value body);
    QCoro::Task<HttpResponse> fetchScanList(boost::json::value body);
    QCoro::Task<HttpResponse> sendScanList(boost::json::value body);
    QCoro::Task<HttpResponse> fetchAgrConfirm(boost::json::value body);

private:
    // query defaults to empty, so fetchCountries sends no query items.
    QCoro::Task<HttpResponse> get(const char* path, QueryItems query = {});
    QCoro::Task<HttpResponse> post(const char* path, boost::json::value body);

    // Being a reference, it makes the class unassignable and ties its lifetime to the client's.
    HttpClient& m_client;
};
