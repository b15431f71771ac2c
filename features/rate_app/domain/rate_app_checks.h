#pragma once
// When the app asks for a rating: the counted check of the home screen (the 3rd, 9th, 27th ...
// counted start of the app, at most once per start) and the uncounted check after a payment.
// Neither asks again once the customer has rated. Storage failures are swallowed.

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class IAppSecureStorage;
class Clock;

class RateAppChecks {
public:
    // What one counted start does with the stored counter and border.
    struct Step {
        int nextCount = 0;                // written back as the counter
        bool show = false;                // the sheet is shown this time
        std::optional<int> nextBorder;    // written when shown
        bool operator==(const Step&) const = default;
    };
    // `count` and `border` as stored (absent: never written); texts that are no number count as
    // 1 and 0.
    static Step step(const std::optional<QString>& count, const std::optional<QString>& border);

    RateAppChecks(IAppSecureStorage& storage, Clock& clock, std::function<void()> showSheet);

    // The counted check; completes once the counter is stored (the sheet follows 200 ms later).
    QCoro::Task<> reviewPositiveAction();
    // The uncounted check: the sheet 200 ms later unless the customer has rated.
    QCoro::Task<> reviewPositiveActionWithoutCounter();

    static constexpr int delayMs = 200;

private:
    // Holds nothing of the checks: they may be gone before the delay ends.
    static QCoro::Task<> showLater(Clock& clock, std::function<void()> showSheet);

    IAppSecureStorage& m_storage;
    Clock& m_clock;
    std::function<void()> m_showSheet;
};
