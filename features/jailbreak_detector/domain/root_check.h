#pragma once
// The platform's root/jailbreak check: one question, a boolean answer (nothing = no answer).

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>

class RootCheck {
public:
    virtual ~RootCheck() = default;
    virtual QCoro::Task<std::optional<bool>> isCompromised() = 0;
};

// Platforms without a detection facility: the check fails, so the flag stays unknown and no
// warning is shown (answering "nothing" would count as rooted).
class UnavailableRootCheck : public RootCheck {
public:
    QCoro::Task<std::optional<bool>> isCompromised() override {
        throw std::runtime_error("root detection is not available on this platform");
        co_return std::nullopt;
    }
};
