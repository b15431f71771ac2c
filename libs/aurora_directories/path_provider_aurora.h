#pragma once
// The app's directories on Aurora OS: documents as the system gives them; support and temporary
// data below "<location>/<organisation>/<application>" of the package name.

#include <QString>

#include <memory>

class XdgaDirectoriesBindings;

class PathProviderAurora {
public:
    PathProviderAurora(std::shared_ptr<XdgaDirectoriesBindings> bindings, QString packageName);

    QString getApplicationDocumentsPath();
    QString getApplicationSupportPath();
    QString getTemporaryPath();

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
