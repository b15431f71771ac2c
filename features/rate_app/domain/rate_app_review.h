#pragma once
// The app-wide rating checks (counted on the home screen, uncounted after a payment), fire and
// forget, over the services' storage and the system clock. What a check shows when it asks is
// handed in by the presentation (the rating sheet).

#include <functional>
#include <memory>

class AnalyticsService;
class IAppSecureStorage;
class RateAppChecks;
class SupportRepository;

namespace RateApp {
// Where the checks and the sheet find their services, asked at each use: the app's services are
// made anew when start-up is retried. Each may answer null (then that part does nothing).
struct Services {
    std::function<std::shared_ptr<IAppSecureStorage>()> storage;
    std::function<std::shared_ptr<AnalyticsService>()> analytics;
    std::function<std::shared_ptr<SupportRepository>()> support;
};
void setServices(Services services);
const Services& services();
// What a check shows when it asks for a rating; empty: nothing.
void setPrompt(std::function<void()> prompt);
void reviewPositiveAction();
void reviewPositiveActionWithoutCounter();
// The checks the two calls above use (tests put their own storage, clock and sheet in).
void setChecks(std::shared_ptr<RateAppChecks> checks);
} // namespace RateApp
