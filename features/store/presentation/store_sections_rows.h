#pragma once
// Which store entries become cards, and the space after each: the list rules of the buy tab.

#include "features/store/domain/store_entity.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One entry of the store list as the screen draws it. A hidden entry still takes its gap.
struct StoreCardRow {
    Q_GADGET
    QML_VALUE_TYPE(storeCardRow)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString pathIcon MEMBER pathIcon)
    Q_PROPERTY(QString pathBanner MEMBER pathBanner)
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(bool opensMortgage MEMBER opensMortgage)
    Q_PROPERTY(int gapAfter MEMBER gapAfter)
public:
    QString name;
    QString title;
    QString text;
    QString url;
    QString pathIcon;
    QString pathBanner;
    bool shown = false;
    // The last entry opens the mortgage flow instead of its link.
    bool opensMortgage = false;
    int gapAfter = 0; // design units
    bool operator==(const StoreCardRow&) const = default;
};

namespace store_rules {
// Products that are offered on Android and iOS only.
bool mobileOnlyProduct(const QString& name);
// The rows of the entries, in the server's order.
QList<StoreCardRow> rows(const QList<StoreEntity>& entries, bool mobile);
} // namespace store_rules
