/*
 * Builds the starting value of a new request and turns a request into its JSON body, one key per
 * member, with absent members written as null.
 */
#include "features/kbm/domain/kbm_request_entity.h"

KBMRequestEntity KBMRequestEntity::initial() {
    // Seven fields start as present empty strings, so they go out as "" rather than null; document
    // starts as a fixed kind, and every other field starts absent.
    KBMRequestEntity e;
    e.firstname = QString();
    e.lastname = QString();
    e.patronymic = QString();
    e.email = QString();
    e.documentSeries = QString();
    e.kbmNew = QString();
    e.kbmDate = QString();
    e.document = QStringLiteral("kdDriveLicen");
    return e;
}

json::object KBMRequestEntity::toJson() const {
    // Each pair holds the body key and a pointer into this object, so the pointers stay valid only
    // for this call. The table has one entry for each of the 26 members.
    const std::pair<const char*, const std::optional<QString>*> fields[] = {
        {"firstname", &firstname},
        {"lastname", &lastname},
        {"patronymic", &patronymic},
        {"previous_firstname", &previousFirstname},
        {"previous_lastname", &previousLastname},
        {"previous_patronymic", &previousPatronymic},
        {"email", &email},
        {"birthdate", &birthdate},
        {"document", &document},
        {"document_series", &documentSeries},
        {"previous_document", &previousDocument},
        {"previous_document_series", &previousDocumentSeries},
        {"previous_document_number", &previousDocumentNumber},
        {"vin", &vin},
        {"body_number", &bodyNumber},
        {"chassis_number", &chassisNumber},
        {"registration_number", &registrationNumber},
        {"policy_series", &policySeries},
        {"policy_number", &policyNumber},
        {"kbm_old", &kbmOld},
        {"kbm_new", &kbmNew},
        {"kbm_date", &kbmDate},
        {"license_series", &licenseSeries},
        {"previous_license_series", &previousLicenseSeries},
        {"license_number", &licenseNumber},
        {"previous_license_number", &previousLicenseNumber},
    };
    json::object o;
    for (const auto& [key, value] : fields)
        o[key] = *value ? json::value((*value)->toStdString()) : json::value(nullptr);
    return o;
}
