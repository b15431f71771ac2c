/*
 * Lists every OSAGO text style once in the MARLEVO_OSAGO_TEXT_STYLES X-macro, with its size,
 * weight, line height and colour. This header expands the list into one CONSTANT Q_PROPERTY and
 * one static getter per style. The source file expands the same list into the getter definitions.
 * Adding a style takes one line in the list, and QML and C++ then reach it by the same name. QML
 * reads styles as properties of the singleton, while C++ calls the static getters with no
 * instance.
 */
#pragma once
// The text styles of the OSAGO screens. Each is made once, on first use, with the text factor in
// force then, and kept for the run. Styles marked "SFPro" in the design use the app's bundled
// family: the app ships no second typeface. A style without colour takes the surrounding one.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Forward declarations are enough because create only takes these as pointers.
class QQmlEngine;
class QJSEngine;

// X(name, size (sp), weight, line height (0 = the font's own), ARGB colour (0 = none))
#define MARLEVO_OSAGO_TEXT_STYLES(X)                                    \
    X(attachDocumentHeadLine, 12, 700, 0, 0xFF58595B)                   \
    X(insuredTitleTextStyle, 12, 700, 0, 0xFF58595B)                    \
    X(vehicleInformationTaglineTextStyle, 12, 700, 0, 0xFF58595B)       \
    X(timelineNameplateTitleTextStyle, 12, 700, 0, 0xFF58595B)          \
    X(screenTitleTextStyle, 12, 700, 0, 0xFF58595B)                     \
    X(insuredInvalidTaglineTextStyle, 12, 400, 0, 0xFFEF4123)           \
    X(insuredTaglineTextStyle, 12, 400, 0, 0xFF58595B)                  \
    X(bottomTextStyle, 12, 400, 0, 0xFF58595B)                          \
    X(modelNameplateTitleTextStyle, 12, 400, 0, 0xFF58595B)             \
    X(newDriverNameplateTitleTextStyle, 12, 700, 0, 0xFF000000)         \
    X(addTextStyle, 14, 700, 0, 0xFFEF4123)                             \
    X(attachDocumentAgreement, 14, 400, 0, 0xFF9E9E9F)                  \
    X(attachDocumentTitle, 14, 700, 0, 0xFF000000)                      \
    X(addDriverTitleTextStyle, 14, 700, 0, 0xFF000000)                  \
    X(vehicleInformationTitleTextStyle, 14, 700, 0, 0xFF000000)         \
    X(policyParametersTitleTextStyle, 14, 700, 0, 0xFF000000)           \
    X(methodPaymentTitleTextStyle, 14, 700, 0, 0xFF000000)              \
    X(bannerSubtitleTextStyle, 14, 400, 0, 0xFFFFFFFF)                  \
    X(chipTextStyle, 14, 400, 0, 0)                                     \
    X(modalInfoTextStyle, 14, 300, 0, 0xFF000000)                       \
    X(pickerLabelTextStyle, 14, 400, 0, 0xFF000000)                     \
    X(advantageItemTextStyle, 14, 400, 0, 0xFF000000)                   \
    X(privacyPolicyTitleTextStyle, 14, 400, 1.6, 0xFF9E9E9F)            \
    X(timelineTopButtonTextStyle, 14, 700, 1.6, 0xFF000000)             \
    X(vehicleInformationSwitchTextStyle, 14, 400, 0, 0xFF58595B)        \
    X(modalTitleTextStyle, 16, 700, 0, 0xFF000000)                      \
    X(modelNameplateTextStyle, 16, 700, 0, 0xFF000000)                  \
    X(draftDeleteTextStyle, 16, 400, 0, 0xFFFFFFFF)                     \
    X(errorScreenTextStyle, 16, 400, 1.6, 0xFF58595B)                   \
    X(methodPaymentTextStyle, 16, 400, 0, 0xFF000000)                   \
    X(pickerValueTextStyle, 16, 400, 0, 0xFF58595B)                     \
    X(newDriverNameplateTextStyle, 16, 400, 0, 0xFF58595B)              \
    X(removeDraftTextStyle, 16, 400, 0, 0xFFEF4123)                     \
    X(timelineButtonTextStyle, 16, 700, 0, 0xFFFFFFFF)                  \
    X(goToSite, 16, 700, 0, 0xFFFFFFFF)                                 \
    X(timelineNameplateTextStyle, 16, 400, 0, 0xFF9E9E9F)               \
    X(addressNotFoundTextStyle, 22, 500, 0, 0xFF000000)                 \
    X(errorScreenTitleTextStyle, 22, 500, 0, 0xFF000000)                \
    X(bannerTitleTextStyle, 28, 800, 0, 0xFFFFFFFF)                     \
    X(timelineSumButtonTextStyle, 28, 800, 0, 0xFF000000)

// The private constructor means the object can only be reached through instance() or the QML
// factory create, which both return the same object.
class OSAGOTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
#define MARLEVO_OSAGO_STYLE_PROPERTY(name, size, weight, height, argb) Q_PROPERTY(TextStyle name READ name CONSTANT)
    MARLEVO_OSAGO_TEXT_STYLES(MARLEVO_OSAGO_STYLE_PROPERTY)
#undef MARLEVO_OSAGO_STYLE_PROPERTY
public:
    // Returns the one shared object, which holds no state of its own, only the properties that
    // read the static getters.
    static OSAGOTextStyles& instance();
    // QML singleton factory: it hands QML the shared instance under C++ ownership rather than
    // building a new object.
    static OSAGOTextStyles* create(QQmlEngine*, QJSEngine*);

// Each getter is static, so C++ code can read a style without an instance. Each returns a copy of
// the cached style, whose line height of 0 keeps the font's own.
#define MARLEVO_OSAGO_STYLE_GETTER(name, size, weight, height, argb) static TextStyle name();
    MARLEVO_OSAGO_TEXT_STYLES(MARLEVO_OSAGO_STYLE_GETTER)
#undef MARLEVO_OSAGO_STYLE_GETTER

private:
    // Default parent nullptr: the object stays unparented for the whole run.
    explicit OSAGOTextStyles(QObject* parent = nullptr) : QObject(parent) {}
};
