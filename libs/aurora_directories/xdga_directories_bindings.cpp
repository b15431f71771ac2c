/*
 * Opens the native directories library on the first location request and caches either the
 * resolved function table or the error text. Later calls reuse the table or rethrow the same error
 * without trying again. Each getter goes through functions() and then call, which turns the
 * returned C string from UTF-8 into a QString.
 */
#include "libs/aurora_directories/xdga_directories_bindings.h"

XdgaDirectoriesBindings::XdgaDirectoriesBindings(QString library) : m_library(std::move(library)) {}

const XdgaDirectoriesBindings::Functions& XdgaDirectoriesBindings::functions() {
    if (m_functions) return *m_functions;
    // A remembered failure is rethrown as is; the library is not opened again.
    if (m_loadError) throw DirectoriesError(m_loadError->toStdString());
    if (!m_library.load()) {
        m_loadError = QStringLiteral("cannot open the directories library: ") + m_library.errorString();
        throw DirectoriesError(m_loadError->toStdString());
    }
    Functions f;
    f.documents = reinterpret_cast<LocationFn>(m_library.resolve("getDocumentsLocation"));
    f.appData = reinterpret_cast<LocationFn>(m_library.resolve("getAppDataLocation"));
    f.cache = reinterpret_cast<LocationFn>(m_library.resolve("getCacheLocation"));
    // All three functions are required: one missing symbol makes every getter fail, even those
    // whose functions resolved.
    if (!f.documents || !f.appData || !f.cache) {
        m_loadError = QStringLiteral("the directories library lacks a function: ") + m_library.errorString();
        throw DirectoriesError(m_loadError->toStdString());
    }
    // Stored only after every check passes, so a partial table is never cached.
    m_functions = f;
    return *m_functions;
}

QString XdgaDirectoriesBindings::call(LocationFn fn, const char* name) {
    const char* text = fn();
    // A null result is an error rather than an empty path.
    if (!text) throw DirectoriesError(std::string(name) + " returned nothing");
    return QString::fromUtf8(text);
}

QString XdgaDirectoriesBindings::getDocumentsLocation() { return call(functions().documents, "getDocumentsLocation"); }
QString XdgaDirectoriesBindings::getAppDataLocation() { return call(functions().appData, "getAppDataLocation"); }
QString XdgaDirectoriesBindings::getCacheLocation() { return call(functions().cache, "getCacheLocation"); }
