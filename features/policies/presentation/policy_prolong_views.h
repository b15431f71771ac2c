#pragma once
// The three views of a prolongation answer as rows: headings (`ProlongTitle`, large for sections,
// small for the insurance periods) and titled rows (`ProlongInfoItem`). Each view takes its own
// variant; any other (or none) shows empty values. Empty rows and empty headings are left out.

#include "features/policies/domain/policies_prolong_entity.h"
#include "foundation/domain/product_type.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

struct ProlongRow {
    Q_GADGET
    QML_VALUE_TYPE(prolongRow)
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString value MEMBER value)
public:
    enum Kind { title = 0, smallTitle = 1, infoItem = 2 };
    int kind = infoItem;
    QString caption; // the heading's text, or the row's caption
    QString value;   // rows only
    bool operator==(const ProlongRow&) const = default;
};

struct OSAGOProlongView {
    static QList<ProlongRow> rows(const std::optional<PoliciesProlongEntity>& data);
};
struct CASCOProlongView {
    static QList<ProlongRow> rows(const std::optional<PoliciesProlongEntity>& data);
};
struct StandardProlongView {
    static QList<ProlongRow> rows(const std::optional<PoliciesProlongEntity>& data);
};

namespace PolicyProlongViews {
// The view of the policy's product: OSAGO, CASCO, or the standard one for every other product.
QList<ProlongRow> rows(ProductType productType, const std::optional<PoliciesProlongEntity>& data);
} // namespace PolicyProlongViews
