#pragma once
// The app-wide stories holder (one per build of the app's providers), for the strip and the viewer.
// The composition root names where it is read; without a source, or in a window made without the
// app's providers, there is none.

#include <functional>

class StoriesCubit;

namespace AppStories {
void setSource(std::function<StoriesCubit*()> source);
// The holder of the current build, or null.
StoriesCubit* current();
} // namespace AppStories
