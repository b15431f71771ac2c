/*
 * Builds the shared letter-or-digit expression once, on first call.
 */
#include "foundation/utils/app_constants.h"

const QRegularExpression& AppConstants::regexLettersNumbersWithoutSymbols() {
    static const QRegularExpression re(QStringLiteral("[A-Za-zА-ЯЁа-яё0-9]"));
    return re;
}
