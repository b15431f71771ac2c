/*
 * Formats a moment as local-time text down to milliseconds.
 */
#include "features/product/domain/product_draft_entity.h"

QString ProductDraftEntity::dateTimeText(const QDateTime& moment) {
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}
