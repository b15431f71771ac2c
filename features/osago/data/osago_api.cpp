/*
 * Turns each OSAGO method into one GET or POST on the held client through two private helpers,
 * which build the HttpRequest and hand it straight to send. Countries, vehicle types, makes and
 * models are GETs, with their ids and language as query items. Hints, subject edit, calculation,
 * scan list, scan data and confirmation POST a JSON body that the caller has already built.
 */
#include "features/osago/data/osago_api.h"

#include "foundation/data/network/dio_container.h"

// Only a reference to the container's client is kept; the container itself is not stored.
OSAGOApi::OSAGOApi(DioContainer& dio) : m_client(dio.client()) {}

// The path is converted as Latin-1, which the ASCII path constants fit.
QCoro::Task<HttpResponse> OSAGOApi::get(const char* path, QueryItems query) {
    HttpRequest request = HttpRequest::get(QString::fromLatin1(path), std::move(query));
    // The request is moved into send, and send's task is returned without being awaited, so this
    // helper is a plain function, not a coroutine.
    return m_client.send(std::move(request));
}

QCoro::Task<HttpResponse> OSAGOApi::post(const char* path, boost::json::value body) {
    HttpRequest request = HttpRequest::post(QString::fromLatin1(path), std::move(body));
    return m_client.send(std::move(request));
}

QCoro::Task<HttpResponse> OSAGOApi::fetchHints(boost::json::value body) { return post(hintsPath, std::move(body)); }

QCoro::Task<HttpResponse> OSAGOApi::fetchCountries() { return get(countriesPath); }

QCoro::Task<HttpResponse> OSAGOApi::fetchAutoType(QString languageCode) {
    QueryItems query;
    query.append({QStringLiteral("lang"), languageCode});
    return get(autoTypePath, std::move(query));
}

QCoro::Task<HttpResponse> OSAGOApi::fetchAutoMarka(qint64 typeId, QString languageCode) {
    QueryItems query;
    // Items keep their append order, e.g. typeId 3 and "ru" give type_id=3 and then lang=ru.
    query.append({QStringLiteral("type_id"), QString::number(typeId)});
    query.append({QStringLiteral("lang"), languageCode});
    return get(autoMarkaPath, std::move(query));
}

QCoro::Task<HttpResponse> OSAGOApi::fetchAutoModel(qint64 markaId, QString languageCode) {
    QueryItems query;
    query.append({QStringLiteral("marka_id"), QString::number(markaId)});
    query.append({QStringLiteral("lang"), languageCode});
    return get(autoModelPath, std::move(query));
}

QCoro::Task<HttpResponse> OSAGOApi::fetchSubjEdit(boost::json::value body) { return post(subjEditPath, std::move(body)); }

QCoro::Task<HttpResponse> OSAGOApi::fetchAgrCalc(boost::json::value body) { return post(agrCalcPath, std::move(body)); }

QCoro::Task<HttpResponse> OSAGOApi::fetchScanList(boost::json::value body) { return post(scanListPath, std::move(body)); }

// sendScanList posts to set-scan-data, while fetchScanList posts to set-scan-list.
QCoro::Task<HttpResponse> OSAGOApi::sendScanList(boost::json::value body) { return post(scanDataPath, std::move(body)); }

QCoro::Task<HttpResponse> OSAGOApi::fetchAgrConfirm(boost::json::value body) { return post(agrConfirmPath, std::move(body)); }
