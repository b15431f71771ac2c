#include "features/app_update/domain/app_version.h"

#include <QRegularExpression>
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
    // A pre-release or build suffix ("-beta", "+42") does not count: "1.9.9-beta" is 1.9.9, so a
    // test build below a compulsory version is still told to update. Any other piece that is
    // not a number makes the whole version unreadable: no dialog.
    QString core = text;
    const qsizetype suffix = text.indexOf(QRegularExpression(QStringLiteral("[-+]")));
    if (suffix >= 0) {
        if (suffix == text.size() - 1) return std::nullopt; // a sign with nothing after it
        core = text.left(suffix);
    }
    const QStringList pieces = core.split(QLatin1Char('.'));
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
