#pragma once
// Field types of route arguments: required fields, weak references to state holders, and the names
// of the types they carry (forward-declared with MARLEVO_ROUTE_ARG_TYPE, defined by their owner).

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
struct RouteArgTypeName; // value: the type's name, for the text form and for checks of QML objects

#define MARLEVO_ROUTE_ARG_TYPE(kind, Name)                                   \
    kind Name;                                                               \
    template <>                                                              \
    struct RouteArgTypeName<Name> {                                          \
        static constexpr const char* value = #Name;                          \
    };

// A type of the foundation that routes hand on; features declare their own types next to their
// routes with the same macro.
MARLEVO_ROUTE_ARG_TYPE(struct, UserEntity)

template <class T>
struct RouteArgTypeName<std::vector<T>> {
    static constexpr const char* value = "List";
};

struct RouteArgsAccess;

// A field the route constructor demands. Leaving it out of a designated initializer does not
// compile; only the generic builder (QML and by-name pushes) may start with an unset one.
template <class T>
class Required {
public:
    template <class U>
        requires(std::is_convertible_v<U, T> && !std::is_same_v<std::remove_cvref_t<U>, Required>)
    Required(U&& value) : m_value(std::forward<U>(value)), m_set(true) {}

    const T& get() const { return m_value; }
    const T& operator*() const { return m_value; }
    const T* operator->() const { return &m_value; }
    operator const T&() const { return m_value; }
    bool isSet() const { return m_set; }

private:
    friend struct RouteArgsAccess;
    Required() = default;
    T m_value{};
    bool m_set = false;
};

template <class T>
struct IsRequired : std::false_type {};
template <class T>
struct IsRequired<Required<T>> : std::true_type {
    using type = T;
};

// A state holder owned by another page. Held weakly: if the owner is gone the screen sees null
// instead of a dangling pointer, and handed() still tells that one was handed over.
template <class T>
class HolderRef {
public:
    HolderRef() = default;
    HolderRef(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    HolderRef(U* holder) : m_object(holder), m_handed(holder != nullptr) {}

    // Accepts any QObject whose class is, or derives from, T (checked by class name, so the
    // holder's header is not needed here).
    static HolderRef fromObject(QObject* object) {
        HolderRef r;
        if (object && object->inherits(RouteArgTypeName<T>::value)) {
            r.m_object = object;
            r.m_handed = true;
        }
        return r;
    }

    T* get() const { return static_cast<T*>(m_object.data()); }
    T* operator->() const { return get(); }
    QObject* object() const { return m_object.data(); }
    explicit operator bool() const { return !m_object.isNull(); }
    // A holder was handed over, whether or not it is still there: a gone holder is no absent one.
    bool handed() const { return m_handed; }

private:
    QPointer<QObject> m_object;
    bool m_handed = false;
};

template <class T>
struct IsHolderRef : std::false_type {};
template <class T>
struct IsHolderRef<HolderRef<T>> : std::true_type {};

// The generic builder's door into Required.
struct RouteArgsAccess {
    template <class A>
    static A blank() { return A{}; }
    template <class T, class V>
    static void assign(Required<T>& field, V&& value) {
        field.m_value = std::forward<V>(value);
        field.m_set = true;
    }
};
