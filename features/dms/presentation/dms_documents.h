#pragma once
// Opening the cabinet's documents (printed forms, the memo, a bill's form): only an https link is
// used; that same link is checked with a HEAD request (no token) and, when it answers, opened.
// Otherwise a warning snack bar with the caller's title says the document is not available.

#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

class DmsLkGlobalCubit;

namespace DmsDocuments {
// The link as text: an absent link reads "null".
QString linkText(const QVariant& link);
QCoro::Task<> tryOpenDocument(DmsLkGlobalCubit& cabinet, QString warningTitle, QVariant link);
} // namespace DmsDocuments
