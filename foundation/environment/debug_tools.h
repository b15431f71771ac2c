#pragma once
// The debug-tools flag. Its start value comes from the build (MARLEVO_DEBUG_TOOLS, off by default);
// it is read while services are built (the HTTP logger) and may be cleared later during start-up.

namespace debug_tools {
bool enabled();
void setEnabled(bool on);
} // namespace debug_tools
