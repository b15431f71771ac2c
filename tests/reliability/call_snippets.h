#pragma once
// Sources for the test of the reader of calls (endpoints_in_code.h).

#include <QList>
#include <QString>
#include <QStringList>

struct CallSnippet {
    const char* name;
    QString source;
    QStringList calls; // "Repository.operation pattern"
};
QList<CallSnippet> callSnippets();
// Two operations on one path and a document check at an address given at run time; the second
// operation's definition starts on line 5.
QString callsOnASharedPath();
