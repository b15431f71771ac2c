#pragma once
// Small sequence helpers used when reading answers.

#include <iterator>
#include <optional>
#include <type_traits>

namespace IterableUtils {
// The first element, or nothing for an empty sequence.
template <class Seq>
auto getFirstOrNull(const Seq& seq) -> std::optional<std::decay_t<decltype(*std::begin(seq))>> {
    if (std::begin(seq) == std::end(seq)) return std::nullopt;
    return *std::begin(seq);
}
template <class Seq>
bool isNotEmpty(const Seq& seq) { return std::begin(seq) != std::end(seq); }
} // namespace IterableUtils
