/*
 * Specialises the generic map cubit for clinics. fetchList reads the request ids at the start of
 * each load and runs the repository call through runLoad. clinicsFor applies the category rule,
 * and errorSnack builds the failure message.
 */
#include "features/clinics/domain/clinics_map_cubit.h"

#include "foundation/localization/localization.h"
#include "features/clinics/domain/clinic_categories.h"

#include <stdexcept>

ClinicsMapCubit::ClinicsMapCubit(std::shared_ptr<ClinicsRepository> repository, ClinicsRequestIdsReader ids,
                                 FilterCubit* filterCubit, QObject* parent)
    : MapCubit(filterCubit, parent), m_repository(std::move(repository)), m_ids(std::move(ids)) {}

QCoro::Task<> ClinicsMapCubit::fetchList() {
    // A missing reader gives two empty ids; the request is still made.
    const ClinicsRequestIds ids = m_ids ? m_ids() : ClinicsRequestIds{};
    const PlacesRequest request = [repository = m_repository, ids] {
        // The check runs only when the request is invoked, not when the cubit is built.
        if (!repository) throw std::logic_error("no clinics repository");
        return repository->fetchClinicsListEntity(ids.agrIsn, ids.groupIsn);
    };
    co_await runLoad(request);
}

QList<MapEntity> ClinicsMapCubit::clinicsFor(const QList<MapEntity>& source, const QList<FilterEntity>& active) {
    QStringList types;
    for (const auto& f : active) types << f.type;
    const bool all = types.isEmpty() || types.contains(QString::fromUtf8(FilterEntity::kAll));
    const QStringList known = clinic_categories::all();
    QList<MapEntity> out;
    for (const auto& clinic : source) {
        // Clinics with no category or an unlisted one are dropped even under the all chip. For
        // example, with only the dentistry chip active, a dentistry clinic passes and a polyclinic
        // does not.
        if (!clinic.medRiskName || !known.contains(*clinic.medRiskName)) continue;
        if (all || types.contains(*clinic.medRiskName)) out << clinic;
    }
    return out;
}

std::pair<QString, QString> ClinicsMapCubit::errorSnack(const ErrorModel& error) const {
    // The detail line joins the code and the details with a single space.
    return {translate(QStringLiteral("exc_get_list_clinics_error")),
            looseValueText(error.code) + QLatin1Char(' ') + looseValueText(error.details)};
}

#include "moc_clinics_map_cubit.cpp"
