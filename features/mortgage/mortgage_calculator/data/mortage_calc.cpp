/*
 * Talks to the mortgage back-end through m_client and turns its answers into records: banks,
 * cities, questions, prices and the subject id. Each fetch awaits the HTTP call and hands the
 * response to a static reader. That reader throws JsonDecodeError with a dotted path naming where
 * the answer went wrong. Bank and city lists are decoded element by element on a background task,
 * and skipped elements are logged once the records are back. The same readers are registered with
 * decoder_registry under their names.
 */
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"

#include "foundation/data/network/auth_interceptor.h"
#include "foundation/data/network/response_body.h"
#include "foundation/utils/background_task.h"
#include "foundation/utils/decoder_registry.h"
#include "libs/talker_service/talker_service.h"

#include <QPointer>

namespace {
// Records read on the worker, and what was skipped there (logged back on the GUI thread).
template <class T>
struct Decoded {
    QList<T> records;
    // One entry for each dropped element, as "[index] reason".
    QStringList skipped;
};

// One malformed element is dropped alone, so one bad bank does not empty the picker; a list of
// which nothing reads fails.
template <class T, class Keep>
Decoded<T> decodeList(const json::array& items, Keep keep) {
    Decoded<T> out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            T record = fromJson<T>(items[i]);
            // A record that reads but fails keep, such as a bank that is not active, is left out
            // without counting as skipped.
            if (keep(record)) out.records << std::move(record);
        } catch (const std::exception& e) {
            out.skipped << QStringLiteral("[%1] %2").arg(i).arg(QString::fromUtf8(e.what()));
        }
    }
    // Not one element readable: the answer is not a list of these records at all.
    if (!items.empty() && qsizetype(items.size()) == out.skipped.size())
        throw JsonDecodeError("data", "no element of the list could be read");
    // Only a non-empty list of which nothing reads fails. Three items with two skipped return one
    // record. An empty list, or one whose elements keep all rejects, returns nothing and does not
    // throw.
    return out;
}

template <class T>
QList<T> logSkipped(Decoded<T> decoded, const char* what) {
    // Skipped elements are logged only when an app log is registered; the records are returned
    // either way.
    if (TalkerService* log = TalkerService::appLog()) {
        for (const QString& s : decoded.skipped)
            log->addErrorlog(s, QString(), QStringLiteral("Элемент списка %1 не прочитан и пропущен").arg(QString::fromUtf8(what)));
    }
    return std::move(decoded.records);
}

// Request options asking for the access token under AuthInterceptor's key. In this file only the
// price requests pass them.
QVariantMap withToken() { return {{QString::fromLatin1(AuthInterceptor::accessTokenKey), true}}; }

// A bank is kept only when flagOn holds for its isActive.
bool isActiveBank(const BankEntity& bank) { return flagOn(bank.isActive); }
// Keeps every city; decodeList always needs a filter.
bool anyCity(const CityEntity&) { return true; }
} // namespace

// Example: product NsByBankId with bankId 12 gives /api/v1/ais/NsByBankId/12/calc.
QString NetMortageCalc::pricePath(const char* product, qint64 bankId) {
    return QStringLiteral("/api/v1/ais/") + QLatin1String(product) + QLatin1Char('/') + QString::number(bankId)
        + QStringLiteral("/calc");
}

json::value NetMortageCalc::readDataList(const HttpResponse& response) {
    json::value list = dataOf(response);
    // Any kind other than an array throws with its path prefixed by data.
    if (!list.is_array()) {
        try { json_detail::typeError("array", list); }
        catch (const JsonDecodeError& e) { throw e.prefixed("data"); }
    }
    return list;
}

QList<MortgageQuestionEntity> NetMortageCalc::readQuestions(const HttpResponse& response) {
    const json::value list = readDataList(response);
    QList<MortgageQuestionEntity> out;
    try {
        // One bad element fails the whole question list, unlike banks and cities.
        for (const auto& dto : fromJson<QList<MortgageQuestionDto>>(list)) out << dto.toEntity();
    } catch (const JsonDecodeError& e) { throw e.prefixed("data"); }
    return out;
}

