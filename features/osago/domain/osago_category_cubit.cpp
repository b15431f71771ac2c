#include "features/osago/domain/osago_category_cubit.h"

OSAGOCategoryCubit::OSAGOCategoryCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent)
    : Cubit(OSAGOItemListSnapshot::nothing(), parent), m_repository(std::move(repository)) {}

QCoro::Task<> OSAGOCategoryCubit::fetchCategory(QString languageCode) {
    auto alive = this->alive();
    emitState(OSAGOItemListSnapshot::waiting());
    auto load = osagoLoadItems<OSAGOCategoryEntity>(m_repository->fetchCategory(languageCode),
                                                    QStringLiteral("OSAGORepository.fetchCategory"));
    OSAGOItemListSnapshot done = co_await load;
    if (alive) emitState(std::move(done));
}

#include "moc_osago_category_cubit.cpp"
