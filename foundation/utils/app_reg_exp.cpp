/*
 * Builds a fresh expression on every call, so each caller gets its own copy.
 */
#include "foundation/utils/app_reg_exp.h"

QRegularExpression AppRegExp::listNumber() {
    return QRegularExpression(QStringLiteral("[^0-9]"));
}

QRegularExpression AppRegExp::checkPhoneMask() {
    // "[1-99]" is one digit 1-9, "[\ ]" one blank.
    return QRegularExpression(QStringLiteral(R"(^(\+[1-99])[\ ](\(\d{3}\))[\d\- ]{9}$)"));
}

QRegularExpression AppRegExp::dmsMask() {
    return QRegularExpression(QStringLiteral("[^0-9xXдДмМгГdDmMyY.]"));
}

QRegularExpression AppRegExp::additionalNumber() {
    // The "$" anchors the match to the end: "123 (45)" gives group 1 "45".
    return QRegularExpression(QStringLiteral(R"(\(([0-9]+)\)$)"));
}

QRegularExpression AppRegExp::phoneNumber() {
    return QRegularExpression(QStringLiteral("[^0-9+]"));
}
