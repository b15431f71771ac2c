// A zoom step of the offices map with 2,000 places: the markers the map tab builds (its icons, its
// list holder and chips) are clustered again at the new zoom and the rows in view refreshed, all on
// the GUI thread within one frame.

#include "bench/measure.h"
#include "features/map/domain/filter_cubit.h"
#include "features/map/domain/map_action_cubit.h"
#include "features/offices/data/offices_filter_repository.h"
#include "features/offices/domain/offices_map_cubit.h"
#include "libs/app_map/map_camera.h"
#include "libs/app_map/marker_model.h"

#include <QRandomGenerator>

namespace {
constexpr int kPlaces = 2000;

class Offices : public OfficesRepository {
public:
    QCoro::Task<QList<MapEntity>> fetchOfficeListEntity() override {
        QList<MapEntity> out;
        QRandomGenerator rng(42);
        // Spread over a city as offices are.
        for (int i = 0; i < kPlaces; ++i) {
            MapEntity e;
            e.id = i + 1;
            e.name = e.address = QStringLiteral("г. Москва, ул. Тверская, д. %1").arg(i);
            e.latitude = 55.55 + rng.generateDouble() * 0.4;
            e.longitude = 37.35 + rng.generateDouble() * 0.55;
            e.timePeriodClients = QStringLiteral("Пн–Пт: 09:00–20:00");
            e.timePeriodUbitki = QStringLiteral("Пн–Пт: 09:00–18:00");
            e.timePeriods = QString();
            e.typeItem = QString::fromLatin1(MapEntity::kOffices);
            out << e;
        }
        co_return out;
    }
};

void zoomStep(benchmark::State& state) {
    FilterCubit filters(std::make_shared<OfficesFilterRepository>());
    OfficesMapCubit places(&filters, std::make_shared<Offices>());
    MapActionCubit actions(&places, 1.0);
    bench::runUntilDone(places.fetchList());
    // The markers follow the list one turn of the event loop later.
    bench::processEventsUntil([&] { return actions.markerModel()->markers().size() == kPlaces; });
    MapCamera camera;
    camera.setViewportSize(375, 700);
    camera.setReady(true);
    MarkerModel& model = *actions.markerModel();
    model.setCamera(&camera);
    if (model.markers().size() != kPlaces) {
        state.SkipWithError("the map did not get its 2,000 markers");
        return;
    }
    const CameraPosition city{{55.75, 37.62}, 12.0};
    camera.jumpTo(city);
    double zoom = city.zoom;
    int rows = 0;
    for (auto _ : state) {
        // In and out one level in turn, from city zoom.
        zoom = zoom == 12.0 ? 13.0 : 12.0;
        camera.jumpTo({city.target, zoom});
        rows += model.count();
    }
    state.counters["rows in view"] = double(rows) / double(state.iterations());
}

[[maybe_unused]] const bool registered = bench::addMeasure({
    .title = "recompute markers of 2,000 places after a zoom step, ms",
    .app = zoomStep,
    .target = 4.0,
});
} // namespace
