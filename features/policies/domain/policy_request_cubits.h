#pragma once
// The two forms about a policy: the data-change request before a prolongation and the report of
// an insured event.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/policies/domain/policies_repository.h"

#include <QDate>

#include <memory>

using PolicyMakeChangesSnapshot = AsyncSnapshot<bool, ErrorModel>;
using PolicyReportSnapshot = AsyncSnapshot<QString, ErrorModel>;

class PolicyMakeChangesCubit : public CUBIT_BASE(Cubit<PolicyMakeChangesSnapshot>) {
    Q_OBJECT
public:
    explicit PolicyMakeChangesCubit(std::shared_ptr<PoliciesRepository> repository, QObject* parent = nullptr);
    // Without a logged-in user nothing is sent and the form shows why.
    QCoro::Task<> makeChanges(QString comment, PolicyEntity policy, std::optional<UserEntity> user);

private:
    std::shared_ptr<PoliciesRepository> m_repository;
};

class PolicyReportCubit : public CUBIT_BASE(Cubit<PolicyReportSnapshot>) {
    Q_OBJECT
public:
    explicit PolicyReportCubit(std::shared_ptr<PoliciesRepository> repository, QObject* parent = nullptr);
    QCoro::Task<> sendReport(PolicyReportRequestModel model);

    // The event date as typed ("dd.MM.yyyy"): the translation key of its error, or nothing when it
    // is a real day not after today.
    static std::optional<QString> eventDateError(const QString& text, const QDate& today);
    // "insurant" and "name": last name, first name and patronymic joined by blanks, trimmed at the ends.
    static QString reporterName(const QString& lastname, const QString& firstname, const QString& patronymic);

private:
    std::shared_ptr<PoliciesRepository> m_repository;
};
