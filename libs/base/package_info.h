#pragma once
// What the platform reports about the installed app; the app-info headers are taken from it.

#include <QString>

#include <boost/describe.hpp>

struct PackageInfo {
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;
    bool operator==(const PackageInfo&) const = default;
};
BOOST_DESCRIBE_STRUCT(PackageInfo, (), (appName, packageName, version, buildNumber))
