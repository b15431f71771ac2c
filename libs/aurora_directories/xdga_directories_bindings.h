#pragma once
// Binding to the native library "libxdga_directories.so" (Aurora OS). The library is opened on
// first use, once; when it or a function is missing every call fails with DirectoriesError.

#include <QLibrary>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

class DirectoriesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XdgaDirectoriesBindings {
public:
    static constexpr const char* defaultLibrary = "libxdga_directories.so";

    explicit XdgaDirectoriesBindings(QString library = QString::fromLatin1(defaultLibrary));
    XdgaDirectoriesBindings(const XdgaDirectoriesBindings&) = delete;
    XdgaDirectoriesBindings& operator=(const XdgaDirectoriesBindings&) = delete;

    QString getDocumentsLocation();
    QString getAppDataLocation();
    QString getCacheLocation();

private:
    using LocationFn = const char* (*)();
    struct Functions {
        LocationFn documents = nullptr;
        LocationFn appData = nullptr;
        LocationFn cache = nullptr;
    };
    const Functions& functions();
    static QString call(LocationFn fn, const char* name);

    QLibrary m_library;
    std::optional<Functions> m_functions;
    std::optional<QString> m_loadError;
};
