/*
 * Each list DTO is described with BOOST_DESCRIBE_STRUCT, and a JsonKeyOf specialization maps its
 * member names to server keys: camel case to snake case for most, capitalised names for the
 * documents. Names that match no rule are returned unchanged. The three answer DTOs nested under
 * "Answer" read themselves through their own fromJson and the osagoObjectAt and osagoTextAt
 * helpers, and each DTO's toEntity keeps only the fields its entity has.
 */
#pragma once
// Transfer objects of the OSAGO answers: server keys mapped to members, each turned into its
// entity. A value of another JSON type than stated fails the read (JsonDecodeError).

#include "libs/base/json_codec.h"
#include "features/osago/domain/osago_agr_calc_entity.h"
#include "features/osago/domain/osago_attach_document_entity.h"
#include "features/osago/domain/osago_payment_entity.h"
#include "features/osago/domain/osago_reference_entities.h"

#include <optional>
#include <string_view>

// A decimal integer in a text ("7700000000000170"); nullopt when absent or not a number.
std::optional<qint64> parseDecimalInteger(const std::optional<QString>& text);

// The address details of a hint; kladrId stays text here and becomes a number only in
// OSAGOHintsDTO::toEntity.
struct OSAGOHintDataDTO {
    std::optional<QString> country;
    std::optional<QString> kladrId;
    std::optional<QString> fiasId;
    std::optional<QString> fiasLevel;
    std::optional<QString> streetWithType;
};
BOOST_DESCRIBE_STRUCT(OSAGOHintDataDTO, (), (country, kladrId, fiasId, fiasLevel, streetWithType))
template <> struct JsonKeyOf<OSAGOHintDataDTO> {
    // An unmatched name comes back as the same pointer that was passed in.
    static const char* name(const char* member) {
        const std::string_view m(member);
        if (m == "kladrId") return "kladr_id";
        if (m == "fiasId") return "fias_id";
        if (m == "fiasLevel") return "fias_level";
        if (m == "streetWithType") return "street_with_type";
        return member;
    }
};

// One hint: its value text and an optional data object.
struct OSAGOHintsDTO {
    std::optional<QString> value;
    std::optional<OSAGOHintDataDTO> data;
    OSAGOHintsEntity toEntity() const;
};
BOOST_DESCRIBE_STRUCT(OSAGOHintsDTO, (), (value, data))

struct OSAGOCountriesDTO {
    // Both id and codeOkcm must be JSON integers; short_name must be text.
    std::optional<qint64> id;
    std::optional<QString> shortName;
    std::optional<qint64> codeOkcm;
    OSAGOCountriesEntity toEntity() const { return {id, shortName, codeOkcm}; }
};
BOOST_DESCRIBE_STRUCT(OSAGOCountriesDTO, (), (id, shortName, codeOkcm))
template <> struct JsonKeyOf<OSAGOCountriesDTO> {
    static const char* name(const char* member) {
        const std::string_view m(member);
        if (m == "shortName") return "short_name";
        if (m == "codeOkcm") return "code_okcm";
        return member;
    }
};

struct OSAGOCategoryDTO {
    std::optional<qint64> id;
    std::optional<QString> name;
    // createdAt and updatedAt are read, but toEntity carries only id and name.
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    OSAGOCategoryEntity toEntity() const { return {id, name}; }
};
BOOST_DESCRIBE_STRUCT(OSAGOCategoryDTO, (), (id, name, createdAt, updatedAt))

struct OSAGOStampsDTO {
    std::optional<qint64> id;
    std::optional<qint64> typeId;
    std::optional<QString> name;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // toEntity keeps id, typeId and name and drops the timestamps.
    OSAGOStampsEntity toEntity() const { return {id, typeId, name}; }
};
BOOST_DESCRIBE_STRUCT(OSAGOStampsDTO, (), (id, typeId, name, createdAt, updatedAt))

