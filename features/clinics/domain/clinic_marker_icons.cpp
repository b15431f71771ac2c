/*
 * Maps each of the five category texts to a named marker bundle. The trailing polyclinic text is
 * the category used for a clinic that has none.
 */
#include "features/clinics/domain/clinic_marker_icons.h"

#include "features/clinics/domain/clinic_categories.h"

MarkerIcons clinicMarkerIcons() {
    using namespace clinic_categories;
    return {{
                {dentistry(), MarkerIconBundle::named("dentistry")},
                {polyclinic(), MarkerIconBundle::named("clinic")},
                {inpatient(), MarkerIconBundle::named("inpatient")},
                {ambulance(), MarkerIconBundle::named("ambulance")},
                {doctorCall(), MarkerIconBundle::named("doctor_call")},
            },
            polyclinic()};
}
