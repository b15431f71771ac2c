/*
 * MARLEVO_ROUTE_ARGS registers a struct's fields with Boost.Describe. Both routeArgsText and
 * routeArgsFromMap walk those public members in the listed order and handle each field by its type
 * through the RouteArgText and RouteArgFromVariant traits. The std::optional and Required wrappers
 * hand off to the trait of the type they hold, so each base type needs only one specialization.
 * makeRouteArgs moves a built struct into a RouteArgsOf. From then on callers reach it only as a
 * RouteArgsBox through a shared pointer to const.
 */
#pragma once
// Arguments objects of routes: held behind a shared pointer and compared by identity, with the
// text form "<Class>{field: value, ...}" and a builder from a QVariantMap (QML and by-name pushes).

#include "foundation/routing/navigation_error.h"
#include "foundation/routing/route_arg_types.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>

// Declares an arguments class: its fields for the generic code (in declaration order) and its name.
#define MARLEVO_ROUTE_ARGS(Name, Fields)                                                  \
    BOOST_DESCRIBE_STRUCT(Name, (), Fields)                                               \
    inline constexpr const char* routeArgsClassName(const Name*) { return #Name; }

// ---- text form of one field ---------------------------------------------------------------------
// State holders and values print as their type name: argument texts must not carry personal data.
template <class T, class = void>
struct RouteArgText;

template <>
struct RouteArgText<bool> {
    static QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
};
template <>
struct RouteArgText<int> {
    static QString text(int v) { return QString::number(v); }
};
template <>
struct RouteArgText<QString> {
    static QString text(const QString& v) { return v; }
};
template <>
struct RouteArgText<QVariant> {
    // An invalid or null variant prints as null. Anything else prints through QVariant::toString,
    // so a type with no string conversion prints as empty text.
    static QString text(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("null"); }
};
template <class T>
struct RouteArgText<std::optional<T>> {
    static QString text(const std::optional<T>& v) { return v ? RouteArgText<T>::text(*v) : QStringLiteral("null"); }
};
template <class T>
struct RouteArgText<Required<T>> {
    static QString text(const Required<T>& v) { return RouteArgText<T>::text(v.get()); }
};
template <class T>
struct RouteArgText<HolderRef<T>> {
    static QString text(const HolderRef<T>& v) {
        return v ? QString::fromLatin1(RouteArgTypeName<T>::value) : QStringLiteral("null");
    }
};
template <class T>
struct RouteArgText<std::shared_ptr<const T>> {
    static QString text(const std::shared_ptr<const T>& v) {
        return v ? QString::fromLatin1(RouteArgTypeName<T>::value) : QStringLiteral("null");
    }
};
template <class T>
struct RouteArgText<QPointer<T>> {
    static QString text(const QPointer<T>& v) {
        // Prints the class name from the live object's meta-object, so a derived controller shows
        // its own class. A pointer whose object is gone prints null.
        return v ? QString::fromLatin1(v->metaObject()->className()) : QStringLiteral("null");
    }
};
template <class R, class... A>
struct RouteArgText<std::function<R(A...)>> {
    static QString text(const std::function<R(A...)>& f) { return f ? QStringLiteral("Closure") : QStringLiteral("null"); }
};

template <class A>
QString routeArgsText(const A& args) {
    // Example: OSAGODriversRouteArgs with no key and isDraft true gives
    // "OSAGODriversRouteArgs{key: null, isDraft: true}".
    QString s = QString::fromLatin1(routeArgsClassName(static_cast<const A*>(nullptr))) + QLatin1Char('{');
    bool first = true;
    // Only members named in the describe list are visited, so a field left out of that list is
    // neither printed nor accepted by the map builder.
    boost::mp11::mp_for_each<boost::describe::describe_members<A, boost::describe::mod_public>>([&](auto D) {
        using M = std::remove_cvref_t<decltype(args.*D.pointer)>;
        if (!first) s += QStringLiteral(", ");
        first = false;
        s += QString::fromLatin1(D.name) + QStringLiteral(": ") + RouteArgText<M>::text(args.*D.pointer);
    });
    return s + QLatin1Char('}');
}

// ---- one field from a QML value -----------------------------------------------------------------
// supported = false: the field can only be given from C++.
template <class T, class = void>
struct RouteArgFromVariant {
    static constexpr bool supported = false;
    // The primary template rejects every value, so a shared_ptr or std::function field given in a
    // map always raises wrongArguments.
    static std::optional<T> convert(const QVariant&) { return std::nullopt; }
};
template <>
struct RouteArgFromVariant<bool> {
    static constexpr bool supported = true;
    static std::optional<bool> convert(const QVariant& v) {
        // Only a real boolean is taken: an int 1 or the string "true" is rejected, not coerced.
        if (v.typeId() == QMetaType::Bool) return v.toBool();
        return std::nullopt;
    }
};
template <>
struct RouteArgFromVariant<int> {
    static constexpr bool supported = true;
    static std::optional<int> convert(const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        // Any numeric variant is read as a double and taken only when it has no fractional part.
        // For example, 3.0 from QML gives 3 and 3.5 is rejected. Strings such as "3" are never
        // parsed.
        case QMetaType::Double: {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok && d == double(int(d))) return int(d);
            return std::nullopt;
        }
        default:
            return std::nullopt;
        }
    }
};
template <>
struct RouteArgFromVariant<QString> {
    static constexpr bool supported = true;
    static std::optional<QString> convert(const QVariant& v) {
        if (v.typeId() == QMetaType::QString) return v.toString();
        return std::nullopt;
    }
};
template <>
struct RouteArgFromVariant<QVariant> {
    static constexpr bool supported = true;
    static std::optional<QVariant> convert(const QVariant& v) { return v; }
};
template <class T>
struct RouteArgFromVariant<std::optional<T>> {
    static constexpr bool supported = RouteArgFromVariant<T>::supported;
    // Outer empty: not convertible; inner empty: null given.
    static std::optional<std::optional<T>> convert(const QVariant& v) {
        // Example: key: null leaves key empty, key: "a" sets it, and key: 5 fails because the
        // QString conversion rejects an int.
        if (!v.isValid() || v.isNull()) return std::optional<T>{};
        auto inner = RouteArgFromVariant<T>::convert(v);
        if (!inner) return std::nullopt;
        return std::optional<T>(std::move(*inner));
    }
};
template <class T>
struct RouteArgFromVariant<HolderRef<T>> {
    static constexpr bool supported = true;
    static std::optional<HolderRef<T>> convert(const QVariant& v) {
        // Null gives an empty reference whose handed() is false, and that counts as success. A
        // Required holder given null is therefore marked set while holding nothing.
        if (!v.isValid() || v.isNull()) return HolderRef<T>{};
        QObject* object = v.value<QObject*>();
        auto ref = HolderRef<T>::fromObject(object);
        // fromObject returns empty both for a null object and for one whose class does not inherit
        // the field's type name. So a non-QObject value or an unrelated class is reported as a
        // wrong type.
        if (!ref) return std::nullopt;
        return ref;
    }
};
// A QObject of another class than the field's is a wrong type, not an absent value.
template <class T>
struct RouteArgFromVariant<QPointer<T>> {
    static constexpr bool supported = true;
    static std::optional<QPointer<T>> convert(const QVariant& v) {
        if (!v.isValid() || v.isNull()) return QPointer<T>{};
        T* object = qobject_cast<T*>(v.value<QObject*>());
        if (!object) return std::nullopt;
        return QPointer<T>(object);
    }
};

