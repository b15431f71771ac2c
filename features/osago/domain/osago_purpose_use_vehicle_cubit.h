#pragma once
// The purposes of use of the last vehicle step (a local list that the repository hands out after
// a pause on its clock).

#include "foundation/domain/cubit.h"
#include "features/osago/domain/osago_item_list.h"
#include "features/osago/domain/osago_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

class OSAGOPurposeUseVehicleCubit : public CUBIT_BASE(Cubit<OSAGOItemListSnapshot>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the purpose route")
public:
    explicit OSAGOPurposeUseVehicleCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent = nullptr);

    QCoro::Task<> fetchPurposeUseVehicle();

private:
    std::shared_ptr<OSAGORepository> m_repository;
};
