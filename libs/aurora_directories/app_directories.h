#pragma once
// The app's own directories: documents, support data and temporary files. Aurora OS answers
// through its native library (PathProviderAurora); other desktops through Qt's standard paths.

#include <QString>

class AppDirectories {
public:
    virtual ~AppDirectories() = default;
    virtual QString getApplicationDocumentsPath() = 0;
    virtual QString getApplicationSupportPath() = 0;
    virtual QString getTemporaryPath() = 0;
};

// Qt's standard locations of this application (organisation and application names as set).
class StandardAppDirectories : public AppDirectories {
public:
    QString getApplicationDocumentsPath() override;
    QString getApplicationSupportPath() override;
    QString getTemporaryPath() override;
};
