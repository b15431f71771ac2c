#pragma once
// The Huawei Mobile Services availability plug-in (Android only). 0 and 2 mean the services are there.

#include <qcoro/qcorotask.h>

class HmsAvailabilityChecker {
public:
    virtual ~HmsAvailabilityChecker() = default;
    // Starts the plug-in's event streams; not waited for.
    virtual void initStreams() = 0;
    virtual QCoro::Task<int> isHmsAvailable() = 0;
};
