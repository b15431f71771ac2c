#pragma once
// One photo slot: the document it is for, the (app-private) image file and its Base64 bytes.
// An empty imageType means the slot holds no photo.

#include "libs/base/json_codec.h"

#include <QList>
#include <QStringList>

struct OSAGOInsuredDocumentEntity {
    QString imageType;
    QString imagePath;
    QString imageBase64;

    bool operator==(const OSAGOInsuredDocumentEntity&) const = default;
    // Both the bytes and the document id are known: the slot is uploaded.
    bool isComplete() const { return !imageBase64.isEmpty() && !imageType.isEmpty(); }
};
BOOST_DESCRIBE_STRUCT(OSAGOInsuredDocumentEntity, (), (imageType, imagePath, imageBase64))

template <> struct TextForm<OSAGOInsuredDocumentEntity> {
    // The Base64 text can be megabytes: logs get its length only.
    static QString text(const OSAGOInsuredDocumentEntity& v) {
        return QStringLiteral("OSAGOInsuredDocumentEntity(imageType: ") + v.imageType + QStringLiteral(", imagePath: ")
            + v.imagePath + QStringLiteral(", imageBase64: <") + QString::number(v.imageBase64.size())
            + QStringLiteral(" chars>)");
    }
};
template <> struct TextForm<QList<OSAGOInsuredDocumentEntity>> {
    static QString text(const QList<OSAGOInsuredDocumentEntity>& list) {
        QStringList items;
        for (const auto& v : list) items << TextForm<OSAGOInsuredDocumentEntity>::text(v);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
};
