/*
 * Builds the ids reader from two lookup callables. Each call of the reader invokes both lookups
 * again, so the ids follow the cabinet's current state.
 */
#include "features/clinics/presentation/clinics_request_ids.h"

#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"

ClinicsRequestIdsReader cabinetClinicsRequestIds(std::function<const DmsAuthGlobalCubit*()> session,
                                                 std::function<const DmsLkGlobalCubit*()> cabinet) {
    return [session = std::move(session), cabinet = std::move(cabinet)] {
        ClinicsRequestIds ids;
        // A null callable and a null holder both leave that id empty.
        if (const DmsAuthGlobalCubit* s = session ? session() : nullptr) ids.agrIsn = s->agrIsn();
        if (const DmsLkGlobalCubit* c = cabinet ? cabinet() : nullptr) ids.groupIsn = c->groupIsn();
        return ids;
    };
}
