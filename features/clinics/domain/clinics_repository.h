/*
 * The clinics data contract: one coroutine that gives the map places for an agreement and a policy
 * group.
 */
#pragma once

#include "features/map/domain/map_entity.h"

#include <QList>
#include <qcoro/qcorotask.h>

class ClinicsRepository {
public:
    virtual ~ClinicsRepository() = default;
    virtual QCoro::Task<QList<MapEntity>> fetchClinicsListEntity(QString agrIsn, QString groupIsn) = 0;
};
