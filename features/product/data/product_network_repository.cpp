/*
 * Turns the product repository's calls into requests on the shared HTTP client, and each answer
 * into entities through static readers that can run without the transport. Most fetch methods
 * await one get or post and hand the response to their reader. fetchCalc first registers the
 * subject and then sends the contract calculation with the SubjectId that comes back. The program
 * lists come from the built-in ProductData on the same clock. Product endpoints use the
 * back-office code of the draft's product type and refuse a type without one before any request.
 */
#include "features/product/data/product_network_repository.h"

#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/network/response_body.h"
#include "foundation/utils/decoder_registry.h"
#include "features/product/data/product_data.h"
#include "features/product/data/product_dtos.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace {
// The value at the end of a path of object keys; null when a step is missing or not an object.
const json::value* find(const json::value& root, std::initializer_list<const char*> path) {
    // Walks one key per step. For {"data":{"PremiumSum":"1200"}}, the path {"data","PremiumSum"}
    // yields the "1200" value. If "data" is an array, or a key is one presentValue does not yield,
    // the walk returns null.
    const json::value* at = &root;
    for (const char* key : path) {
        if (!at->is_object()) return nullptr;
        at = presentValue(at->get_object(), key);
        if (!at) return nullptr;
    }
    return at;
}

// A text the answer must hold.
QString requiredText(const json::value& root, std::initializer_list<const char*> path, const char* name) {
    // An absent value throws InvalidResponseException with no detail. A present value that is not
    // text throws the decode error, prefixed with the given name.
    const json::value* v = find(root, path);
    if (!v) throw InvalidResponseException();
    try {
        return fromJson<QString>(*v);
    } catch (const JsonDecodeError& e) { throw e.prefixed(name); }
}

template <class Dto>
QList<Dto> readList(const json::value& list, const char* what) {
    // The prefix, such as "data", shows where in the answer the list failed.
    try {
        return fromJson<QList<Dto>>(list);
    } catch (const JsonDecodeError& e) { throw e.prefixed(what); }
}

// A product without a back-office code has no endpoint: nothing is sent for it.
QString codeOf(ProductType type) {
    // Throws invalid_argument naming the enum value, before any request is built.
    const QString code = ProductRequests::productCode(type);
    if (code.isEmpty()) throw std::invalid_argument("no back-office code for the product " + enumName(type).toStdString());
    return code;
}
} // namespace

ProductNetworkRepository::ProductNetworkRepository(DioContainer& dio, Clock& clock)
    : m_client(dio.client()), m_clock(clock) {}

QString ProductNetworkRepository::preCalcPath(const QString& productCode) {
    return QStringLiteral("/api/v1/ais/") + productCode + QStringLiteral("/%D1%81alc");
}

QString ProductNetworkRepository::agrCalcPath(const QString& productCode) {
    // Same form as preCalcPath: the product code between "/api/v1/ais/" and "/agrCalc".
    return QStringLiteral("/api/v1/ais/") + productCode + QStringLiteral("/agrCalc");
}

QList<ProductCountryEntity> ProductNetworkRepository::readCountries(const HttpResponse& response) {
    // Entries with code 643 are dropped. The rest are sorted by lower-cased name, with stable_sort
    // so equal names keep the server's order. The fixed entry is prepended only after sorting, so
    // it always stays first.
    QList<ProductCountryEntity> countries;
    for (const auto& dto : readList<ProductCountryDTO>(dataOf(response), "data")) {
        ProductCountryEntity c = dto.toEntity();
        if (c.codeOkcm != 643) countries << c;
    }
    std::stable_sort(countries.begin(), countries.end(), [](const ProductCountryEntity& a, const ProductCountryEntity& b) {
        return a.name.toLower() < b.name.toLower();
    });
    countries.prepend(ProductCountryEntity{650855857, QStringLiteral("Шенген"), 0, false});
    return countries;
}

