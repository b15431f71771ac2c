#pragma once
// "copyWith" of the OSAGO values whose fields are all optional: every field present in the patch
// replaces the current one, an absent field keeps it (so only an empty text clears a text).

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

template <class Entity>
Entity osagoApplyPresent(Entity current, const Entity& patch) {
    using Members = boost::describe::describe_members<Entity, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto D) {
        if (patch.*D.pointer) current.*D.pointer = patch.*D.pointer;
    });
    return current;
}
