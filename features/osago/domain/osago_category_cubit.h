#pragma once
// The vehicle categories of the first vehicle step, loaded from the back office.

#include "foundation/domain/cubit.h"
#include "features/osago/domain/osago_item_list.h"
#include "features/osago/domain/osago_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

class OSAGOCategoryCubit : public CUBIT_BASE(Cubit<OSAGOItemListSnapshot>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the vehicle category route")
public:
    explicit OSAGOCategoryCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent = nullptr);

    // Waiting, then done with the categories in the order received, or with the error.
    QCoro::Task<> fetchCategory(QString languageCode);

private:
    std::shared_ptr<OSAGORepository> m_repository;
};
