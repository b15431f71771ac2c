#pragma once

#include "features/map/domain/map_cubit.h"
#include "features/offices/domain/offices_repository.h"

#include <memory>

class OfficesMapCubit : public MapCubit {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the offices screen")
public:
    OfficesMapCubit(FilterCubit* filterCubit, std::shared_ptr<OfficesRepository> repository, QObject* parent = nullptr);
    QCoro::Task<> fetchList() override;

    // The chip rule: "Все" keeps every office, "Офисы продаж" those with client hours (as their
    // badge says), "Урегулирование убытков" those with claims hours, any other chip none.
    static QList<MapEntity> officesFor(const QList<MapEntity>& source, const QList<FilterEntity>& active);

protected:
    QString loadCallName() const override { return QStringLiteral("OfficesRepository.fetchOfficeListEntity"); }
    QList<MapEntity> applyFilter(const QList<MapEntity>& source, const QList<FilterEntity>& active) const override {
        return officesFor(source, active);
    }

private:
    std::shared_ptr<OfficesRepository> m_repository;
};
