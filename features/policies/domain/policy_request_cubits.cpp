/*
 * Implements the data-change form and the insured-event report form. Each method puts its snapshot
 * into waiting, sends one repository request and stores either the result or the ErrorModel; a
 * dropped call emits nothing. The two static helpers check the typed event date and build the
 * reporter's full name without touching any holder.
 */
#include "features/policies/domain/policy_request_cubits.h"

#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/text_field_registry.h"

PolicyMakeChangesCubit::PolicyMakeChangesCubit(std::shared_ptr<PoliciesRepository> repository, QObject* parent)
    : Cubit(PolicyMakeChangesSnapshot{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> PolicyMakeChangesCubit::makeChanges(QString comment, PolicyEntity policy, std::optional<UserEntity> user) {
    // The check comes before the waiting state, so the form goes straight to the error with
    // ConnectionState::none and never shows a spinner.
    if (!user) {
        ErrorModel e;
        e.message = translate(QStringLiteral("policy_changes_need_login"));
        emitState(PolicyMakeChangesSnapshot::withError(ConnectionState::none, e));
        co_return;
    }
    auto repository = m_repository;
    emitState(PolicyMakeChangesSnapshot::waiting());
    auto call = runCall(this, QStringLiteral("PoliciesRepository.makeChanges"),
                        repository->makeChanges(std::move(comment), std::move(policy), std::move(*user)));
    auto r = co_await call;
    if (r.dropped()) co_return;
    // On success it stores true, because this snapshot's data is only a flag.
    if (r.error) emitState(PolicyMakeChangesSnapshot::withError(ConnectionState::none, *r.error));
    else emitState(PolicyMakeChangesSnapshot::withData(ConnectionState::done, true));
}

PolicyReportCubit::PolicyReportCubit(std::shared_ptr<PoliciesRepository> repository, QObject* parent)
    : Cubit(PolicyReportSnapshot{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> PolicyReportCubit::sendReport(PolicyReportRequestModel model) {
    auto repository = m_repository;
    emitState(PolicyReportSnapshot::waiting());
    auto call = runCall(this, QStringLiteral("PoliciesRepository.sendReport"),
                        repository->sendReport(std::move(model)));
    auto r = co_await call;
    if (r.dropped()) co_return;
    if (r.value) emitState(PolicyReportSnapshot::withData(ConnectionState::done, *r.value));
    else emitState(PolicyReportSnapshot::withError(ConnectionState::none, *r.error));
}

std::optional<QString> PolicyReportCubit::eventDateError(const QString& text, const QDate& today) {
    if (text.isEmpty()) return QStringLiteral("error_empty_field");
    // QDate::fromString gives an invalid date when the text does not match the format or names no
    // real day, such as day 31 of February, so both cases give invalid_date; a date equal to today
    // passes.
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid() || date > today) return QStringLiteral("invalid_date");
    return std::nullopt;
}

QString PolicyReportCubit::reporterName(const QString& lastname, const QString& firstname, const QString& patronymic) {
    // Only the ends are trimmed: "A", "B" and an empty patronymic give "A B", but an empty first
    // name leaves two blanks inside.
    return (lastname + QLatin1Char(' ') + firstname + QLatin1Char(' ') + patronymic).trimmed();
}

// Checked against a fixed day, so that a finding replays.
MARLEVO_TEXT_FIELD(text_field_registry::keyRule(QStringLiteral("PolicyReportCubit::eventDateError"), [](const QString& text) {
    return PolicyReportCubit::eventDateError(text, QDate(2026, 1, 15));
}))

#include "moc_policy_request_cubits.cpp"
