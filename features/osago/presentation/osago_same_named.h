#pragma once
// Copies every field of one described value into the field of the same name and type of another.

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstring>
#include <type_traits>

template <class To, class From>
To osagoSameNamed(const From& from) {
    using namespace boost::describe;
    To to{};
    boost::mp11::mp_for_each<describe_members<From, mod_public>>([&](auto f) {
        boost::mp11::mp_for_each<describe_members<To, mod_public>>([&](auto t) {
            using FromType = std::remove_cvref_t<decltype(from.*f.pointer)>;
            using ToType = std::remove_cvref_t<decltype(to.*t.pointer)>;
            if constexpr (std::is_same_v<FromType, ToType>) {
                if (std::strcmp(f.name, t.name) == 0) to.*t.pointer = from.*f.pointer;
            }
        });
    });
    return to;
}
