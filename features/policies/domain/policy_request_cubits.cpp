#include "features/policies/domain/policy_request_cubits.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/localization/localization.h"

PolicyMakeChangesCubit::PolicyMakeChangesCubit(std::shared_ptr<PoliciesRepository> repository, QObject* parent)
    : Cubit(PolicyMakeChangesSnapshot{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> PolicyMakeChangesCubit::makeChanges(QString comment, PolicyEntity policy, std::optional<UserEntity> user) {
    if (!user) {
        ErrorModel e;
        e.message = translate(QStringLiteral("policy_changes_need_login"));
        emitState(PolicyMakeChangesSnapshot::withError(ConnectionState::none, e));
        co_return;
    }
    auto alive = this->alive();
    auto repository = m_repository;
    emitState(PolicyMakeChangesSnapshot::waiting());
    std::exception_ptr error;
    try {
        auto request = repository->makeChanges(std::move(comment), std::move(policy), std::move(*user));
        co_await request;
    } catch (...) {
        error = std::current_exception();
        logFailedCall(QStringLiteral("PoliciesRepository.makeChanges"), error);
    }
    if (!alive) co_return;
    if (error) emitState(PolicyMakeChangesSnapshot::withError(ConnectionState::none, mapToErrorModel(error)));
    else emitState(PolicyMakeChangesSnapshot::withData(ConnectionState::done, true));
}

PolicyReportCubit::PolicyReportCubit(std::shared_ptr<PoliciesRepository> repository, QObject* parent)
    : Cubit(PolicyReportSnapshot{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> PolicyReportCubit::sendReport(PolicyReportRequestModel model) {
    auto alive = this->alive();
    auto repository = m_repository;
    emitState(PolicyReportSnapshot::waiting());
    std::optional<QString> message;
    std::exception_ptr error;
    try {
        auto request = repository->sendReport(std::move(model));
        message = co_await request;
    } catch (...) {
        error = std::current_exception();
        logFailedCall(QStringLiteral("PoliciesRepository.sendReport"), error);
    }
    if (!alive) co_return;
    if (message) emitState(PolicyReportSnapshot::withData(ConnectionState::done, *message));
    else emitState(PolicyReportSnapshot::withError(ConnectionState::none, mapToErrorModel(error)));
}

std::optional<QString> PolicyReportCubit::eventDateError(const QString& text, const QDate& today) {
    if (text.isEmpty()) return QStringLiteral("error_empty_field");
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid() || date > today) return QStringLiteral("invalid_date");
    return std::nullopt;
}

QString PolicyReportCubit::reporterName(const QString& lastname, const QString& firstname, const QString& patronymic) {
    return (lastname + QLatin1Char(' ') + firstname + QLatin1Char(' ') + patronymic).trimmed();
}

#include "moc_policy_request_cubits.cpp"
