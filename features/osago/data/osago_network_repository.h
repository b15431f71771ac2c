#pragma once
// OSAGORepository over the personal-account server: request bodies built from the draft in the
// back office's key order (Boost.JSON objects keep insertion order), answers read into entities.

#include "libs/base/clock.h"
#include "features/osago/data/osago_api.h"
#include "features/osago/domain/osago_repository.h"

#include <memory>

class OSAGONetworkRepository : public OSAGORepository {
public:
    // `clock` times the local delay of fetchPurposeUseVehicle.
    explicit OSAGONetworkRepository(std::shared_ptr<OSAGOApi> api, Clock& clock = Clock::system());

    QCoro::Task<QList<OSAGOHintsEntity>> fetchHints(QString address) override;
    QCoro::Task<QList<OSAGOCountriesEntity>> fetchCountries() override;
    QCoro::Task<QList<OSAGOCategoryEntity>> fetchCategory(QString languageCode) override;
    QCoro::Task<QList<OSAGOStampsEntity>> fetchCarModel(qint64 categoryId, QString languageCode) override;
    QCoro::Task<QList<OSAGOModelsEntity>> fetchAutomobileModel(qint64 makeId, QString languageCode) override;
    QCoro::Task<QList<OSAGOPurposeUseVehicleEntity>> fetchPurposeUseVehicle() override;
    QCoro::Task<OSAGOSubjEditEntity> fetchSubjEdit(OSAGOSubjEditArgs person) override;
    QCoro::Task<OSAGOAgrCalcEntity> fetchAgrCalc(OSAGODraftEntity draft, std::optional<QString> contractId) override;
    QCoro::Task<QList<OSAGOAttachDocumentEntity>> fetchScanList(OSAGODraftEntity draft) override;
    QCoro::Task<> sendScanList(OSAGODraftEntity draft, OSAGOInsuredDocumentEntity document) override;
    QCoro::Task<OSAGOPaymentEntity> fetchAgrConfirm(OSAGODraftEntity draft) override;

    // The readers of the answers, apart from the transport. The make, model and category lists
    // come sorted by name.
    static QList<OSAGOHintsEntity> readHints(const HttpResponse& response);
    static QList<OSAGOCountriesEntity> readCountries(const HttpResponse& response);
    static QList<OSAGOCategoryEntity> readCategories(const HttpResponse& response);
    static QList<OSAGOStampsEntity> readMakes(const HttpResponse& response);
    static QList<OSAGOModelsEntity> readModels(const HttpResponse& response);
    static OSAGOSubjEditEntity readSubjEdit(const HttpResponse& response);
    static OSAGOAgrCalcEntity readAgrCalc(const HttpResponse& response);
    static QList<OSAGOAttachDocumentEntity> readScanList(const HttpResponse& response);
    static OSAGOPaymentEntity readAgrConfirm(const HttpResponse& response);

    // Request bodies.
    static json::object _dataInsured(const OSAGOInsuredEntity& insured);
    static json::object _dataOwner(const OSAGOOwnerEntity& owner);
    static json::object _dataDriver(const OSAGODriverEntity& driver);
    static json::object _dataSubjEdit(const OSAGOSubjEditArgs& person);
    static json::object _dataAgrCalc(const OSAGODraftEntity& draft, const std::optional<QString>& contractId);
    static json::object _scanListData(const OSAGODraftEntity& draft);
    static json::object _sendScanListData(const OSAGODraftEntity& draft, const OSAGOInsuredDocumentEntity& document);
    static json::object _agrConfirmData(const OSAGODraftEntity& draft);

    // The JSON key of the vehicle identifier for a stored identifier label: "vin", "chassis_id",
    // "body_id", or nothing. Labels of every shipped language count.
    static std::optional<QString> vehicleIdentifierKey(const std::optional<QString>& label);

    static constexpr qint64 personalPurposeId = 640254020;

private:
    std::shared_ptr<OSAGOApi> m_api;
    Clock& m_clock;
};
