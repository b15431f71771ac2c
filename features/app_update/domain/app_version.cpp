#include "features/app_update/domain/app_version.h"

#include <QStringList>

namespace {
std::optional<qint64> number(const QString& piece) {
    // Digits only (no sign, no blanks) and short enough never to overflow.
    if (piece.isEmpty() || piece.size() > 9) return std::nullopt;
    for (QChar c : piece)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return piece.toLongLong();
}
} // namespace

std::optional<AppVersion> AppVersion::parse(const QString& text) {
    // A piece that is not a number ("2.1.0-beta") makes the whole version unreadable: no dialog.
    const QStringList pieces = text.split(QLatin1Char('.'));
    if (pieces.size() < 3) return std::nullopt;
    AppVersion v;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const auto n = number(pieces.at(i));
        if (!n) return std::nullopt;
        if (i == 0) v.major = *n;
        else if (i == 1) v.minor = *n;
        else if (i == 2) v.patch = *n;
    }
    return v;
}
