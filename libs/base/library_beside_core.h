#pragma once
// Parts of the app that pull in a large Qt module (the web engine, the camera) live in libraries
// of their own beside the core, opened on first use so that the start loads none of them.

#include <QFunctionPointer>
#include <QString>

// `symbol` of the library `fileName` in the core's folder; null when either cannot be found,
// with the reason in `error`. The library stays loaded.
QFunctionPointer resolveBesideCore(const QString& fileName, const char* symbol, QString* error = nullptr);
