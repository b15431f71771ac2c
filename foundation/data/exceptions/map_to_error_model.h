#pragma once
// Turns whatever a call threw into the ErrorModel shown to the user. Texts are translation keys
// looked up at the moment of mapping. Never throws.
//
// At a catch site:   catch (...) { model = mapToErrorModel(std::current_exception()); }

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/error_model.h"
#include "foundation/data/network/http_error.h"

#include <cstddef>
#include <exception>
#include <optional>

// A null exception pointer stands for "nothing was given".
ErrorModel mapToErrorModel(std::exception_ptr error, const std::optional<QString>& defaultMessage = std::nullopt);
ErrorModel mapToErrorModel(std::nullptr_t, const std::optional<QString>& defaultMessage = std::nullopt);
ErrorModel mapToErrorModel(const ErrorModel& error, const std::optional<QString>& defaultMessage = std::nullopt);
ErrorModel mapToErrorModel(const AppException& error, const std::optional<QString>& defaultMessage = std::nullopt);
ErrorModel mapToErrorModel(const HttpError& error, const std::optional<QString>& defaultMessage = std::nullopt);
ErrorModel mapToErrorModel(const std::exception& error, const std::optional<QString>& defaultMessage = std::nullopt);

// tr("code") + ": " + the code when it reads as a decimal integer, else + tr("exc_unknown_error").
QString errorCodeLine(const std::optional<QString>& code);
