#pragma once
// One yes/no question of the health or property questionnaire as the app holds it: the back
// office's id written in decimal, the question, its explanation and the user's answer.

#include "foundation/utils/json_required.h"

#include <QList>

#include <optional>
#include <string_view>

enum class MortgageQuestionAnswer { yes, no };
BOOST_DESCRIBE_ENUM(MortgageQuestionAnswer, yes, no)

struct MortgageQuestionEntity {
    QString id;
    QString name;
    QString text;
    std::optional<MortgageQuestionAnswer> answer;
    bool operator==(const MortgageQuestionEntity&) const = default;

    // "Y" for yes; "N" for no and for no answer.
    QString answerCode() const { return answer == MortgageQuestionAnswer::yes ? QStringLiteral("Y") : QStringLiteral("N"); }
};
BOOST_DESCRIBE_STRUCT(MortgageQuestionEntity, (), (id, name, text, answer))

// An element of the back office's question list.
struct MortgageQuestionDto {
    qint64 id = 0;
    QString name;
    std::optional<QString> questionText;
    bool operator==(const MortgageQuestionDto&) const = default;

    MortgageQuestionEntity toEntity() const { return {QString::number(id), name, questionText.value_or(QString()), {}}; }
};
BOOST_DESCRIBE_STRUCT(MortgageQuestionDto, (), (id, name, questionText))
struct MortgageQuestionDtoJsonFields;
template <>
struct JsonKeyOf<MortgageQuestionDtoJsonFields> {
    static constexpr const char* name(const char* member) {
        return std::string_view(member) == "questionText" ? "question_text" : member;
    }
};
MARLEVO_JSON_REQUIRED(MortgageQuestionDto, "id", "name")
