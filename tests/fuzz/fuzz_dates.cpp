// Date parsing: the strict and lenient parsers, the localized formatter, the codec's ISO dates
// and the progress between two dates. The input is "first \0 second" in UTF-8.

#include "foundation/localization/date_locale.h"
#include "libs/base/json_codec.h"
#include "foundation/utils/utils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
template <class F>
void tolerant(F f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray all(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = all.indexOf('\0');
    const QString first = QString::fromUtf8(split < 0 ? all : all.left(split));
    const QString second = QString::fromUtf8(split < 0 ? QByteArray() : all.mid(split + 1));

    tolerant([&] {
        const QDate d = parseStrictDate(first);
        // A strictly parsed date is written exactly as "dd.MM.yyyy".
        if (d.isValid()) check(d.toString(QStringLiteral("dd.MM.yyyy")) == first);
    });
    tolerant([&] { (void)parseLenientDate(first); });
    tolerant([&] { (void)appFormatDate(first, getCurrentDateLocale(QStringLiteral("ru"))); });
    tolerant([&] { (void)appFormatDate(first, getCurrentDateLocale(QStringLiteral("en"))); });
    tolerant([&] { (void)mortgageEndOfPolicyCalc(first); });
    tolerant([&] {
        const double p = convertDateToIndicatorProgress(first, second);
        check(!std::isnan(p));
    });
    tolerant([&] { (void)fromJson<QDate>(json::value(first.toStdString())); });
    tolerant([&] { (void)fromJson<QDateTime>(json::value(first.toStdString())); });
    return 0;
}
