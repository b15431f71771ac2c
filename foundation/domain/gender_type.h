#pragma once
// A person's sex as chosen in forms and read from documents; none = not chosen.
// The names are stored and sent as they are (lower case, so QML cannot reach the enumerators by
// name: entities shown in QML add flags for the values a screen tests).

#include <boost/describe.hpp>

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace gender {
Q_NAMESPACE
QML_NAMED_ELEMENT(Gender)
enum class GenderType { none, male, female };
Q_ENUM_NS(GenderType)
BOOST_DESCRIBE_ENUM(GenderType, none, male, female)
} // namespace gender
using gender::GenderType;
