/*
 * Holds the debug-tools flag in an atomic, so any thread may read or set it without a lock.
 */
#include "foundation/environment/debug_tools.h"

#include <atomic>

namespace {
#ifdef MARLEVO_DEBUG_TOOLS
// The build switch chooses only the start value.
std::atomic<bool> g_enabled{true};
#else
std::atomic<bool> g_enabled{false};
#endif
} // namespace

namespace debug_tools {
bool enabled() { return g_enabled.load(); }
void setEnabled(bool on) { g_enabled.store(on); }
} // namespace debug_tools
