#pragma once
// The text styles of the kit's shared parts (form dialogs, draft cards, app bar actions, the
// purchase confirmation, the lists of picked items, the expansion tile) that every product's
// screens use. Each is made once, on first use, with the text factor in force then, and kept for
// the run.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// X(name, size (sp), weight, line height (0 = the font's own), ARGB colour (0 = none))
#define MARLEVO_KIT_TEXT_STYLES(X) \
    X(draftTaglineTextStyle, 12, 300, 0, 0xFF58595B)                 \
    X(dialogContentTextStyle, 13, 400, 0, 0xFF000000)                \
    X(draftTitleTextStyle, 14, 700, 0, 0xFF000000)                   \
    X(draftProcessedTextStyle, 14, 400, 0, 0xFFEF4123)               \
    X(draftDateTextStyle, 14, 300, 0, 0xFF000000)                    \
    X(scaffoldActionsTextStyle, 14, 400, 0, 0xFF000000)              \
    X(countTextStyle, 14, 700, 0, 0xFFFFFFFF)                        \
    X(confirmationOfPurchaseText, 16, 400, 0, 0xFF58595B)            \
    X(alphabetTitleTextStyle, 16, 700, 0, 0xFF000000)                \
    X(emptyListTextStyle, 16, 700, 0, 0xFF000000)                    \
    X(circlePreviousHistoryTextStyle, 16, 700, 0, 0xFFEF4123)        \
    X(itemListTextStyle, 16, 400, 0, 0xFF000000)                     \
    X(titlePreviousHistoryTextStyle, 16, 700, 0, 0xFF000000)         \
    X(dialogButtonCancelTextStyle, 17, 400, 0, 0xFF007AFF)           \
    X(dialogButtonOutTextStyle, 17, 400, 0, 0xFFEF4123)              \
    X(dialogTitleTextStyle, 17, 600, 0, 0xFF000000)                  \
    X(confirmationOfPurchaseTitle, 22, 400, 0, 0xFF000000)

class KitTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
#define MARLEVO_KIT_STYLE_PROPERTY(name, size, weight, height, argb) Q_PROPERTY(TextStyle name READ name CONSTANT)
    MARLEVO_KIT_TEXT_STYLES(MARLEVO_KIT_STYLE_PROPERTY)
#undef MARLEVO_KIT_STYLE_PROPERTY
public:
    static KitTextStyles& instance();
    static KitTextStyles* create(QQmlEngine*, QJSEngine*);

#define MARLEVO_KIT_STYLE_GETTER(name, size, weight, height, argb) static TextStyle name();
    MARLEVO_KIT_TEXT_STYLES(MARLEVO_KIT_STYLE_GETTER)
#undef MARLEVO_KIT_STYLE_GETTER

private:
    explicit KitTextStyles(QObject* parent = nullptr) : QObject(parent) {}
};
