#pragma once
// Whether the device is rooted (Android) or jailbroken (iOS). Asked once at start-up; the root
// screen reads the flag and warns when it is true. Unknown counts as not rooted.

#include "features/jailbreak_detector/domain/root_check.h"

#include <QObject>

#include <memory>
#include <optional>

class JailbreakDetector : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isRooted READ isRooted NOTIFY rootedChanged)
public:
    explicit JailbreakDetector(std::shared_ptr<RootCheck> check, QObject* parent = nullptr);

    // Always completes normally; a failed check leaves the flag unset.
    QCoro::Task<> init();

    std::optional<bool> rooted() const { return m_rooted; }
    bool isRooted() const { return m_rooted.value_or(false); }

signals:
    void rootedChanged();

private:
    std::shared_ptr<RootCheck> m_check;
    std::optional<bool> m_rooted;
};
