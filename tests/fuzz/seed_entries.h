#pragma once
// The seeds of a target that picks registry entries by name ("<entry name>\n..."). The app's tests
// hold that every entry the app registers has a seed; a fuzz build that left a registration out
// finds a seed naming no entry of its own here, and the run stops before it starts.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace seed_entries {

// "file: name" of each seed in `folder` whose entry `known` does not hold.
inline QStringList unknown(const QString& folder, const std::function<bool(const QString&)>& known) {
    QStringList out;
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            out << file + QStringLiteral(": unreadable");
            continue;
        }
        const QByteArray text = f.readAll();
        const qsizetype newline = text.indexOf('\n');
        const QString name = QString::fromUtf8(newline < 0 ? text : text.left(newline));
        if (newline < 0 || !known(name)) out << file + QStringLiteral(": ") + name;
    }
    return out;
}

// Exits (status 1) unless `folder` holds seeds and each names an entry `known` holds.
inline void require(const char* folder, const std::function<bool(const QString&)>& known) {
    const QString path = QString::fromUtf8(folder);
    if (QDir(path).entryList(QDir::Files).isEmpty()) {
        std::fprintf(stderr, "no seeds in %s\n", folder);
        std::exit(1);
    }
    const QStringList missing = unknown(path, known);
    if (missing.isEmpty()) return;
    std::fprintf(stderr, "seeds naming entries this fuzz build does not hold (a registration of the app was left out "
                         "of tests/fuzz/CMakeLists.txt's sources):\n");
    for (const QString& m : missing) std::fprintf(stderr, "  %s\n", qPrintable(m));
    std::exit(1);
}

} // namespace seed_entries
