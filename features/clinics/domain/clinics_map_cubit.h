#pragma once

#include "features/clinics/domain/clinics_repository.h"
#include "features/map/domain/map_cubit.h"

#include <functional>
#include <memory>

// What the clinics request names: the cabinet login's agreement and the policy's group; each ""
// when the cabinet has not got it. Read when a load starts.
struct ClinicsRequestIds {
    QString agrIsn;
    QString groupIsn;
};
using ClinicsRequestIdsReader = std::function<ClinicsRequestIds()>;

class ClinicsMapCubit : public MapCubit {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the clinics screen")
public:
    ClinicsMapCubit(std::shared_ptr<ClinicsRepository> repository, ClinicsRequestIdsReader ids, FilterCubit* filterCubit,
                    QObject* parent = nullptr);
    QCoro::Task<> fetchList() override;

    // The category rule: only the five known categories ever pass; "Все" keeps them all, another
    // chip its own category (exact text).
    static QList<MapEntity> clinicsFor(const QList<MapEntity>& source, const QList<FilterEntity>& active);

protected:
    QString loadCallName() const override { return QStringLiteral("ClinicsRepository.fetchClinicsListEntity"); }
    QList<MapEntity> applyFilter(const QList<MapEntity>& source, const QList<FilterEntity>& active) const override {
        return clinicsFor(source, active);
    }
    std::pair<QString, QString> errorSnack(const ErrorModel& error) const override;

private:
    std::shared_ptr<ClinicsRepository> m_repository;
    ClinicsRequestIdsReader m_ids;
};
