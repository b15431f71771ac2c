/*
 * Hands out one process-wide messaging service, which the provider builds on first use.
 */
#include "libs/messaging_service/messaging_service.h"

#include "libs/messaging_service/silent_messaging_service.h"

std::shared_ptr<MessagingServiceInterface> MessagingServiceProvider::getMessagingService() {
    return std::make_shared<SilentMessagingService>();
}

std::shared_ptr<MessagingServiceInterface> MessagingService::instance() {
    // The function-local static is initialised once, on the first call; every later call returns
    // that same shared_ptr.
    static const std::shared_ptr<MessagingServiceInterface> service = MessagingServiceProvider::getMessagingService();
    return service;
}
