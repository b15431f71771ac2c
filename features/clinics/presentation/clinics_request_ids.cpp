#include "features/clinics/presentation/clinics_request_ids.h"

ClinicsRequestIdsReader cabinetClinicsRequestIds() {
    // The cabinet's login data and policy reach here with the cabinet's own holders; until they
    // hold them, the request names neither and the server answers for that.
    return [] { return ClinicsRequestIds{}; };
}
