#include "features/debug_mode/domain/test_cubit.h"

#include "foundation/domain/holder_call.h"

TestCubit::TestCubit(RepositoryProvider repositories, QObject* parent)
    : Cubit(TestState{}, parent), m_repositories(std::move(repositories)) {}

void TestCubit::savePushToken(const QString& token) { emitState(state().withPushToken(token)); }

void TestCubit::getTestPushNotification(const QString& token) { requestTestPush(token); }

QCoro::Task<> TestCubit::requestTestPush(QString token) {
    emitState(state().withSnapshot(TestState::Snapshot::waiting()));
    // The repository lives in this frame while its call runs.
    std::shared_ptr<TestRepository> repository;
    auto start = [&] {
        repository = m_repositories();
        return repository->getTestPushNotification(token);
    };
    auto call = runCall(this, QStringLiteral("TestRepository.getTestPushNotification"), start);
    auto r = co_await call;
    if (r.dropped()) co_return;
    // A failure is shown as such: the request may not have reached the server at all.
    if (r.error) emitState(state().withSnapshot(TestState::Snapshot::withError(ConnectionState::done, *r.error)));
    else emitState(state().withSnapshot(TestState::Snapshot::withData(ConnectionState::done, true)));
}

#include "moc_test_cubit.cpp"