QList<ProductSumEntity> ProductNetworkRepository::readSumsInsured(const HttpResponse& response, bool inRussia) {
    // Rows for the other region are skipped before toEntity. For example, with inRussia false, a
    // "russia" row whose amount is text is ignored, while with inRussia true it fails the call
    // with the prefix "amount".
    QList<ProductSumEntity> sums;
    for (const auto& dto : readList<ProductSumDTO>(dataOf(response), "data")) {
        if (!dto.isFor(inRussia)) continue;
        try {
            sums << dto.toEntity();
        } catch (const JsonDecodeError& e) { throw e.prefixed("amount"); }
    }
    return sums;
}

QList<ProductAddressEntity> ProductNetworkRepository::readAddresses(const HttpResponse& response) {
    // The body must be an object. A missing "suggestions" key is handed on as a null value, so the
    // list decoder decides what that means.
    const json::value& answer = bodyOf(response);
    if (!answer.is_object()) json_detail::typeError("object", answer);
    const json::value* suggestions = answer.get_object().if_contains("suggestions");
    QList<ProductAddressEntity> addresses;
    for (const auto& dto : readList<ProductAddressDTO>(suggestions ? *suggestions : json::value(), "suggestions"))
        addresses << dto.toEntity();
    return addresses;
}

ProductCalcEntity ProductNetworkRepository::readPreCalc(const HttpResponse& response) {
    ProductCalcEntity calc;
    // Only the preliminary price is set; every other field keeps its default.
    calc.preliminaryPrice = requiredText(bodyOf(response), {"data", "PremiumSum"}, "data.PremiumSum");
    return calc;
}

QString ProductNetworkRepository::readSubjectId(const HttpResponse& response) {
    // The path is looked up on response.data itself rather than through bodyOf. A missing step
    // throws a runtime_error with a fixed message, not InvalidResponseException.
    const json::value* subjectId = find(response.data, {"data", "Answer", "Subject", "SubjectId"});
    if (!subjectId) throw std::runtime_error("Invalid subjId!");
    try {
        return fromJson<QString>(*subjectId);
    } catch (const JsonDecodeError& e) { throw e.prefixed("data.Answer.Subject.SubjectId"); }
}

ProductCalcEntity ProductNetworkRepository::readCalc(const HttpResponse& response) {
    const json::value& body = bodyOf(response);
    ProductCalcEntity calc;
    // The contract id is read first, so when both values are absent the failure reports the
    // contract.
    calc.contractId = requiredText(body, {"data", "Answer", "Contract", "ContractId"}, "data.Answer.Contract.ContractId");
    calc.finalPrice = requiredText(body, {"data", "Answer", "Calc", "PremiumSum"}, "data.Answer.Calc.PremiumSum");
    return calc;
}

ProductCalcEntity ProductNetworkRepository::readConfirm(const HttpResponse& response) {
    const json::value& body = bodyOf(response);
    // Accepts the answer both wrapped in "data" and bare: the inner object is used when the body
    // has one, and otherwise the whole body.
    const json::value* data = body.is_object() ? presentValue(body.get_object(), "data") : nullptr;
    return ProductCalcDTO::fromJson(data ? *data : body).toEntity();
}

// Each reader is listed with the decoder registry under a name; the sums reader appears twice,
// once for each region.
MARLEVO_DECODER(decoder_registry::answer("ProductNetworkRepository::readCountries", &ProductNetworkRepository::readCountries,
                                         {"ProductCountryDTO"}))
MARLEVO_DECODER(decoder_registry::answer(
    "ProductNetworkRepository::readSumsInsured abroad",
    [](const HttpResponse& r) { return ProductNetworkRepository::readSumsInsured(r, false); }, {"ProductSumDTO"}))
MARLEVO_DECODER(decoder_registry::answer(
    "ProductNetworkRepository::readSumsInsured in Russia",
    [](const HttpResponse& r) { return ProductNetworkRepository::readSumsInsured(r, true); }, {"ProductSumDTO"}))
MARLEVO_DECODER(decoder_registry::answer("ProductNetworkRepository::readAddresses", &ProductNetworkRepository::readAddresses,
                                         {"ProductAddressDTO"}))
