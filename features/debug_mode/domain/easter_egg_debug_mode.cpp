/*
 * Implements the gesture gate. record() appends each tap or long press while the gate is enabled;
 * when the record's tail equals sequence(), it empties the record and emits accessRequested.
 * setEnabled refuses to turn on unless the build flag (or a test's override) and the runtime
 * debug_tools flag both allow it.
 */
#include "features/debug_mode/domain/easter_egg_debug_mode.h"

#include "foundation/environment/debug_tools.h"

EasterEggDebugMode::EasterEggDebugMode(QObject* parent) : QObject(parent) {}

namespace {
#ifdef MARLEVO_DEBUG_TOOLS
constexpr bool kBuiltWithTools = true;
#else
constexpr bool kBuiltWithTools = false;
#endif
// The function-local static exists before its first use and is shared by every gate.
std::optional<bool>& builtOverride() {
    static std::optional<bool> value;
    return value;
}
} // namespace

bool EasterEggDebugMode::toolsAvailable() {
    return builtOverride().value_or(kBuiltWithTools) && debug_tools::enabled();
}

void EasterEggDebugMode::setBuiltWithTools(std::optional<bool> built) { builtOverride() = built; }

void EasterEggDebugMode::setEnabled(bool on) {
    // For example, setEnabled(true) in a build without the tools stores false, and nothing is
    // emitted if the gate was already off.
    on = on && toolsAvailable();
    if (m_enabled == on) return;
    m_enabled = on;
    emit enabledChanged();
}

void EasterEggDebugMode::record(int gesture) {
    if (!m_enabled) return;
    m_record.append(gesture);
    const bool match = endsWithSequence(m_record);
    // For example, the record [Tap, Tap, Tap, LongPress, Tap] matches and is cleared, so the next
    // opening needs a full new sequence.
    if (match) m_record.clear();
    emit recordChanged();
    if (match) emit accessRequested();
}

bool EasterEggDebugMode::checkAccessCode(const QString& entered, const QString& code) {
    // Both strings must be exactly four characters long, so an empty configured code never
    // matches.
    if (code.size() != 4 || entered.size() != 4) return false;
    for (QChar c : entered)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return entered == code;
}

bool EasterEggDebugMode::endsWithSequence(const QList<int>& record) {
    const QList<int> wanted = sequence();
    // With five recorded gestures, mid(1) yields the last four, which are compared with the wanted
    // four.
    return record.size() >= wanted.size() && record.mid(record.size() - wanted.size()) == wanted;
}

#include "moc_easter_egg_debug_mode.cpp"
