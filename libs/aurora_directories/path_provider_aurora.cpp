/*
 * Supplies the app's directories on Aurora OS from the native bindings. The documents location is
 * returned as the library gives it. Support and cache locations are extended with the package
 * name's organisation and name folders, which joinLocation builds after splitPackageName has
 * checked the name. The check runs on every call, so a bad package name fails only those two
 * paths.
 */
#include "libs/aurora_directories/path_provider_aurora.h"

#include "libs/aurora_directories/xdga_directories_bindings.h"

PathProviderAurora::PathProviderAurora(std::shared_ptr<XdgaDirectoriesBindings> bindings, QString packageName)
    : m_bindings(std::move(bindings)), m_packageName(std::move(packageName)) {}

PathProviderAurora::PackageParts PathProviderAurora::splitPackageName(const QString& packageName) {
    // The parts become folder names: nothing may climb out of the location.
    if (packageName.contains(QLatin1Char('/')) || packageName.contains(QLatin1String("..")))
        throw DirectoriesError("unsafe package name");
    const qsizetype dot = packageName.lastIndexOf(QLatin1Char('.'));
    // Refuses a name with no dot, a leading dot (".app") or a trailing dot ("ru."), since each
    // would leave one part empty.
    if (dot <= 0 || dot == packageName.size() - 1) throw DirectoriesError("package name without organisation and name");
    // Only the trailing ".<name>" goes: "ru.app.app" keeps the organisation "ru.app".
    return PackageParts{packageName.left(dot), packageName.mid(dot + 1)};
}

QString PathProviderAurora::joinLocation(const QString& location, const QString& packageName) {
    const PackageParts parts = splitPackageName(packageName);
    QString base = location;
    // Every "/qsource" is removed before joining: "/data/qsource" with "ru.example.app" gives
    // "/data/ru.example/app".
    base.remove(QStringLiteral("/qsource"));
    return base + QLatin1Char('/') + parts.organisation + QLatin1Char('/') + parts.name;
}

// The package name is not used here, so this path works even with an invalid package name.
QString PathProviderAurora::getApplicationDocumentsPath() { return m_bindings->getDocumentsLocation(); }

QString PathProviderAurora::getApplicationSupportPath() {
    return joinLocation(m_bindings->getAppDataLocation(), m_packageName);
}

QString PathProviderAurora::getTemporaryPath() { return joinLocation(m_bindings->getCacheLocation(), m_packageName); }
