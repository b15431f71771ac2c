/*
 * Names the kind of a failed call's exception by rethrowing it and matching the catch clauses in
 * order, then writes one log entry with that kind. An HTTP error adds its status only when
 * non-zero; an AppException adds its code, e.g. "app 404". Anything unmatched, and a null pointer,
 * is "unknown".
 */
#include "foundation/data/exceptions/failed_call_log.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/network/http_error.h"
#include "libs/talker_service/talker_service.h"

QString failedCallKind(std::exception_ptr error) {
    if (!error) return QStringLiteral("unknown");
    try {
        std::rethrow_exception(error);
    } catch (const HttpError& e) {
        const QString kind = HttpError::kindName(e.kind());
        return e.statusCode() ? kind + QLatin1Char(' ') + QString::number(e.statusCode()) : kind;
    } catch (const JsonDecodeError&) {
        return QStringLiteral("decode");
    } catch (const InvalidResponseException&) {
        return QStringLiteral("invalidResponse");
    } catch (const AppException& e) {
        return e.code() ? QStringLiteral("app ") + QString::number(*e.code()) : QStringLiteral("app");
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

void logFailedCall(const QString& call, std::exception_ptr error) {
    TalkerService* log = TalkerService::appLog();
    // Without an app log the failure is dropped with no entry.
    if (!log) return;
    log->addErrorlog(error, QString(), QStringLiteral("Ошибка вызова %1 [%2]").arg(call, failedCallKind(error)));
}
