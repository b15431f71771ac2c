/*
 * Decodes the recognition answer into DTOs that keep every field as a raw JSON value, with missing
 * keys stored as null, and converts them into a ScanDocumentEntity. fromJson only checks that the
 * answer and a non-null result are objects. toEntity then picks each text, falling back to a
 * second field where there is one. The document number text is cleaned to letters and digits and
 * cut into a series and a number, and the sex text is mapped to a GenderType.
 */
#include "features/scan_document/data/scan_document_dto.h"

#include "foundation/utils/app_parsing.h"

namespace {
json::value take(const json::object& o, const char* key) {
    const json::value* p = o.if_contains(key);
    // A key holding JSON null and a missing key both end up as null.
    return p ? *p : json::value(nullptr);
}

const json::object& requireObject(const json::value& v, const char* what) {
    if (!v.is_object()) throw JsonDecodeError(what, "expected an object");
    return v.get_object();
}

// A, else B: A's text when A is present, even when it is empty.
QString firstPresent(const json::value& a, const json::value& b = nullptr) {
    if (auto t = scanValueText(a)) return *t;
    return scanValueText(b).value_or(QString());
}

// Spaces, dashes and "№" between series and number would shift the cut.
QString digitsAndLetters(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c.isLetterOrNumber()) out += c;
    return out;
}
} // namespace

std::optional<QString> scanValueText(const json::value& v) {
    if (v.is_null()) return std::nullopt;
    // Numbers keep their shortest form ("1.1", not "1.1000000000000001").
    return AppParsing::textForm(v);
}

QString scanSeriesFromString(const QString& text) {
    const QString s = digitsAndLetters(text);
    // Fewer than four letters and digits give no series.
    return s.size() >= 4 ? s.left(4) : QString();
}

QString scanNumberFromString(const QString& text) {
    const QString s = digitsAndLetters(text);
    // Traced: "45 07 123456" cleans to ten characters, giving number "123456" here and series
    // "4507" above. Five or six characters are taken whole as the number, and seven or eight give
    // none.
    if (s.size() == 5 || s.size() == 6) return s;
    if (s.size() >= 9) return s.mid(4);
    return {};
}

ResultDTO ResultDTO::fromJson(const json::value& v) {
    const json::object& o = requireObject(v, "result");
    ResultDTO r;
    r.birth = take(o, "birth");
    r.birthday = take(o, "birthday");
    r.issueDate = take(o, "issue_date");
    r.seriesNumber = take(o, "series_number");
    r.getDate = take(o, "get_date");
    r.name = take(o, "name");
    r.patronymic = take(o, "patronymic");
    r.serieNum = take(o, "serie_num");
    r.sex = take(o, "sex");
    r.surname = take(o, "surname");
    r.ufms = take(o, "ufms");
    r.ufmsCode = take(o, "ufms_code");
    r.issuedBy = take(o, "issued_by");
    r.registrationAddress = take(o, "registration_address");
    r.vuSeries = take(o, "vu_series");
    r.vuNumber = take(o, "vu_number");
    r.dateOfIssueOfTheFirstRights = take(o, "date_of_issue_of_the_first_rights");
    r.dateOfIssueOfCurrentRights = take(o, "date_of_issue_of_current_rights");
    r.id = take(o, "id");
    r.place = take(o, "place");
    r.city = take(o, "city");
    return r;
}

ScanDocumentDTO ScanDocumentDTO::fromJson(const json::value& v) {
    const json::object& o = requireObject(v, "");
    ScanDocumentDTO d;
    d.taskId = take(o, "task_id");
    d.status = take(o, "status");
    d.id = take(o, "id");
    const json::value result = take(o, "result");
    // A null result is left absent. toEntity then reads every result field as null, which gives
    // empty texts.
    if (!result.is_null()) d.result = ResultDTO::fromJson(result);
    return d;
}

ScanDocumentEntity ScanDocumentDTO::toEntity() const {
    ScanDocumentEntity e;
    e.id = firstPresent(id);
    e.taskId = firstPresent(taskId);
    e.status = firstPresent(status);
    const ResultDTO r = result.value_or(ResultDTO{});
    e.birthday = firstPresent(r.birth, r.birthday);
    e.getDate = firstPresent(r.getDate, r.issueDate);
    e.dateOfIssue = e.getDate;
    e.name = firstPresent(r.name);
    e.patronymic = firstPresent(r.patronymic);
    e.surname = firstPresent(r.surname);
    e.ufms = firstPresent(r.ufms);
    e.ufmsCode = firstPresent(r.ufmsCode);
    e.issuedBy = firstPresent(r.issuedBy);
    e.registrationAddress = firstPresent(r.registrationAddress);
    e.dateOfIssueOfTheFirstRights = firstPresent(r.dateOfIssueOfTheFirstRights);
    e.dateOfIssueOfCurrentRights = firstPresent(r.issueDate);
    e.place = firstPresent(r.place, r.city);
    e.snils = firstPresent(r.id);
    // serieNum wins whenever it is not null, even when it is an empty string.
    const QString numberText = r.serieNum.is_null() ? firstPresent(r.seriesNumber) : firstPresent(r.serieNum);
    e.series = scanSeriesFromString(numberText);
    e.number = scanNumberFromString(numberText);
    // Non-string values such as numbers give no text here, so sex stays as the entity's default.
    // The matching below is exact and case-sensitive.
    const QString sex = r.sex.is_string() ? firstPresent(r.sex) : QString();
    if (sex == QStringLiteral("МУЖ") || sex == QStringLiteral("Мужской")) e.sex = GenderType::male;
    else if (sex == QStringLiteral("ЖЕН") || sex == QStringLiteral("Женский")) e.sex = GenderType::female;
    return e;
}
