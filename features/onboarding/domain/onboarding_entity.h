#pragma once

#include "libs/base/json_codec.h"

#include <QtQml/qqmlregistration.h>

// One introduction page. Inactive pages are shown like active ones.
struct OnboardingEntity {
    Q_GADGET
    QML_VALUE_TYPE(onboardingPage)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString textButton MEMBER textButton)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
public:
    std::int64_t id = 0;
    bool isActive = false;
    QString title;
    QString text;
    QString textButton;
    QString imageUrl; // full address of the page's SVG picture
    bool operator==(const OnboardingEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OnboardingEntity, (), (id, isActive, title, text, textButton, imageUrl))
