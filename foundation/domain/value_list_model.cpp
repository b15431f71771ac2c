/*
 * Builds the role names the list models give to QML.
 */
#include "foundation/domain/value_list_model.h"

QHash<int, QByteArray> ValueListModelBase::gadgetRoles(const QMetaObject& meta) {
    QHash<int, QByteArray> roles{{modelDataRole, QByteArrayLiteral("modelData")}};
    // Properties title and id give UserRole+1 "title" and UserRole+2 "id".
    for (int p = 0; p < meta.propertyCount(); ++p) roles.insert(modelDataRole + 1 + p, meta.property(p).name());
    return roles;
}

#include "moc_value_list_model.cpp"
