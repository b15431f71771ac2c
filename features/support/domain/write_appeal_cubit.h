#pragma once

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/support/domain/support_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

struct WriteAppealState {
    // none; waiting while sending; done with the e-mail address or with the error.
    AsyncSnapshot<QString, ErrorModel> sendAppealState;
    bool operator==(const WriteAppealState&) const = default;
};
BOOST_DESCRIBE_STRUCT(WriteAppealState, (), (sendAppealState))

class WriteAppealCubit : public CUBIT_BASE(Cubit<WriteAppealState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(bool sending READ sending NOTIFY stateChanged)
public:
    explicit WriteAppealCubit(std::shared_ptr<SupportRepository> repository, QObject* parent = nullptr);
    // A second send while one is waiting is ignored. Completes once the result state is emitted.
    QCoro::Task<> sendFeedback(AppealEntity appeal);
    bool sending() const { return state().sendAppealState.isWaiting(); }

private:
    std::shared_ptr<SupportRepository> m_repository;
};
