#pragma once
// Time-based UUIDs (RFC 4122 version 1): 60-bit count of 100 ns intervals since 1582-10-15,
// a clock sequence and a node id. No hardware address is used: the node is random with the
// multicast bit set, as the RFC allows. QUuid only makes random (version 4) ids.

#include <QDateTime>
#include <QMutex>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class UuidV1Generator {
public:
    // Random node and clock sequence.
    UuidV1Generator();
    // Fixed node (lower 48 bits) and clock sequence (lower 14 bits), for reproducible ids.
    UuidV1Generator(std::uint64_t node, std::uint16_t clockSequence);

    // A new id in its 36-character lower-case text form. Ids from one generator are unique and
    // ordered by time even when several are made within the same 100 ns tick.
    QString generate();
    // The same for a given moment (100 ns units since the Unix epoch).
    QString generateAt(std::int64_t unixTicks);

    // The process-wide generator.
    static UuidV1Generator& shared();

private:
    QMutex m_mutex;
    std::uint64_t m_node;
    std::uint16_t m_clockSequence;
    std::uint64_t m_lastTimestamp = 0;
};

// A new version-1 id from the shared generator.
QString generateUuidV1();

// Parts of a version-1 id read back; nullopt for a text that is not a version-1 UUID.
struct UuidV1Parts {
    QDateTime time;            // UTC, millisecond precision
    std::uint64_t timestamp;   // 100 ns units since 1582-10-15
    std::uint16_t clockSequence;
    std::uint64_t node;
};
std::optional<UuidV1Parts> parseUuidV1(const QString& text);
