#pragma once

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/auth/domain/auth_repository.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class AuthGlobalCubit;

using DeletePersonalAccountState = AsyncSnapshot<bool, ErrorModel>;

class DeletePersonalAccountCubit : public CUBIT_BASE(Cubit<DeletePersonalAccountState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool waiting READ waiting NOTIFY stateChanged)
public:
    DeletePersonalAccountCubit(std::shared_ptr<AuthRepository> repository, AuthGlobalCubit* session,
                               std::optional<UserEntity> user, QObject* parent = nullptr);

    // No user: nothing happens. On success the session is ended here, even when the screen has
    // been left meanwhile, so a removed account never stays logged in.
    QCoro::Task<> deletePersonalAccount(QString password);
    Q_INVOKABLE void startDelete(const QString& password);
    bool waiting() const { return state().isWaiting(); }

signals:
    void deleted();
    void failed(const QString& message);

private:
    std::shared_ptr<AuthRepository> m_repository;
    QPointer<AuthGlobalCubit> m_session;
    std::optional<UserEntity> m_user;
};
