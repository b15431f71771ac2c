#pragma once

#include "features/app_update/data/app_update_dto.h"

#include <QString>
#include <qcoro/qcorotask.h>

class AppUpdateRepository {
public:
    virtual ~AppUpdateRepository() = default;
    virtual QCoro::Task<AppUpdateDto> fetchUpdateList(QString appVersion, QString storeType) = 0;
};
