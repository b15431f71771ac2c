/*
 * Builders for small draft parts: an empty draft with a fixed creation stamp, a vehicle marked as
 * no longer a draft, a photo set that already counts as ready, a premium, and policy dates.
 */
#pragma once
// Drafts for the checkout-flow tests, built on the OSAGO core's samples.

#include "tests/osago/osago_samples.h"

namespace flow_samples {
using namespace osago_samples;

inline OSAGODraftEntity emptyDraft(const QString& id = QStringLiteral("d1")) {
    OSAGODraftEntity d;
    d.id = id;
    d.dateTimeCreate = QStringLiteral("2026-01-15 12:00:00.000000");
    return d;
}

inline OSAGOVehicleState vehicleState(const OSAGOVehicleEntity& v) {
    OSAGOVehicleState s;
    s.isDraft = false;
    s.osagoEntity = v;
    return s;
}

inline OSAGOAttachDocumentState readyPhotos() {
    OSAGOAttachDocumentState photos;
    // The document id "7" matches the imageType of the added photo below, so the single required
    // document is covered.
    photos.documents = {OSAGOAttachDocumentEntity{QStringLiteral("7"), QStringLiteral("Паспорт"), {}, {}}};
    photos.addedDocuments = {OSAGOInsuredDocumentEntity{QStringLiteral("7"), QStringLiteral("/p.jpg"), QStringLiteral("QQ==")}};
    photos.isDocumentsReady = true;
    return photos;
}

inline OSAGOAgrCalcEntity premium(const QString& price = QStringLiteral("7999")) {
    // The third value is the price the screens show; the second stays fixed whatever price is
    // passed.
    return OSAGOAgrCalcEntity{QStringLiteral("C-1"), QStringLiteral("8000"), price};
}

inline OSAGOPolicyParametersEntity policyStarting(const QDate& start) {
    // The policy runs one year less a day: a start on the 10th of a month ends on the 9th of that
    // month a year later.
    return {QStringLiteral("1 год"), start.toString(QStringLiteral("dd.MM.yyyy")),
            start.addYears(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy"))};
}

} // namespace flow_samples
