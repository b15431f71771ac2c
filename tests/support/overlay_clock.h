#pragma once
// Virtual time for the overlay's banners and closing modals, for as long as the clock lives. When
// it goes, what they still wait for runs out first, so no coroutine is left parked at exit
// (LeakSanitizer counts one as a leak).

#include "foundation/presentation/modals/overlay_service.h"
#include "tests/support/virtual_clock.h"

class OverlayClock : public VirtualClock {
public:
    OverlayClock() { OverlayService::instance().setClock(this); }
    ~OverlayClock() override {
        OverlayService::instance().dismissAll();
        advance(std::chrono::minutes(1));
        OverlayService::instance().setClock(nullptr);
    }
    OverlayClock(const OverlayClock&) = delete;
    OverlayClock& operator=(const OverlayClock&) = delete;
};
