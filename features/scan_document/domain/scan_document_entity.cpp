/*
 * Gives the recognised document a readable text form and converts document kinds to and from their
 * wire names.
 */
#include "features/scan_document/domain/scan_document_entity.h"
#include "features/scan_document/domain/scan_document_type.h"

// Builds "ScanDocumentEntity(id: …, taskId: …, …)" by walking the members in their
// BOOST_DESCRIBE_STRUCT order. Each member is printed through its own TextForm, and commas are
// added only between members.
QString TextForm<ScanDocumentEntity>::text(const ScanDocumentEntity& v) {
    using Members = boost::describe::describe_members<ScanDocumentEntity, boost::describe::mod_any_access>;
    QString s = QStringLiteral("ScanDocumentEntity(");
    bool first = true;
    boost::mp11::mp_for_each<Members>([&](auto D) {
        if (!first) s += QStringLiteral(", ");
        first = false;
        s += QString::fromLatin1(D.name) + QStringLiteral(": ")
           + TextForm<std::remove_cvref_t<decltype(v.*D.pointer)>>::text(v.*D.pointer);
    });
    return s + QLatin1Char(')');
}

QString scanDocumentTypeName(ScanDocumentType type) {
    // Any value other than vu comes out as "passp".
    return type == ScanDocumentType::vu ? QStringLiteral("vu") : QStringLiteral("passp");
}

std::optional<ScanDocumentType> scanDocumentTypeFromName(const QString& name) {
    // The match is exact and case-sensitive, so "VU" gives nullopt.
    if (name == QLatin1String("passp")) return ScanDocumentType::passp;
    if (name == QLatin1String("vu")) return ScanDocumentType::vu;
    return std::nullopt;
}

// Order and duplicates are kept. Example: ["vu", "x", "passp"] gives [vu, passp].
QList<ScanDocumentType> scanDocumentTypesFromVariant(const QVariantList& names) {
    QList<ScanDocumentType> out;
    for (const QVariant& n : names)
        if (auto t = scanDocumentTypeFromName(n.toString())) out.append(*t);
    return out;
}
