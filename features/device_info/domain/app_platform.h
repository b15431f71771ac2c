#pragma once
// The platform kind, i.e. which store the app came from. Its store type goes to the update check
// as the header "storeType".

#include <QString>

#include <boost/describe.hpp>

enum class AppPlatform { ios, android, huawei, aurora };
BOOST_DESCRIBE_ENUM(AppPlatform, ios, android, huawei, aurora)

QString storeType(AppPlatform platform);
