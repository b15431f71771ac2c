#pragma once
// The back-end endpoints the app's code names: every path literal ("/api/...") of the data layer
// (features/<feature>/.../data), with the parts a builder adds at run time (ids, product codes)
// as wildcards, so a new call is found whether it is written out or built.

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
// The endpoints of every data-layer source under `root`/features.
QList<CodeEndpoint> endpointsOfTheApp(const QString& root);
// The endpoints no path of `paths` answers to.
QList<CodeEndpoint> withoutAPath(const QList<CodeEndpoint>& endpoints, const QStringList& paths);
