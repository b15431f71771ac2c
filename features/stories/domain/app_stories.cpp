/*
 * Keeps one process-wide function that yields the current StoriesCubit; with no function set,
 * current() returns null.
 */
#include "features/stories/domain/app_stories.h"

namespace {
std::function<StoriesCubit*()>& source() {
    static std::function<StoriesCubit*()> s;
    return s;
}
} // namespace

namespace AppStories {
void setSource(std::function<StoriesCubit*()> s) { source() = std::move(s); }

StoriesCubit* current() { return source() ? source()() : nullptr; }
} // namespace AppStories