PrecalculationResultEntity NetMortageCalc::readPrice(const HttpResponse& response) {
    const json::value data = dataOf(response);
    try {
        // Errors from fromReply get the data prefix.
        return PrecalculationResultEntity::fromReply(data);
    } catch (const JsonDecodeError& e) { throw e.prefixed("data"); }
}

// The body must be an object. A 500 status carries the back office's refusal as an optional
// top-level message and code. Any other status must hold a non-empty string at
// data.Answer.Subject.SubjectId.
SubjEditEntity NetMortageCalc::readSubjId(const HttpResponse& response) {
    const json::value& reply = bodyOf(response);
    if (!reply.is_object()) json_detail::typeError("object", reply);
    const json::object& o = reply.get_object();
    SubjEditEntity out;
    if (response.statusCode == 500) {
        if (const json::value* m = presentValue(o, "message")) {
            if (!m->is_string()) {
                try { json_detail::typeError("string", *m); }
                catch (const JsonDecodeError& e) { throw e.prefixed("message"); }
            }
            out.message = fromStd(m->get_string());
        }
        if (const json::value* c = presentValue(o, "code")) {
            try { out.code = fromJson<qint64>(*c); }
            catch (const JsonDecodeError& e) { throw e.prefixed("code"); }
        }
        // A 500 that says nothing is the server failing, not a refusal to report.
        if (!out.code && !out.message) {
            AppException::Fields f;
            f.code = response.statusCode;
            throw AppException(f);
        }
        return out;
    }
    std::string path;
    const json::value* at = &reply;
    // Walks one key at a time and grows path, so an error shows how far it got. A missing Subject,
    // for example, reports data.Answer.Subject.
    for (const char* key : {"data", "Answer", "Subject", "SubjectId"}) {
        path += path.empty() ? key : std::string(".") + key;
        if (!at->is_object()) {
            try { json_detail::typeError("object", *at); }
            catch (const JsonDecodeError& e) { throw e.prefixed(path); }
        }
        at = presentValue(at->get_object(), key);
        if (!at) throw JsonDecodeError(path, "missing");
    }
    if (!at->is_string()) {
        try { json_detail::typeError("string", *at); }
        catch (const JsonDecodeError& e) { throw e.prefixed(path); }
    }
    // Only a subject id is a registration; an empty one would let the contracts go out for nobody.
    if (at->get_string().empty()) throw JsonDecodeError(path, "empty subject id");
    out.subjectId = fromStd(at->get_string());
    return out;
}

// These decoders run the readers on a given answer. The bank and city ones decode directly, with
// no background task and no logging of skipped elements.
MARLEVO_DECODER(decoder_registry::answer("NetMortageCalc::fetchBanksList", [](const HttpResponse& r) {
    return decodeList<BankEntity>(NetMortageCalc::readDataList(r).get_array(), isActiveBank).records;
}))
MARLEVO_DECODER(decoder_registry::answer("NetMortageCalc::fetchCitiesList", [](const HttpResponse& r) {
    return decodeList<CityEntity>(NetMortageCalc::readDataList(r).get_array(), anyCity).records;
}))
MARLEVO_DECODER(decoder_registry::answer("NetMortageCalc::readQuestions", &NetMortageCalc::readQuestions, {"MortgageQuestionDto"}))
MARLEVO_DECODER(decoder_registry::answer("NetMortageCalc::readPrice", &NetMortageCalc::readPrice))
MARLEVO_DECODER(decoder_registry::answer("NetMortageCalc::readSubjId", &NetMortageCalc::readSubjId))
// A 500 carries the back office's refusal.
MARLEVO_DECODER(decoder_registry::answer("NetMortageCalc::readSubjId refused", [](const json::value& v) {
    // Wraps a bare body as a 500 answer, so readSubjId takes its refusal branch.
    return NetMortageCalc::readSubjId(HttpResponse::withBody(v, 500));
}))

QCoro::Task<json::value> NetMortageCalc::fetchDataList(const char* path) {
    auto call = m_client.get(QString::fromLatin1(path));
    const HttpResponse response = co_await call;
    co_return readDataList(response);
}

