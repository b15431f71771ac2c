#pragma once

#include "features/app_update/data/app_update_dto.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class AppUpdateRepository {
public:
    virtual ~AppUpdateRepository() = default;
    // deadline: the whole call ends within it, however slowly the server answers.
    virtual QCoro::Task<AppUpdateDto> fetchUpdateList(QString appVersion, QString storeType,
                                                      std::optional<std::chrono::milliseconds> deadline = std::nullopt) = 0;
};
