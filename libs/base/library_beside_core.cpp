/*
 * Finds a symbol in a library beside the core: it asks the dynamic linker which file holds this
 * function, then opens the named file in that file's folder.
 */
#include "libs/base/library_beside_core.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

QFunctionPointer resolveBesideCore(const QString& fileName, const char* symbol, QString* error) {
    Dl_info info{};
    // The address of this function gives the core's own file, whichever executable loaded it.
    if (!dladdr(reinterpret_cast<void*>(&resolveBesideCore), &info) || !info.dli_fname) {
        if (error) *error = QStringLiteral("the core's folder is unknown");
        return nullptr;
    }
    QLibrary library(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + u'/' + fileName);
    const QFunctionPointer found = library.resolve(symbol);
    if (!found && error) *error = library.errorString();
    return found;
}
