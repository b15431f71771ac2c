/*
 * Builds the clinics' filter chips locally, with no network call. The list holds an all chip
 * without icons, then one chip per category with an active and an inactive icon. fetchFilters only
 * wraps that same list in a coroutine.
 */
#include "features/clinics/data/local_filter_repository.h"

#include "foundation/localization/localization.h"
#include "features/clinics/domain/clinic_categories.h"

namespace {
// The translated key comes first and the type second; the type is what clinicsFor compares. A null
// icon path leaves that icon unset.
FilterEntity chip(const char* key, const QString& type, const char* active, const char* inactive) {
    FilterEntity e{translate(QString::fromLatin1(key)), type, std::nullopt, std::nullopt};
    if (active) e.activeIcon = ImageModel{QString::fromLatin1(active)};
    if (inactive) e.inActiveIcon = ImageModel{QString::fromLatin1(inactive)};
    return e;
}
} // namespace

QList<FilterEntity> LocalFilterRepository::filters() {
    using namespace clinic_categories;
    return {
        chip("all", QString::fromUtf8(FilterEntity::kAll), nullptr, nullptr),
        chip("clinics", polyclinic(), "res/assets/svg/ic_active_clinic.svg", "res/assets/svg/ic_inactive_clinic.svg"),
        chip("dentistry", dentistry(), "res/assets/svg/ic_active_denistry.svg", "res/assets/svg/ic_inactive_denistry.svg"),
        chip("inpatient", inpatient(), "res/assets/svg/ic_active_impation.svg", "res/assets/svg/ic_inactive_impation.svg"),
        chip("ambulance", ambulance(), "res/assets/svg/ic_active_ambulance.svg", "res/assets/svg/ic_inactive_ambulance.svg"),
        chip("doctor_call", doctorCall(), "res/assets/svg/ic_active_doctor.svg", "res/assets/svg/ic_inactive_doctor.svg"),
    };
}

QCoro::Task<QList<FilterEntity>> LocalFilterRepository::fetchFilters() { co_return filters(); }
