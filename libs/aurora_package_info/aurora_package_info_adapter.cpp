/*
 * Finds the app's package name and display name. It asks the channel for the organisation and then
 * the application name, joins them as "<org>.<name>", reads that file with ".desktop" appended
 * from the applications directory and takes Name= from its [Desktop Entry] group. Any failure is
 * logged at debug level and yields an empty PackageInfo instead of an error, so callers cannot
 * tell a failure from missing data.
 */
#include "libs/aurora_package_info/aurora_package_info_adapter.h"

#include "libs/aurora_package_info/package_info_channel.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <stdexcept>

AuroraPackageInfoAdapter::AuroraPackageInfoAdapter(std::shared_ptr<PackageInfoChannel> channel,
                                                   QString applicationsDir)
    : m_channel(std::move(channel)), m_applicationsDir(std::move(applicationsDir)) {}

bool AuroraPackageInfoAdapter::isSafeName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."));
}

// Returns the first plain "Name=" line of the [Desktop Entry] group. Any other group header ends
// that group, and localised keys such as "Name[de]=" do not match. "[Desktop
// Entry]\nName[de]=X\nName=Shop" gives "Shop"; a file without one gives an empty string.
QString AuroraPackageInfoAdapter::desktopEntryName(const QString& text) {
    bool inEntry = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Strips the carriage return of CRLF files so header comparisons and values are not
        // spoiled by it.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line.trimmed() == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inEntry && line.startsWith(QLatin1String("Name="))) return line.mid(5);
    }
    return QString();
}

QCoro::Task<PackageInfo> AuroraPackageInfoAdapter::getAll() {
    // The coroutine keeps its own shared pointer and directory, so nothing read across the awaits
    // depends on the adapter object.
    auto channel = m_channel;
    const QString applicationsDir = m_applicationsDir;
    PackageInfo info;
    QString failure;
    try {
        if (!channel) throw std::runtime_error("no package-information channel");
        auto orgTask = channel->getApplicationOrg();
        const QString org = co_await orgTask;
        auto nameTask = channel->getApplicationName();
        const QString name = co_await nameTask;
        // The names end up in a file path: refuse anything that could leave the folder.
        if (!isSafeName(org) || !isSafeName(name)) throw std::runtime_error("unsafe organisation or application name");
        const QString packageName = org + QLatin1Char('.') + name;

        QFile file(QDir(applicationsDir).filePath(packageName + QStringLiteral(".desktop")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error(("cannot read " + file.fileName() + ": " + file.errorString()).toStdString());
        // A file without a Name entry still succeeds, with an empty appName beside the package
        // name.
        info.appName = desktopEntryName(QString::fromUtf8(file.readAll()));
        info.packageName = packageName;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // Fields already filled are dropped: a failure always returns a fully empty record.
    if (!failure.isEmpty()) {
        qDebug().noquote() << "AuroraPackageInfoAdapter:" << failure;
        co_return PackageInfo{};
    }
    co_return info;
}