struct OSAGOModelDTO {
    std::optional<qint64> id;
    std::optional<qint64> typeId;
    std::optional<QString> name;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Reads like the stamps DTO, with typeId taken from "type_id", and yields OSAGOModelsEntity.
    OSAGOModelsEntity toEntity() const { return {id, typeId, name}; }
};
BOOST_DESCRIBE_STRUCT(OSAGOModelDTO, (), (id, typeId, name, createdAt, updatedAt))

namespace osago_dto_detail {
// Shared by the category, stamps and model DTOs: three renames, and everything else passes through
// unchanged, e.g. "name" stays "name" and "id" stays "id".
inline const char* snakeKey(const char* member) {
    const std::string_view m(member);
    if (m == "createdAt") return "created_at";
    if (m == "updatedAt") return "updated_at";
    if (m == "typeId") return "type_id";
    return member;
}
} // namespace osago_dto_detail
template <> struct JsonKeyOf<OSAGOCategoryDTO> {
    static const char* name(const char* member) { return osago_dto_detail::snakeKey(member); }
};
template <> struct JsonKeyOf<OSAGOStampsDTO> {
    static const char* name(const char* member) { return osago_dto_detail::snakeKey(member); }
};
template <> struct JsonKeyOf<OSAGOModelDTO> {
    static const char* name(const char* member) { return osago_dto_detail::snakeKey(member); }
};

// All four document fields are read as texts, maxSize and fileExists included, under server keys
// that begin with a capital.
struct OSAGOAttachDocumentDTO {
    std::optional<QString> docId;
    std::optional<QString> docName;
    std::optional<QString> maxSize;
    std::optional<QString> fileExists;
    OSAGOAttachDocumentEntity toEntity() const { return {docId, docName, maxSize, fileExists}; }
};
BOOST_DESCRIBE_STRUCT(OSAGOAttachDocumentDTO, (), (docId, docName, maxSize, fileExists))
template <> struct JsonKeyOf<OSAGOAttachDocumentDTO> {
    static const char* name(const char* member) {
        const std::string_view m(member);
        if (m == "docId") return "DocId";
        if (m == "docName") return "DocName";
        if (m == "maxSize") return "MaxSize";
        if (m == "fileExists") return "FileExists";
        return member;
    }
};

// "Answer"."Subject"."SubjectId" of a subjEdit answer's data; a missing "Answer" or "Subject" fails.
struct OSAGOSubjEditDTO {
    std::optional<QString> subjectId;
    // Takes the answer's data value, which must be a JSON object.
    static OSAGOSubjEditDTO fromJson(const json::value& data);
    // The text id becomes a number, e.g. "0012" gives 12; a non-integer id gives nullopt.
    OSAGOSubjEditEntity toEntity() const { return {parseDecimalInteger(subjectId)}; }
};

// "Answer"."Contract"."ContractId", "Answer"."Calc"."PremiumSum" and "OsagoPrem"; a missing level
// leaves its values absent.
struct OSAGOAgrCalcDTO {
    std::optional<QString> contractId;
    std::optional<QString> premiumSum;
    std::optional<QString> osagoPrem;
    static OSAGOAgrCalcDTO fromJson(const json::value& data);
    // The sums stay text in the entity; nothing is parsed as a number here.
    OSAGOAgrCalcEntity toEntity() const { return {contractId, premiumSum, osagoPrem}; }
};

// "Answer"."URLPayment", "Answer"."QRText" (percent-encoded) and "email_validation".
struct OSAGOPaymentDTO {
    std::optional<QString> urlPayment;
    std::optional<QString> qrText;
    std::optional<bool> emailValidation;
    // Unlike subjEdit, an absent "Answer" does not fail; a non-bool email_validation does.
    static OSAGOPaymentDTO fromJson(const json::value& answer);
    // qrText decoded like a URI component (AppParsing::paymentLinkText).
    OSAGOPaymentEntity toEntity() const;
};

// Reading helpers for nested answers: the object under a key (nullptr when absent or null; a
// value of another type fails), and an optional text under a key.
const json::object* osagoObjectAt(const json::object& parent, std::string_view key);
// A null parent yields nullopt, and so does an absent or null key.
std::optional<QString> osagoTextAt(const json::object* parent, std::string_view key);
