#pragma once
// The medical cabinet's data for the home tab and the cabinet screen. Made during registration,
// which also makes the cabinet session holder; the loads arrive with the cabinet screens.

#include "app/data/exceptions/error_model.h"
#include "app/domain/async_snapshot.h"
#include "app/domain/cubit.h"
#include "features/dms/data/dms_repository.h"
#include "features/dms/domain/dms_auth_global_cubit.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>

struct DmsLkGlobalState {
    using Snapshot = AsyncSnapshot<bool, ErrorModel>;
    std::optional<Snapshot> dmsLkSnapshot;
    std::optional<bool> isVzrAvailable;
    std::optional<Snapshot> isDmsVzrCreate;
    // True until the cabinet screen has made its silent second request.
    bool isFirstError = true;
    std::optional<int> countUnpaidServices;
    bool operator==(const DmsLkGlobalState&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsLkGlobalState, (), (dmsLkSnapshot, isVzrAvailable, isDmsVzrCreate, isFirstError, countUnpaidServices))

class DmsLkGlobalCubit : public CUBIT_BASE(Cubit<DmsLkGlobalState>) {
    Q_OBJECT
public:
    DmsLkGlobalCubit(std::shared_ptr<DMSRepository> repository, DmsAuthGlobalCubit& session, QObject* parent = nullptr)
        : Cubit(DmsLkGlobalState{}, parent), m_repository(std::move(repository)), m_session(session) {}

protected:
    std::shared_ptr<DMSRepository> m_repository;
    DmsAuthGlobalCubit& m_session;
};
