#pragma once
// Package information on Aurora OS: the package name from the native side (organisation + "." +
// application), the app name from the app's desktop entry; version and build number are always
// empty there. Any failure gives a record of empty texts.

#include "libs/base/package_info.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

class PackageInfoChannel;

class AuroraPackageInfoAdapter {
public:
    explicit AuroraPackageInfoAdapter(std::shared_ptr<PackageInfoChannel> channel,
                                      QString applicationsDir = QStringLiteral("/usr/share/applications"));

    QCoro::Task<PackageInfo> getAll();

    // The value of the first line starting with "Name=" inside the "[Desktop Entry]" group;
    // empty when there is none.
    static QString desktopEntryName(const QString& text);
    // A name that may become part of a path: not empty, no "/", no "..".
    static bool isSafeName(const QString& name);

private:
    std::shared_ptr<PackageInfoChannel> m_channel;
    QString m_applicationsDir;
};
