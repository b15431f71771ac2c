#include "features/product/data/product_network_repository.h"

#include "app/data/exceptions/invalid_response_exception.h"
#include "app/data/network/dio_container.h"
#include "app/data/network/response_body.h"
#include "features/product/data/product_data.h"
#include "features/product/data/product_dtos.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace {
// The value at the end of a path of object keys; null when a step is missing or not an object.
const json::value* find(const json::value& root, std::initializer_list<const char*> path) {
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
    const json::value* v = find(root, path);
    if (!v) throw InvalidResponseException();
    try {
        return fromJson<QString>(*v);
    } catch (const JsonDecodeError& e) { throw e.prefixed(name); }
}

template <class Dto>
QList<Dto> readList(const json::value& list, const char* what) {
    try {
        return fromJson<QList<Dto>>(list);
    } catch (const JsonDecodeError& e) { throw e.prefixed(what); }
}

// A product without a back-office code has no endpoint: nothing is sent for it.
QString codeOf(ProductType type) {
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
    return QStringLiteral("/api/v1/ais/") + productCode + QStringLiteral("/agrCalc");
}

QCoro::Task<QList<ProductCountryEntity>> ProductNetworkRepository::fetchCountries() {
    auto call = m_client.get(QString::fromLatin1(countriesPath));
    const HttpResponse response = co_await call;
    QList<ProductCountryEntity> countries;
    for (const auto& dto : readList<ProductCountryDTO>(dataOf(response), "data")) {
        ProductCountryEntity c = dto.toEntity();
        if (c.codeOkcm != 643) countries << c;
    }
    std::stable_sort(countries.begin(), countries.end(), [](const ProductCountryEntity& a, const ProductCountryEntity& b) {
        return a.name.toLower() < b.name.toLower();
    });
    countries.prepend(ProductCountryEntity{650855857, QStringLiteral("Шенген"), 0, false});
    co_return countries;
}

QCoro::Task<QList<ProductSumEntity>> ProductNetworkRepository::fetchSumsInsured(bool inRussia) {
    auto call = m_client.get(QString::fromLatin1(sumsInsuredPath));
    const HttpResponse response = co_await call;
    QList<ProductSumEntity> sums;
    for (const auto& dto : readList<ProductSumDTO>(dataOf(response), "data")) {
        if (!dto.isFor(inRussia)) continue;
        try {
            sums << dto.toEntity();
        } catch (const JsonDecodeError& e) { throw e.prefixed("amount"); }
    }
    co_return sums;
}

QCoro::Task<QList<ProductProgramEntity>> ProductNetworkRepository::fetchPrograms() {
    ProductData data(m_clock);
    co_return co_await data.getProgramsData();
}

QCoro::Task<QList<ProductProgramInsuredEntity>> ProductNetworkRepository::fetchProgramsInsured(bool inRussia) {
    ProductData data(m_clock);
    co_return co_await data.getProgramsInsuredData(inRussia);
}

QCoro::Task<QList<ProductAddressEntity>> ProductNetworkRepository::fetchAddresses(QString query) {
    json::object body;
    body["address"] = query.toStdString();
    auto call = m_client.post(QString::fromLatin1(hintsPath), std::move(body));
    const HttpResponse response = co_await call;
    const json::value& answer = bodyOf(response);
    if (!answer.is_object()) json_detail::typeError("object", answer);
    const json::value* suggestions = answer.get_object().if_contains("suggestions");
    QList<ProductAddressEntity> addresses;
    for (const auto& dto : readList<ProductAddressDTO>(suggestions ? *suggestions : json::value(), "suggestions"))
        addresses << dto.toEntity();
    co_return addresses;
}

QCoro::Task<ProductCalcEntity> ProductNetworkRepository::fetchPreCalc(ProductRequestPreCalcModel model) {
    const QString path = preCalcPath(codeOf(model.draft.productType));
    auto call = m_client.post(path, model.call());
    const HttpResponse response = co_await call;
    ProductCalcEntity calc;
    calc.preliminaryPrice = requiredText(bodyOf(response), {"data", "PremiumSum"}, "data.PremiumSum");
    co_return calc;
}

QCoro::Task<ProductCalcEntity> ProductNetworkRepository::fetchCalc(ProductRequestCalcModel model) {
    const QString path = agrCalcPath(codeOf(model.draft.productType));
    auto subject = m_client.post(QString::fromLatin1(subjEditPath), model.subjEdit());
    const HttpResponse subjectAnswer = co_await subject;
    const json::value* subjectId = find(subjectAnswer.data, {"data", "Answer", "Subject", "SubjectId"});
    if (!subjectId) throw std::runtime_error("Invalid subjId!");
    QString subjId;
    try {
        subjId = fromJson<QString>(*subjectId);
    } catch (const JsonDecodeError& e) { throw e.prefixed("data.Answer.Subject.SubjectId"); }

    auto contract = m_client.post(path, model.agrCalc(subjId));
    const HttpResponse contractAnswer = co_await contract;
    const json::value& body = bodyOf(contractAnswer);
    ProductCalcEntity calc;
    calc.contractId = requiredText(body, {"data", "Answer", "Contract", "ContractId"}, "data.Answer.Contract.ContractId");
    calc.finalPrice = requiredText(body, {"data", "Answer", "Calc", "PremiumSum"}, "data.Answer.Calc.PremiumSum");
    co_return calc;
}

QCoro::Task<ProductCalcEntity> ProductNetworkRepository::fetchConfirm(ProductRequestConfirmModel model) {
    codeOf(model.draft.productType);
    auto call = m_client.post(QString::fromLatin1(agrConfirmPath), model.call());
    const HttpResponse response = co_await call;
    const json::value& body = bodyOf(response);
    const json::value* data = body.is_object() ? presentValue(body.get_object(), "data") : nullptr;
    co_return ProductCalcDTO::fromJson(data ? *data : body).toEntity();
}

QCoro::Task<bool> ProductNetworkRepository::applicationProcess(ProductRequestCalcModel model) {
    auto call = m_client.post(QString::fromLatin1(applicationPath), model.agrCalc());
    co_await call;
    co_return true;
}
