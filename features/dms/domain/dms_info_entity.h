#pragma once
// One record of the cabinet's information sheet: a title, a paragraph, a bulleted list and a
// paragraph with a lead-in; the four parts are always there, their content may be absent.

#include "libs/base/json_codec.h"

#include <QStringList>

#include <optional>

struct DmsInfoTitleEntity {
    std::optional<QString> title;
    bool operator==(const DmsInfoTitleEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsInfoTitleEntity, (), (title))

struct DmsInfoTextEntity {
    std::optional<QString> text;
    bool operator==(const DmsInfoTextEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsInfoTextEntity, (), (text))

struct DmsInfoListEntity {
    std::optional<QList<QString>> list;
    bool operator==(const DmsInfoListEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsInfoListEntity, (), (list))

struct DmsInfoMultiTextEntity {
    std::optional<QString> span;
    std::optional<QString> text;
    bool operator==(const DmsInfoMultiTextEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsInfoMultiTextEntity, (), (span, text))

struct DmsInfoEntity {
    DmsInfoTitleEntity dmsInfoTitle;
    DmsInfoTextEntity dmsInfoText;
    DmsInfoListEntity dmsInfoList;
    DmsInfoMultiTextEntity dmsInfoMultiText;
    bool operator==(const DmsInfoEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsInfoEntity, (), (dmsInfoTitle, dmsInfoText, dmsInfoList, dmsInfoMultiText))
