#pragma once

#include "features/clinics/domain/clinics_map_cubit.h"

#include <functional>

class DmsAuthGlobalCubit;
class DmsLkGlobalCubit;

// The clinics request's ids from the cabinet's holders, looked up when a load starts: the login
// gives the agreement, its policy the group. A lookup that finds no holder gives an empty id.
ClinicsRequestIdsReader cabinetClinicsRequestIds(std::function<const DmsAuthGlobalCubit*()> session,
                                                 std::function<const DmsLkGlobalCubit*()> cabinet);
