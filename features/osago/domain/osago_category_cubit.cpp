/*
 * The vehicle categories live in a cubit whose whole state is one list snapshot: nothing at first,
 * waiting while the call runs, then the result.
 */
#include "features/osago/domain/osago_category_cubit.h"

OSAGOCategoryCubit::OSAGOCategoryCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent)
    : Cubit(OSAGOItemListSnapshot::nothing(), parent), m_repository(std::move(repository)) {}

QCoro::Task<> OSAGOCategoryCubit::fetchCategory(QString languageCode) {
    emitState(OSAGOItemListSnapshot::waiting());
    auto load = osagoFetchItems<OSAGOCategoryEntity>(this, QStringLiteral("OSAGORepository.fetchCategory"),
                                                     m_repository->fetchCategory(languageCode));
    std::optional<OSAGOItemListSnapshot> done = co_await load;
    // When the wrapped call yields no snapshot, nothing more is emitted and the state stays
    // waiting.
    if (done) emitState(std::move(*done));
}

#include "moc_osago_category_cubit.cpp"
