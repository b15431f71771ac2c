#include "features/debug_mode/domain/test_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"

TestCubit::TestCubit(RepositoryProvider repositories, QObject* parent)
    : Cubit(TestState{}, parent), m_repositories(std::move(repositories)) {}

void TestCubit::savePushToken(const QString& token) { emitState(state().withPushToken(token)); }

void TestCubit::getTestPushNotification(const QString& token) { requestTestPush(token); }

QCoro::Task<> TestCubit::requestTestPush(QString token) {
    auto alive = this->alive();
    emitState(state().withSnapshot(TestState::Snapshot::waiting()));
    std::optional<ErrorModel> error;
    try {
        std::shared_ptr<TestRepository> repository = m_repositories();
        auto request = repository->getTestPushNotification(token);
        co_await request;
    } catch (...) {
        logFailedCall(QStringLiteral("TestRepository.getTestPushNotification"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!alive) co_return;
    // A failure is shown as such: the request may not have reached the server at all.
    if (error) emitState(state().withSnapshot(TestState::Snapshot::withError(ConnectionState::done, *error)));
    else emitState(state().withSnapshot(TestState::Snapshot::withData(ConnectionState::done, true)));
}

#include "moc_test_cubit.cpp"
