/*
 * Asks the root check once and stores its answer. A thrown check, or a detector destroyed during
 * the wait, leaves the flag unset and emits nothing.
 */
#include "features/jailbreak_detector/domain/jailbreak_detector.h"

#include <QPointer>

JailbreakDetector::JailbreakDetector(std::shared_ptr<RootCheck> check, QObject* parent)
    : QObject(parent), m_check(std::move(check)) {}

QCoro::Task<> JailbreakDetector::init() {
    QPointer<JailbreakDetector> self(this);
    std::optional<bool> answer;
    bool failed = false;
    try {
        if (!m_check) throw std::runtime_error("no root check");
        // The local shared_ptr copy keeps the check alive across the suspension, even if the
        // detector goes away.
        auto check = m_check;
        auto task = check->isCompromised();
        answer = co_await task;
    } catch (...) {
        failed = true;
    }
    if (failed || !self) co_return;
    // No answer from the plug-in is treated as compromised.
    m_rooted = answer.value_or(true);
    emit rootedChanged();
}

#include "moc_jailbreak_detector.cpp"
