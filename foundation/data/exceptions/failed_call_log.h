#pragma once
// One error entry in the app's log for each back-end call that failed: the call's name and the
// kind of failure ("timeout", "badResponse 500", "decode", ...). Holders and services call it
// where they catch the failure, so a failed load is never silent and never logged twice.

#include <QString>

#include <exception>

// The failure's kind as logged; never holds values from the answer.
QString failedCallKind(std::exception_ptr error);
// Writes "Ошибка вызова <call> [<kind>]" with the failure's text to the app's log, if there is one.
void logFailedCall(const QString& call, std::exception_ptr error);
