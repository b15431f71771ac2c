#pragma once
// Chooses the push platform of the build. This build has none, so the provider gives the silent one.

#include "libs/messaging_service_interface/messaging_service_interface.h"

#include <memory>

class MessagingServiceProvider {
public:
    static std::shared_ptr<MessagingServiceInterface> getMessagingService();
};

class MessagingService {
public:
    // Made on first use by the provider, then shared.
    static std::shared_ptr<MessagingServiceInterface> instance();
};
