#include "features/rate_app/domain/rate_app_review.h"

#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/utils/detach.h"
#include "libs/base/clock.h"
#include "features/rate_app/domain/rate_app_checks.h"

#include <qcoro/qcorotask.h>

namespace {
struct ChecksSlot {
    std::weak_ptr<IAppSecureStorage> storage; // the checks hold a reference into it
    std::shared_ptr<RateAppChecks> checks;
    bool injected = false;
};

ChecksSlot& checksSlot() {
    static ChecksSlot slot;
    return slot;
}

RateApp::Services& servicesSlot() {
    static RateApp::Services s;
    return s;
}

std::function<void()>& promptSlot() {
    static std::function<void()> prompt;
    return prompt;
}

struct HeldChecks {
    std::shared_ptr<IAppSecureStorage> storage;
    std::shared_ptr<RateAppChecks> checks;
};

// The checks over the registered storage. When the app's services are made anew (a retried
// start-up) the checks follow the new storage instead of keeping the old one; the storage stays
// the registry's to end.
HeldChecks current() {
    auto& slot = checksSlot();
    if (slot.injected) return {nullptr, slot.checks};
    const auto& source = servicesSlot().storage;
    std::shared_ptr<IAppSecureStorage> storage = source ? source() : nullptr;
    if (!storage) {
        slot = {};
        return {};
    }
    if (storage != slot.storage.lock()) {
        slot.checks = std::make_shared<RateAppChecks>(*storage, Clock::system(), [] {
            if (promptSlot()) promptSlot()();
        });
        slot.storage = storage;
    }
    return {std::move(storage), slot.checks};
}

// The copy keeps the checks and their storage alive until the check has ended.
QCoro::Task<> runChecks(HeldChecks held, bool counted) {
    if (!held.checks) co_return;
    auto running = counted ? held.checks->reviewPositiveAction() : held.checks->reviewPositiveActionWithoutCounter();
    co_await std::move(running);
}
} // namespace

namespace RateApp {
void setServices(Services s) { servicesSlot() = std::move(s); }

const Services& services() { return servicesSlot(); }

void setPrompt(std::function<void()> prompt) { promptSlot() = std::move(prompt); }

void reviewPositiveAction() { detach(runChecks(current(), true)); }

void reviewPositiveActionWithoutCounter() { detach(runChecks(current(), false)); }

void setChecks(std::shared_ptr<RateAppChecks> c) {
    const bool injected = c != nullptr;
    checksSlot() = ChecksSlot{{}, std::move(c), injected};
}
} // namespace RateApp