MARLEVO_DECODER(decoder_registry::answer("ProductNetworkRepository::readPreCalc", &ProductNetworkRepository::readPreCalc))
MARLEVO_DECODER(decoder_registry::answer("ProductNetworkRepository::readSubjectId", &ProductNetworkRepository::readSubjectId))
MARLEVO_DECODER(decoder_registry::answer("ProductNetworkRepository::readCalc", &ProductNetworkRepository::readCalc))
MARLEVO_DECODER(decoder_registry::answer("ProductNetworkRepository::readConfirm", &ProductNetworkRepository::readConfirm,
                                         {"ProductCalcDTO"}))

QCoro::Task<QList<ProductCountryEntity>> ProductNetworkRepository::fetchCountries() {
    auto call = m_client.get(QString::fromLatin1(countriesPath));
    const HttpResponse response = co_await call;
    co_return readCountries(response);
}

QCoro::Task<QList<ProductSumEntity>> ProductNetworkRepository::fetchSumsInsured(bool inRussia) {
    auto call = m_client.get(QString::fromLatin1(sumsInsuredPath));
    const HttpResponse response = co_await call;
    co_return readSumsInsured(response, inRussia);
}

QCoro::Task<QList<ProductProgramEntity>> ProductNetworkRepository::fetchPrograms() {
    // No request is sent: a fresh ProductData on m_clock answers, so the one-second wait follows
    // this repository's clock.
    ProductData data(m_clock);
    co_return co_await data.getProgramsData();
}

QCoro::Task<QList<ProductProgramInsuredEntity>> ProductNetworkRepository::fetchProgramsInsured(bool inRussia) {
    ProductData data(m_clock);
    co_return co_await data.getProgramsInsuredData(inRussia);
}

QCoro::Task<QList<ProductAddressEntity>> ProductNetworkRepository::fetchAddresses(QString query) {
    json::object body;
    // The query goes out as the only field of the body, "address".
    body["address"] = query.toStdString();
    auto call = m_client.post(QString::fromLatin1(hintsPath), std::move(body));
    const HttpResponse response = co_await call;
    co_return readAddresses(response);
}

QCoro::Task<ProductCalcEntity> ProductNetworkRepository::fetchPreCalc(ProductRequestPreCalcModel model) {
    // The path is computed before the post, so a product without a code throws before anything is
    // sent.
    const QString path = preCalcPath(codeOf(model.draft.productType));
    auto call = m_client.post(path, model.call());
    const HttpResponse response = co_await call;
    co_return readPreCalc(response);
}

QCoro::Task<ProductCalcEntity> ProductNetworkRepository::fetchCalc(ProductRequestCalcModel model) {
    // The path comes first, so an unknown product fails before the subject is registered. A
    // failing readSubjectId then stops the flow before the contract request.
    const QString path = agrCalcPath(codeOf(model.draft.productType));
    auto subject = m_client.post(QString::fromLatin1(subjEditPath), model.subjEdit());
    const HttpResponse subjectAnswer = co_await subject;
    const QString subjId = readSubjectId(subjectAnswer);

    auto contract = m_client.post(path, model.agrCalc(subjId));
    const HttpResponse contractAnswer = co_await contract;
    co_return readCalc(contractAnswer);
}

QCoro::Task<ProductCalcEntity> ProductNetworkRepository::fetchConfirm(ProductRequestConfirmModel model) {
    // The result is discarded. The call only refuses a product without a code before posting to
    // the fixed confirm path.
    codeOf(model.draft.productType);
    auto call = m_client.post(QString::fromLatin1(agrConfirmPath), model.call());
    const HttpResponse response = co_await call;
    co_return readConfirm(response);
}

QCoro::Task<bool> ProductNetworkRepository::applicationProcess(ProductRequestCalcModel model) {
    // agrCalc is called here without a subject id. The answer's content is not read: the task
    // yields true once the awaited post returns.
    auto call = m_client.post(QString::fromLatin1(applicationPath), model.agrCalc());
    co_await call;
    co_return true;
}
