/*
 * Makes RFC 4122 version 1 ids from the system clock and parses them back. A generator fixes its
 * node and clock sequence when it is built. generateAt turns Unix ticks into the Gregorian
 * timestamp, keeps that timestamp strictly increasing under the mutex and lays the fields out in
 * hex. parseUuidV1 reverses that layout.
 */
#include "foundation/utils/uuid_v1.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <chrono>

namespace {
// 100 ns intervals between 1582-10-15 00:00 UTC (the Gregorian reform) and 1970-01-01.
constexpr std::uint64_t kGregorianOffset = 0x01B21DD213814000ULL;
constexpr std::uint64_t kMulticastBit = 0x010000000000ULL;
constexpr std::uint64_t kNodeMask = 0xFFFFFFFFFFFFULL;

std::int64_t nowTicks() {
    using namespace std::chrono;
    return duration_cast<duration<std::int64_t, std::ratio<1, 10000000>>>(system_clock::now().time_since_epoch()).count();
}

QString hex(std::uint64_t value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}
} // namespace

UuidV1Generator::UuidV1Generator()
    : UuidV1Generator(QRandomGenerator::system()->generate64() | kMulticastBit,
                      std::uint16_t(QRandomGenerator::system()->generate())) {}

UuidV1Generator::UuidV1Generator(std::uint64_t node, std::uint16_t clockSequence)
    : m_node(node & kNodeMask), m_clockSequence(clockSequence & 0x3FFF) {}

QString UuidV1Generator::generate() { return generateAt(nowTicks()); }

QString UuidV1Generator::generateAt(std::int64_t unixTicks) {
    // Adding the offset moves the count to the 1582 epoch. The mask keeps the 60 bits that a
    // version 1 timestamp holds.
    std::uint64_t ts = (std::uint64_t(unixTicks) + kGregorianOffset) & 0x0FFFFFFFFFFFFFFFULL;
    {
        QMutexLocker lock(&m_mutex);
        // Several ids in one tick, or a clock set back: keep counting forward so ids stay unique.
        if (ts <= m_lastTimestamp) ts = m_lastTimestamp + 1;
        m_lastTimestamp = ts;
    }
    const std::uint64_t timeLow = ts & 0xFFFFFFFFULL;
    const std::uint64_t timeMid = (ts >> 32) & 0xFFFF;
    // Example: ts 0x0123456789ABCDEF gives time_low 89abcdef, time_mid 4567 and time_hi 1123,
    // where the top nibble 1 is the version.
    const std::uint64_t timeHi = ((ts >> 48) & 0x0FFF) | 0x1000;
    const std::uint64_t clockSeq = (m_clockSequence & 0x3FFF) | 0x8000; // RFC 4122 variant
    return hex(timeLow, 8) + QLatin1Char('-') + hex(timeMid, 4) + QLatin1Char('-') + hex(timeHi, 4)
        + QLatin1Char('-') + hex(clockSeq, 4) + QLatin1Char('-') + hex(m_node, 12);
}

UuidV1Generator& UuidV1Generator::shared() {
    // A function-local static is built once, on first use, even when several threads ask for it at
    // the same time.
    static UuidV1Generator generator;
    return generator;
}

QString generateUuidV1() { return UuidV1Generator::shared().generate(); }

std::optional<UuidV1Parts> parseUuidV1(const QString& text) {
    static const QRegularExpression form(QStringLiteral(
        "^([0-9a-fA-F]{8})-([0-9a-fA-F]{4})-([0-9a-fA-F]{4})-([0-9a-fA-F]{4})-([0-9a-fA-F]{12})$"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const std::uint64_t timeLow = m.captured(1).toULongLong(nullptr, 16);
    const std::uint64_t timeMid = m.captured(2).toULongLong(nullptr, 16);
    const std::uint64_t timeHi = m.captured(3).toULongLong(nullptr, 16);
    const std::uint64_t clockSeq = m.captured(4).toULongLong(nullptr, 16);
    // Only the version nibble 1 and variant bits 10 are accepted; any other UUID gives nullopt.
    if ((timeHi >> 12) != 1 || (clockSeq & 0xC000) != 0x8000) return std::nullopt;
    UuidV1Parts parts;
    parts.timestamp = ((timeHi & 0x0FFF) << 48) | (timeMid << 32) | timeLow;
    parts.clockSequence = std::uint16_t(clockSeq & 0x3FFF);
    parts.node = m.captured(5).toULongLong(nullptr, 16);
    const std::int64_t unixTicks = std::int64_t(parts.timestamp) - std::int64_t(kGregorianOffset);
    // Integer division drops the part of the tick count below a millisecond.
    parts.time = QDateTime::fromMSecsSinceEpoch(unixTicks / 10000, Qt::UTC);
    return parts;
}
