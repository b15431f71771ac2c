/*
 * Decides when the rating sheet is asked for and runs the two checks over secure storage. step()
 * is the pure rule: it turns the stored counter and border into the next counter, whether to show,
 * and the next border. reviewPositiveAction reads the start flag and the rated flag, then the
 * counter and the border, and writes them back in that order before clearing the start flag. The
 * uncounted check only reads the rated flag. Showing is deferred through showLater, which is
 * detached and keeps only the clock and a copy of the callback.
 */
#include "features/rate_app/domain/rate_app_checks.h"

#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/data/storage/storage_keys.h"
#include "libs/base/clock.h"
#include "foundation/utils/detach.h"

#include <chrono>

namespace {
QString key(const char* k) { return QString::fromLatin1(k); }

// `absent` is returned for a missing value and `bad` for text that does not parse after trimming,
// so " 7 " gives 7 but "x" gives `bad`.
int parsedOr(const std::optional<QString>& text, int absent, int bad) {
    if (!text) return absent;
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    return ok ? value : bad;
}
} // namespace

RateAppChecks::Step RateAppChecks::step(const std::optional<QString>& count, const std::optional<QString>& border) {
    Step s;
    const int n = parsedOr(count, 1, 1);
    const int b = parsedOr(border, 0, 0);
    s.nextCount = n + 1;
    s.show = n >= 3 && n >= b;
    // Traced from an empty store: the first start reads 1 and writes 2, the next reads 2 and
    // writes 3, the next reads 3, which is at least 3, so it shows and sets the border to 9. The
    // next show is at 9, with border 27.
    if (s.show) s.nextBorder = 3 * (b == 0 ? 3 : b);
    return s;
}

RateAppChecks::RateAppChecks(IAppSecureStorage& storage, Clock& clock, std::function<void()> showSheet)
    : m_storage(storage), m_clock(clock), m_showSheet(std::move(showSheet)) {}

QCoro::Task<> RateAppChecks::showLater(Clock& clock, std::function<void()> showSheet) {
    auto wait = clock.sleep(std::chrono::milliseconds(delayMs));
    co_await wait;
    if (showSheet) showSheet();
}

QCoro::Task<> RateAppChecks::reviewPositiveAction() {
    try {
        auto readStart = m_storage.read(key(StorageKeys::startApp));
        const std::optional<QString> startApp = co_await readStart;
        auto readRated = m_storage.read(key(StorageKeys::successRate));
        const std::optional<QString> rated = co_await readRated;
        // An absent flag differs from "true", so a missing start flag skips counting while a
        // missing rated flag allows it.
        if (startApp == QStringLiteral("true") && rated != QStringLiteral("true")) {
            auto readCount = m_storage.read(key(StorageKeys::positiveCount));
            const std::optional<QString> count = co_await readCount;
            auto readBorder = m_storage.read(key(StorageKeys::positiveBorder));
            const std::optional<QString> border = co_await readBorder;
            const Step s = step(count, border);
            auto writeCount = m_storage.write(key(StorageKeys::positiveCount), QString::number(s.nextCount));
            co_await writeCount;
            if (s.show) {
                detach(showLater(m_clock, m_showSheet));
                auto writeBorder = m_storage.write(key(StorageKeys::positiveBorder), QString::number(*s.nextBorder));
                co_await writeBorder;
            }
        }
        // This start is counted (or needs no counting) now.
        detach(m_storage.write(key(StorageKeys::startApp), QStringLiteral("false")));
    } catch (...) {
    }
}

QCoro::Task<> RateAppChecks::reviewPositiveActionWithoutCounter() {
    try {
        auto readRated = m_storage.read(key(StorageKeys::successRate));
        const std::optional<QString> rated = co_await readRated;
        if (rated != QStringLiteral("true")) detach(showLater(m_clock, m_showSheet));
    } catch (...) {
    }
}
