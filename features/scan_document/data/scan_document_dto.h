#pragma once
// The recognition service's answer as it came (every value any JSON type, null when absent) and
// its conversion into the document the forms use.

#include "features/scan_document/domain/scan_document_entity.h"

#include <boost/json.hpp>

#include <optional>

struct ResultDTO {
    json::value birth, birthday, issueDate, seriesNumber, getDate, name, patronymic, serieNum, sex, surname, ufms,
        ufmsCode, issuedBy, registrationAddress, vuSeries, vuNumber, dateOfIssueOfTheFirstRights,
        dateOfIssueOfCurrentRights, id, place, city;

    // Throws JsonDecodeError when the value is not an object.
    static ResultDTO fromJson(const json::value& v);
};

struct ScanDocumentDTO {
    json::value taskId, status, id;
    std::optional<ResultDTO> result;

    // Throws JsonDecodeError when the value (or a present "result") is not an object.
    static ScanDocumentDTO fromJson(const json::value& v);
    ScanDocumentEntity toEntity() const;
};

// Text form of an answer value; null stands for absent.
std::optional<QString> scanValueText(const json::value& v);
// The document number text cut into series and number; separators are dropped first.
QString scanSeriesFromString(const QString& text);
QString scanNumberFromString(const QString& text);
