#include "foundation/domain/kept_state_cubit.h"

QCoro::Task<> KeptStateCubit::recoverState() {
    auto alive = this->alive();
    auto restore = restoreState();
    auto map = co_await restore;
    if (!map || !alive) co_return;
    // Published without the save of PersistedCubit: the stored text stays byte for byte.
    Cubit<json::object>::emitState(std::move(*map));
}

#include "moc_kept_state_cubit.cpp"
