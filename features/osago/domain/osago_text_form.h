#pragma once
// Text form of the OSAGO values for logs: "TypeName(field: value, ...)" in declaration order.

#include "libs/base/json_codec.h"

template <class T>
QString osagoDescribedText(const T& v, const char* typeName) {
    using Members = boost::describe::describe_members<T, boost::describe::mod_any_access>;
    QString s;
    boost::mp11::mp_for_each<Members>([&](auto D) {
        if (!s.isEmpty()) s += QStringLiteral(", ");
        s += QString::fromLatin1(D.name) + QStringLiteral(": ")
            + TextForm<std::remove_cvref_t<decltype(v.*D.pointer)>>::text(v.*D.pointer);
    });
    return QString::fromLatin1(typeName) + QLatin1Char('(') + s + QLatin1Char(')');
}

// Gives a described type its named text form.
#define OSAGO_NAMED_TEXT_FORM(Type)                                                     \
    template <> struct TextForm<Type> {                                                 \
        static QString text(const Type& v) { return osagoDescribedText(v, #Type); }     \
    };
