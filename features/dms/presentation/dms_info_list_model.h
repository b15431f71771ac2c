#pragma once
// The information sheet's records as it draws them: which parts of a record show, and the
// paragraph with a lead-in as rich text in the sheet's styles.

#include "features/dms/domain/dms_info_entity.h"
#include "foundation/domain/value_list_model.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

class DmsInfoCubit;

struct DmsInfoRow {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QStringList points MEMBER points)
    Q_PROPERTY(bool showTitle MEMBER showTitle)
    Q_PROPERTY(bool showText MEMBER showText)
    Q_PROPERTY(bool showList MEMBER showList)
    Q_PROPERTY(bool showMultiText MEMBER showMultiText)
    Q_PROPERTY(bool hasContent MEMBER hasContent)
    Q_PROPERTY(QString multiText MEMBER multiText)
public:
    QString title;
    QString text;
    QStringList points;
    bool showTitle = false;
    bool showText = false;
    bool showList = false;
    bool showMultiText = false;
    bool hasContent = false;
    QString multiText;
    bool operator==(const DmsInfoRow&) const = default;
};

// The records of the holder's state (DmsInfoRow roles), set again with each of its states.
class DmsInfoListModel : public VALUE_LIST_MODEL(DmsInfoRow) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the information sheet")
public:
    explicit DmsInfoListModel(DmsInfoCubit* holder, QObject* parent = nullptr);

    static DmsInfoRow rowOf(const DmsInfoEntity& record);

private:
    void refill(const QList<DmsInfoEntity>& records);
};