// Builds arguments from named values. Missing required fields, values of the wrong type and names
// that are no field of the class raise NavigationError.
template <class A>
A routeArgsFromMap(const QVariantMap& values, const QString& routeName) {
    // Goes through RouteArgsAccess because Required's default constructor is private and that
    // struct is its friend. Required fields start marked unset.
    A args = RouteArgsAccess::blank<A>();
    // Every given name starts as unused and is struck off when a field of that name is visited.
    // The names left at the end match no field.
    QStringList unused = values.keys();
    boost::mp11::mp_for_each<boost::describe::describe_members<A, boost::describe::mod_public>>([&](auto D) {
        using M = std::remove_cvref_t<decltype(args.*D.pointer)>;
        const QString field = QString::fromLatin1(D.name);
        unused.removeAll(field);
        auto& slot = args.*D.pointer;
        if constexpr (IsRequired<M>::value) {
            using V = typename IsRequired<M>::type;
            // Checked before conversion, so a missing required field reports argumentsRequired and
            // a present but unconvertible one reports wrongArguments. Fields are checked in
            // declaration order, and the first failure throws.
            if (!values.contains(field))
                throw NavigationError(NavigationError::Kind::argumentsRequired, routeName, field);
            auto converted = RouteArgFromVariant<V>::convert(values.value(field));
            if (!converted) throw NavigationError(NavigationError::Kind::wrongArguments, routeName, field);
            RouteArgsAccess::assign(slot, std::move(*converted));
        } else {
            // An absent optional field keeps the struct's member initializer; for example,
            // showSwitch stays true.
            if (!values.contains(field)) return;
            auto converted = RouteArgFromVariant<M>::convert(values.value(field));
            if (!converted) throw NavigationError(NavigationError::Kind::wrongArguments, routeName, field);
            slot = std::move(*converted);
        }
    });
    // Unknown names are reported only after every field has converted. Example: {isDraft: true,
    // foo: 1} for OSAGODriversRouteArgs sets isDraft, then throws wrongArguments naming "foo".
    if (!unused.isEmpty())
        throw NavigationError(NavigationError::Kind::wrongArguments, routeName, unused.join(QStringLiteral(", ")));
    return args;
}

// ---- the arguments object as a route value holds it ---------------------------------------------
class RouteArgsBox {
public:
    virtual ~RouteArgsBox() = default;
    virtual QString className() const = 0;
    virtual QString text() const = 0;
    // type() names the concrete struct that data() points at, so the untyped pointer can be
    // matched with its type before it is cast back.
    virtual std::type_index type() const = 0;
    virtual const void* data() const = 0;
};

template <class A>
class RouteArgsOf final : public RouteArgsBox {
public:
    explicit RouteArgsOf(A args) : m_args(std::move(args)) {}
    QString className() const override {
        return QString::fromLatin1(routeArgsClassName(static_cast<const A*>(nullptr)));
    }
    QString text() const override { return routeArgsText(m_args); }
    std::type_index type() const override { return typeid(A); }
    const void* data() const override { return &m_args; }
    const A& args() const { return m_args; }

private:
    // Const, so the arguments never change after boxing, and every route value sharing this box
    // sees the same fields.
    const A m_args;
};

template <class A>
std::shared_ptr<const RouteArgsBox> makeRouteArgs(A args) {
    return std::make_shared<const RouteArgsOf<A>>(std::move(args));
}