template <class T>
QCoro::Task<QList<T>> NetMortageCalc::fetchRecords(const char* path, bool (*keep)(const T&), const char* what) {
    auto fetch = fetchDataList(path);
    json::value list = co_await fetch;
    // Long lists are read off the GUI thread; only the JSON goes there and the records come back.
    auto job = [list = std::move(list), keep] { return decodeList<T>(list.get_array(), keep); };
    auto work = runInBackground(std::move(job));
    Decoded<T> decoded = co_await work;
    // Skipped elements are logged after the background work returns, and only the kept records
    // reach the caller.
    co_return logSkipped(std::move(decoded), what);
}

// The last argument only names the list in the log text.
QCoro::Task<QList<BankEntity>> NetMortageCalc::fetchBanksList() { return fetchRecords(banksPath, isActiveBank, "банков"); }

QCoro::Task<QList<CityEntity>> NetMortageCalc::fetchCitiesList() { return fetchRecords(citiesPath, anyCity, "городов"); }

QCoro::Task<QList<MortgageQuestionEntity>> NetMortageCalc::fetchQuestions(const char* path) {
    auto call = m_client.get(QString::fromLatin1(path));
    const HttpResponse response = co_await call;
    // A malformed answer throws from readQuestions into the awaiting caller.
    co_return readQuestions(response);
}

QCoro::Task<QList<MortgageQuestionEntity>> NetMortageCalc::fetchPropertyInsuranceQuestions() {
    return fetchQuestions(propertyQuestionsPath);
}

QCoro::Task<QList<MortgageQuestionEntity>> NetMortageCalc::fetchHealthInsuranceQuestions() {
    return fetchQuestions(healthQuestionsPath);
}

QCoro::Task<PrecalculationResultEntity> NetMortageCalc::fetchPrice(QString path, json::object body, QString cityKladr) {
    // In place where the body has the key (its position kept), else appended last.
    body["city_id"] = toJson(cityKladr);
    // Price requests carry the token option; the feedback and subject requests here do not.
    QVariantMap extra = withToken();
    auto call = m_client.post(path, json::value(std::move(body)), std::move(extra));
    const HttpResponse response = co_await call;
    co_return readPrice(response);
}

QCoro::Task<PrecalculationResultEntity> NetMortageCalc::fetchPropertyInsurancePrice(PropertyInsurancePrecalculationDto body,
                                                                                    qint64 bankId, QString cityKladr) {
    // The price routes differ only in the product segment of pricePath. The DTO is turned into an
    // object before city_id is set.
    return fetchPrice(pricePath("IpotekByBankId", bankId), toJson(body).as_object(), std::move(cityKladr));
}

QCoro::Task<PrecalculationResultEntity> NetMortageCalc::fetchHealthInsurancePrice(HealthInsurancePrecalculationDto body,
                                                                                  qint64 bankId, QString cityKladr) {
    return fetchPrice(pricePath("NsByBankId", bankId), toJson(body).as_object(), std::move(cityKladr));
}

QCoro::Task<PrecalculationResultEntity> NetMortageCalc::fetchTitleInsurancePrice(TitleInsurancePrecalculationDto body,
                                                                                 qint64 bankId, QString cityKladr) {
    return fetchPrice(pricePath("TitleByBankId", bankId), toJson(body).as_object(), std::move(cityKladr));
}

QCoro::Task<> NetMortageCalc::sendFeedback(MortgageCalculatorFeedbackFormEntity feedback) {
    // The request goes without the user's token, as the managers' form always has.
    json::value body = toJson(feedback);
    auto call = m_client.post(QString::fromLatin1(feedbackPath), std::move(body));
    // Only the call's completion is awaited; the response is not read.
    co_await call;
}

QCoro::Task<SubjEditEntity> NetMortageCalc::fetchSubjId(SubjEditDto body) {
    HttpRequest request = HttpRequest::post(QString::fromLatin1(subjEditPath), toJson(body));
    // Every status is an answer here: a 500 carries the back office's refusal.
    request.acceptAnyStatus();
    auto call = m_client.send(std::move(request));
    const HttpResponse response = co_await call;
    // readSubjId turns a 500 into a refusal entity, or into an AppException with that status when
    // it says nothing. Any other status, including a 4xx, is read for the subject id.
    co_return readSubjId(response);
}
