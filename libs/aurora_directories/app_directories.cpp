#include "libs/aurora_directories/app_directories.h"

#include <QStandardPaths>

// Documents of the app, not the user's Documents folder: push pictures and the storage file
// live here and must not mix with the user's own files.
QString StandardAppDirectories::getApplicationDocumentsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString StandardAppDirectories::getApplicationSupportPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString StandardAppDirectories::getTemporaryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}
