#pragma once

#include "features/clinics/domain/clinics_map_cubit.h"

// The clinics request's ids from the app-wide cabinet holders.
ClinicsRequestIdsReader cabinetClinicsRequestIds();
