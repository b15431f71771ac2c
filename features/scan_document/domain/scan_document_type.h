#pragma once
// Kinds of identity document the recognition service reads; the names go on the wire as they are.

#include <boost/describe.hpp>

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

enum class ScanDocumentType { passp, vu };
BOOST_DESCRIBE_ENUM(ScanDocumentType, passp, vu)

QString scanDocumentTypeName(ScanDocumentType type);
std::optional<ScanDocumentType> scanDocumentTypeFromName(const QString& name);
// QML hands the kinds over as names; unknown names are dropped.
QList<ScanDocumentType> scanDocumentTypesFromVariant(const QVariantList& names);
