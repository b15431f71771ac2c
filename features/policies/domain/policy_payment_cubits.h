#pragma once
// Paying a prolonged policy (agreement confirmation, with the e-mail code when the back office
// asks for one) and paying the next instalment.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "libs/base/clock.h"
#include "features/policies/domain/policies_repository.h"

#include <boost/describe.hpp>

#include <chrono>
#include <memory>

using PoliciesPaymentSnapshot = AsyncSnapshot<PoliciesPaymentEntity, ErrorModel>;

struct PolicyPaymentState {
    PoliciesPaymentSnapshot policyPayment;
    bool operator==(const PolicyPaymentState&) const = default;
};
BOOST_DESCRIBE_STRUCT(PolicyPaymentState, (), (policyPayment))

class PolicyPaymentCubit : public CUBIT_BASE(Cubit<PolicyPaymentState>) {
    Q_OBJECT
public:
    // Code "30": the back office has not finished; the same request goes again after a pause,
    // for at most this long.
    static constexpr std::chrono::seconds repeatInterval{5};
    static constexpr std::chrono::minutes repeatLimit{3};

    PolicyPaymentCubit(std::shared_ptr<PoliciesRepository> repository, Clock& clock, QObject* parent = nullptr);

    // With `showErrorWhenValidateEmailFail` an answer still asking for the e-mail code means the
    // code typed was wrong.
    QCoro::Task<> getPayment(std::optional<PolicyConfirmRequestModel> model, bool showErrorWhenValidateEmailFail = false);

private:
    std::shared_ptr<PoliciesRepository> m_repository;
    Clock& m_clock;
};

struct PolicyNextPaymentState {
    PoliciesPaymentSnapshot policiesPayment;
    bool operator==(const PolicyNextPaymentState&) const = default;
};
BOOST_DESCRIBE_STRUCT(PolicyNextPaymentState, (), (policiesPayment))

class PolicyNextPaymentCubit : public CUBIT_BASE(Cubit<PolicyNextPaymentState>) {
    Q_OBJECT
public:
    explicit PolicyNextPaymentCubit(std::shared_ptr<PoliciesRepository> repository, QObject* parent = nullptr);

    // A request already waiting makes this do nothing (a second tap sends nothing).
    QCoro::Task<> getAgrPayment(PolicyAgrPaymentModel model);

private:
    std::shared_ptr<PoliciesRepository> m_repository;
};
