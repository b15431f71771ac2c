#pragma once
// The back-end endpoints and calls the app's code names: every path literal ("/api/...") of the
// data layer (a data/ folder in any folder the app is built from, source_scan::appFolders()), with
// the parts a builder adds at run time (ids, product codes) as wildcards, so a new call is found
// whether it is written out or built; and which repository operation reaches each, so a call that
// shares its path with another is found too.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct CodeEndpoint {
    QString where;   // "file:line"
    QString pattern; // the path, "*" for a segment the code works out at run time
    bool operator==(const CodeEndpoint&) const = default;
};

// The endpoints of one source text (comments are no code).
QList<CodeEndpoint> endpointsIn(const QString& source, const QString& file = {});
// The endpoints of every data-layer source (a data/ folder) of the app's folders under `root`.
QList<CodeEndpoint> endpointsOfTheApp(const QString& root);
// The endpoints no path of `paths` answers to.
QList<CodeEndpoint> withoutAPath(const QList<CodeEndpoint>& endpoints, const QStringList& paths);

// The calls the data layer makes: each operation of a repository ("Interface.method", the method
// one the class overrides) or each part logged under a name of its own (logFailedCall), with every
// path it reaches through the functions of its unit (a feature, a library, the foundation) it calls
// by name: "/api" paths wherever written, other paths written where a request is made, constants
// holding a path. An operation that sends without any such path goes to an address given at run
// time (a document's).
inline const QString kAnyAddress = QStringLiteral("(an address given at run time)");
struct CodeCall {
    QString where;   // "file:line" of the operation
    QString call;    // "Repository.operation"
    QString pattern; // as CodeEndpoint's, or kAnyAddress
    bool operator==(const CodeCall&) const = default;
};
struct SourceText {
    QString file;
    QString text;
};
// The calls of one unit's data-layer sources.
QList<CodeCall> callsIn(const QList<SourceText>& sources);
// The calls of every data layer of the app's folders under `root`, unit by unit.
QList<CodeCall> callsOfTheApp(const QString& root);
// A row of the table: its call and path (empty for a local call).
struct TableCall {
    QString call;
    QString path;
};
// The calls no row answers to: none with the same call and a path the pattern matches.
QList<CodeCall> withoutARow(const QList<CodeCall>& calls, const QList<TableCall>& rows);
