#pragma once
// The route wrapper of the clinics' map: the clinics' chips and places of the medical policy on
// the generic map page.

#include "foundation/routing/screen_registry.h"
#include "features/clinics/domain/clinics_map_cubit.h"

// `ids` reads the cabinet's agreement and policy group when a load starts.
ScreenBinding clinicsPage(ClinicsRequestIdsReader ids);
