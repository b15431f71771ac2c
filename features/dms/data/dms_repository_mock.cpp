/*
 * Serves the cabinet's information sheet without a server. It builds five JSON records from
 * translation keys and decodes them through DmsInfoDto, the same reader an answer would use. Every
 * other repository operation throws std::logic_error.
 */
#include "features/dms/data/dms_repository_mock.h"

#include "foundation/localization/localization.h"
#include "features/dms/data/dms_dtos.h"

#include <stdexcept>

namespace {
// The key is passed as Latin-1 and the translated text is converted to a JSON string.
json::string tr(const char* key) { return json::string(toStd(translate(QString::fromLatin1(key)))); }

// Both ends are included, so items(1, 5) gives the five keys dms_info_item_1 to dms_info_item_5. A
// from greater than to gives an empty list.
json::array items(int from, int to) {
    json::array list;
    for (int i = from; i <= to; ++i) list.push_back(tr(QStringLiteral("dms_info_item_%1").arg(i).toLatin1().constData()));
    return list;
}

// The message names the operation, for example "DmsRepositoryMock.auth is not implemented".
[[noreturn]] void notImplemented(const char* what) {
    throw std::logic_error(std::string("DmsRepositoryMock.") + what + " is not implemented");
}
} // namespace

// The records are, in order: a title with a text, three titled lists of items 1–5, 6–13 and 14–18,
// and a closing span-and-text pair.
json::array DmsRepositoryMock::infoRecords() {
    json::array records;
    records.push_back(json::object{{"dmsInfoTitle", tr("dms_info_title_1")}, {"dmsInfoText", tr("dms_info_text_1")}});
    records.push_back(json::object{{"dmsInfoTitle", tr("dms_info_title_2")}, {"dmsInfoList", items(1, 5)}});
    records.push_back(json::object{{"dmsInfoTitle", tr("dms_info_title_3")}, {"dmsInfoList", items(6, 13)}});
    records.push_back(json::object{{"dmsInfoTitle", tr("dms_info_title_4")}, {"dmsInfoList", items(14, 18)}});
    records.push_back(json::object{
        {"dmsInfoMultiText", json::object{{"span", tr("dms_info_bottom_span")}, {"text", tr("dms_info_bottom")}}}});
    return records;
}

QCoro::Task<QList<DmsInfoEntity>> DmsRepositoryMock::fetchDmsInfo() {
    // The texts are built after the infoDelay pause, so they follow the language in force when the
    // pause ends.
    auto pause = m_clock.sleep(infoDelay);
    co_await pause;
    QList<DmsInfoEntity> out;
    for (const json::value& record : infoRecords()) out.append(DmsInfoDto::fromJson(record).toEntity());
    co_return out;
}

// notImplemented never returns. Each co_return is unreachable and only makes the function a
// coroutine.
QCoro::Task<bool> DmsRepositoryMock::isAvailable() { notImplemented("isAvailable"); co_return false; }
QCoro::Task<DmsAuthDataEntity> DmsRepositoryMock::checkAgreement(QString) { notImplemented("checkAgreement"); co_return {}; }
QCoro::Task<bool> DmsRepositoryMock::setConfirmedConsent(DmsAuthDataEntity) { notImplemented("setConfirmedConsent"); co_return false; }
QCoro::Task<QString> DmsRepositoryMock::auth(DmsAuthDataEntity) { notImplemented("auth"); co_return {}; }
QCoro::Task<PolicyDmsEntity> DmsRepositoryMock::fetchPolicy(QString) { notImplemented("fetchPolicy"); co_return {}; }
QCoro::Task<QList<DmsServiceDataEntity>> DmsRepositoryMock::fetchServiceData(QString) {
    notImplemented("fetchServiceData");
    co_return {};
}
QCoro::Task<QUrl> DmsRepositoryMock::fetchDmsLinkPayment(QString) { notImplemented("fetchDmsLinkPayment"); co_return {}; }
QCoro::Task<bool> DmsRepositoryMock::createDmsVzr(QString, QString) { notImplemented("createDmsVzr"); co_return false; }
QCoro::Task<bool> DmsRepositoryMock::checkAvailableUrl(QString) { notImplemented("checkAvailableUrl"); co_return false; }
