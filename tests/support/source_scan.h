#pragma once
// Reading the repository's own sources in tests that check rules of the code (no capturing
// coroutine lambda, every decoder in the registry, one URL rule).

#include <QList>
#include <QString>
#include <QStringList>

namespace source_scan {

struct Source {
    QString path; // relative to the repository root
    QString text;
};

// The repository's root folder.
QString root();
// The folders that hold the app's own code, as the app's build takes them (cmake/source_roots.cmake):
// every test that reads the sources walks these.
QStringList appFolders();

// The files matching `patterns` under the given folders of the repository, in path order.
QList<Source> sources(const QString& root, const QStringList& folders, const QStringList& patterns);
// The C++ sources (*.cpp, *.h).
QList<Source> cppSources(const QString& root, const QStringList& folders);

bool isIdentifierChar(QChar c);

// Comments, string and character literals blanked out (newlines kept), so that brackets and words
// inside them are not read as code. Offsets and line numbers stay those of the source.
QString codeOnly(const QString& s);

// The position of the bracket that closes the one at `at`, or -1.
qsizetype matching(const QString& s, qsizetype at, QChar open, QChar close);

// The 1-based line of an offset.
int lineOf(const QString& s, qsizetype at);

} // namespace source_scan
