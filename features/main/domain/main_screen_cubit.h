#pragma once
// The home tab's policies. One instance for the run, made at the end of registration with both
// sessions and the cabinet data; its loads and lists arrive with the home tab.

#include "app/data/exceptions/error_model.h"
#include "app/domain/async_snapshot.h"
#include "app/domain/cubit.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/policies/domain/policies_repository.h"

#include <boost/describe.hpp>

#include <memory>

struct MainScreenState {
    AsyncSnapshot<bool, ErrorModel> mainScreenState;
    bool operator==(const MainScreenState&) const = default;
};
BOOST_DESCRIBE_STRUCT(MainScreenState, (), (mainScreenState))

class MainScreenCubit : public CUBIT_BASE(Cubit<MainScreenState>) {
    Q_OBJECT
public:
    MainScreenCubit(std::shared_ptr<PoliciesRepository> repository, DmsAuthGlobalCubit& dmsSession,
                    DmsLkGlobalCubit& dmsData, AuthGlobalCubit& session, QObject* parent = nullptr)
        : Cubit(MainScreenState{}, parent), m_repository(std::move(repository)), m_dmsSession(dmsSession),
          m_dmsData(dmsData), m_session(session) {}

protected:
    std::shared_ptr<PoliciesRepository> m_repository;
    DmsAuthGlobalCubit& m_dmsSession;
    DmsLkGlobalCubit& m_dmsData;
    AuthGlobalCubit& m_session;
};
