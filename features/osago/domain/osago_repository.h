#pragma once
// The OSAGO purchase's conversation with the back end: reference lists, registration of persons,
// premium calculation, document photos and the purchase confirmation. One request per call;
// failures are exceptions (the HTTP client's error, InvalidResponseException, JsonDecodeError).

#include "features/osago/domain/osago_draft_entity.h"
#include "features/osago/domain/osago_reference_entities.h"

#include <QList>
#include <qcoro/qcorotask.h>

#include <optional>

// The person registered by fetchSubjEdit. When several are given the driver wins over the owner,
// and the owner over the insured; none gives an empty body.
struct OSAGOSubjEditArgs {
    std::optional<OSAGODriverEntity> driver;
    std::optional<OSAGOInsuredEntity> insured;
    std::optional<OSAGOOwnerEntity> owner;
};

class OSAGORepository {
public:
    virtual ~OSAGORepository() = default;

    virtual QCoro::Task<QList<OSAGOHintsEntity>> fetchHints(QString address) = 0;
    virtual QCoro::Task<QList<OSAGOCountriesEntity>> fetchCountries() = 0;
    // Sorted by name, letter case ignored, a missing name first.
    virtual QCoro::Task<QList<OSAGOCategoryEntity>> fetchCategory(QString languageCode) = 0;
    virtual QCoro::Task<QList<OSAGOStampsEntity>> fetchCarModel(qint64 categoryId, QString languageCode) = 0;
    virtual QCoro::Task<QList<OSAGOModelsEntity>> fetchAutomobileModel(qint64 makeId, QString languageCode) = 0;
    virtual QCoro::Task<QList<OSAGOPurposeUseVehicleEntity>> fetchPurposeUseVehicle() = 0;
    virtual QCoro::Task<OSAGOSubjEditEntity> fetchSubjEdit(OSAGOSubjEditArgs person) = 0;
    virtual QCoro::Task<OSAGOAgrCalcEntity> fetchAgrCalc(OSAGODraftEntity draft, std::optional<QString> contractId) = 0;
    virtual QCoro::Task<QList<OSAGOAttachDocumentEntity>> fetchScanList(OSAGODraftEntity draft) = 0;
    virtual QCoro::Task<> sendScanList(OSAGODraftEntity draft, OSAGOInsuredDocumentEntity document) = 0;
    virtual QCoro::Task<OSAGOPaymentEntity> fetchAgrConfirm(OSAGODraftEntity draft) = 0;
};
