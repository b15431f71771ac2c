#pragma once
// The information sheet's content: none, then waiting while the local repository builds it, then
// done with the records (or with the error, when the sheet shows its "no information" text).

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/dms/domain/dms_info_entity.h"
#include "features/dms/domain/dms_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

struct DmsInfoState {
    AsyncSnapshot<QList<DmsInfoEntity>, ErrorModel> snapshot;
    bool operator==(const DmsInfoState&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsInfoState, (), (snapshot))

class DmsInfoCubit : public CUBIT_BASE(Cubit<DmsInfoState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the information sheet")
    Q_PROPERTY(bool done READ done NOTIFY stateChanged)
public:
    explicit DmsInfoCubit(std::shared_ptr<DMSRepository> repository, QObject* parent = nullptr);

    QCoro::Task<> fetchDmsInfo();
    Q_INVOKABLE void startFetchDmsInfo();

    bool done() const { return state().snapshot.connectionState == ConnectionState::done; }
    // The records shown: the data when done, else none (also after an error).
    QList<DmsInfoEntity> records() const;

private:
    std::shared_ptr<DMSRepository> m_repository;
};
