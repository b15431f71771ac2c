#pragma once
// One argument of a merge into a record: leave the field as it is (the default), set it, or clear
// it. An absent optional cannot tell "not given" from "remove it", this can.

#include <optional>
#include <utility>

template <class T>
class FieldChange {
public:
    enum class Kind { keep, set, clear };

    FieldChange() = default;
    FieldChange(T value) : m_kind(Kind::set), m_value(std::move(value)) {} // NOLINT: set by assignment
    static FieldChange cleared() {
        FieldChange c;
        c.m_kind = Kind::clear;
        return c;
    }
    // Set when a value is given, kept otherwise.
    static FieldChange ifGiven(std::optional<T> value) { return value ? FieldChange(std::move(*value)) : FieldChange(); }

    Kind kind() const { return m_kind; }
    bool isSet() const { return m_kind == Kind::set; }
    const std::optional<T>& value() const { return m_value; }

    void applyTo(std::optional<T>& field) const {
        if (m_kind == Kind::set) field = m_value;
        else if (m_kind == Kind::clear) field.reset();
    }
    // A field that is never absent: clearing gives its empty value.
    void applyTo(T& field) const {
        if (m_kind == Kind::set) field = *m_value;
        else if (m_kind == Kind::clear) field = T{};
    }
    // The value for a new record: the given one, else `otherwise`.
    T valueOr(T otherwise) const { return m_kind == Kind::set ? *m_value : std::move(otherwise); }
    std::optional<T> valueOrNone() const { return m_kind == Kind::set ? m_value : std::nullopt; }

private:
    Kind m_kind = Kind::keep;
    std::optional<T> m_value;
};
