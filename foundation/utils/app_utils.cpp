/*
 * A QML singleton that forwards each call to the free helpers of utils.h and extensions.h, or to
 * AppString. Where a helper returns an optional or throws a date error, this layer turns that into
 * an empty string, so QML only ever sees plain strings and numbers.
 */
#include "foundation/utils/app_utils.h"

#include "foundation/localization/localization.h"
#include "foundation/utils/extensions.h"
#include "foundation/utils/utils.h"

#include <QQuickItem>

QString AppUtils::formatNumberPhone(const QString& text) const { return ::formatNumberPhone(text); }
// A missing number becomes "" through value_or.
QString AppUtils::getClearPhoneNumber(const QString& text) const { return ::getClearPhoneNumber(text).value_or(QString()); }
QString AppUtils::getAdditionalNumber(const QString& text) const { return ::getAdditionalNumber(text); }
QString AppUtils::addTextToEmptyController(const QString& text) const { return ::addTextToEmptyController(text); }
QString AppUtils::dmsMask(const QString& text) const { return ::dmsMask(text); }
QString AppUtils::separatorIntNumber(double number) const { return ::separatorIntNumber(number); }

QString AppUtils::appFormatDate(const QString& text, const QString& languageCode) const {
    // An empty code falls back to the current interface locale; a given code overrides it for this
    // call only.
    const QString code = languageCode.isEmpty() ? Localization::instance().locale() : languageCode;
    return ::appFormatDate(text, getCurrentDateLocale(code));
}

bool AppUtils::isRussianLocale() const { return ::isRussianLocale(Localization::instance().locale()); }

QString AppUtils::mortgageEndOfPolicyCalc(const QString& text) const {
    // Only DateFormatError is caught and turned into ""; any other exception passes through to the
    // caller.
    try {
        return ::mortgageEndOfPolicyCalc(text);
    } catch (const DateFormatError&) {
        return {};
    }
}

double AppUtils::convertDateToIndicatorProgress(const QString& first, const QString& second) const {
    return ::convertDateToIndicatorProgress(first, second);
}

// An absent date becomes "".
QString AppUtils::incrementDayFormatDateNow() const { return ::incrementDayFormatDateNow().value_or(QString()); }
QString AppUtils::capitalize(const QString& text) const { return AppString::capitalize(text); }
QString AppUtils::fullNameCapitalize(const QString& text) const { return AppString::fullNameCapitalize(text); }
QString AppUtils::removeWrapNewLine(const QString& text) const { return AppString::removeWrapNewLine(text); }
void AppUtils::hideKeyboard(QQuickItem* context) const { ::hideKeyboard(context); }
double AppUtils::mqHeight(QQuickItem* context) const { return ::mqHeight(context); }
double AppUtils::mqWidth(QQuickItem* context) const { return ::mqWidth(context); }

#include "moc_app_utils.cpp"
