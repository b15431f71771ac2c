#pragma once
// A reference to a vector picture shipped with the app, e.g. "res/assets/svg/ic_active_clinic.svg".

#include "foundation/domain/data_source_type.h"
#include "libs/base/json_codec.h"

#include <QUrl>

struct ImageModel {
    QString path;
    DataSourceType dataSource = DataSourceType::asset;
    bool operator==(const ImageModel&) const = default;
};
// Written as {"dataSource": ..., "path": ...}.
BOOST_DESCRIBE_STRUCT(ImageModel, (), (dataSource, path))

// The picture's source for QML Image/Svg elements (assets are compiled in under ":/res/...").
QUrl getSvgProvider(const ImageModel& image);
