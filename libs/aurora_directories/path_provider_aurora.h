#pragma once
// The app's directories on Aurora OS: documents as the system gives them; support and temporary
// data below "<location>/<organisation>/<application>" of the package name.

#include "libs/aurora_directories/app_directories.h"

#include <QString>

#include <memory>

class XdgaDirectoriesBindings;

class PathProviderAurora : public AppDirectories {
public:
    PathProviderAurora(std::shared_ptr<XdgaDirectoriesBindings> bindings, QString packageName);

    // Each fails with DirectoriesError when the library or a safe package name is missing.
    QString getApplicationDocumentsPath() override;
    QString getApplicationSupportPath() override;
    QString getTemporaryPath() override;

    struct PackageParts {
        QString organisation;
        QString name;
    };
    // "ru.example.app" -> {"ru.example", "app"}. Refuses (DirectoriesError) an empty name, one
    // without an organisation part, and any text holding "/" or "..".
    static PackageParts splitPackageName(const QString& packageName);
    // The location without "/qsource", joined with the package parts.
    static QString joinLocation(const QString& location, const QString& packageName);

private:
    std::shared_ptr<XdgaDirectoriesBindings> m_bindings;
    QString m_packageName;
};
