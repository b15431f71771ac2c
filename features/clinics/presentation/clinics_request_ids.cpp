#include "features/clinics/presentation/clinics_request_ids.h"

#include "foundation/di/service_locator.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"

ClinicsRequestIdsReader cabinetClinicsRequestIds() {
    // Read when a load starts: the cabinet's login gives the agreement, its policy the group.
    return [] {
        ClinicsRequestIds ids;
        if (locator().isRegistered<DmsAuthGlobalCubit>()) ids.agrIsn = locator().ref<DmsAuthGlobalCubit>().agrIsn();
        if (locator().isRegistered<DmsLkGlobalCubit>()) ids.groupIsn = locator().ref<DmsLkGlobalCubit>().groupIsn();
        return ids;
    };
}
