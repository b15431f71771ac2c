/*
 * Shared base of the vehicle chain pages and of their list pages. The base forwards the vehicle
 * holder's changes and the locale's changes as changed. It reads picks through the holder and
 * yields nothing once the holder is gone. The list step rebuilds its model on every holder change
 * through refresh: it filters the loaded rows by the search holder set with searchIn, marks the
 * earlier choice and raises a load error banner once per load. A tap hands the shown row's name
 * and id to the subclass's picked.
 */
#include "features/osago/presentation/vehicle/osago_vehicle_step.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/stack_router.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/osago_step_save.h"
#include "features/osago/presentation/vehicle/osago_vehicle_rules.h"

#include <limits>

OSAGOVehicleStep::OSAGOVehicleStep(OSAGOVehicleCubit& vehicle, OSAGODraftCubit& drafts, StackRouter& router,
                                   QObject* parent)
    : QObject(parent), m_vehicle(&vehicle), m_drafts(&drafts), m_router(&router) {
    connect(&vehicle, &CubitBase::stateChanged, this, &OSAGOVehicleStep::changed);
    connect(&Localization::instance(), &Localization::localeChanged, this, &OSAGOVehicleStep::changed);
}

int OSAGOVehicleStep::categoryId() const {
    // idOf already gives 0 for a missing or bad pick; a stored 4294967297, for example, would
    // become 1 as an int, so the range test turns it into 0.
    const qint64 id = OSAGOVehicleRules::idOf(current(&OSAGOVehicleEntity::vehicleCategory));
    // A stored id beyond int is no category (cut down it could pass for another one).
    return id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max() ? int(id) : 0;
}

// Both readers give nullopt once the vehicle holder is destroyed, since m_vehicle is a QPointer.
std::optional<OSAGOItemEntity> OSAGOVehicleStep::current(OSAGOVehicleCubit::Slot slot) const {
    return m_vehicle ? m_vehicle->current(slot) : std::nullopt;
}

std::optional<OSAGOItemEntity> OSAGOVehicleStep::history(OSAGOVehicleCubit::Slot slot) const {
    return m_vehicle ? m_vehicle->history(slot) : std::nullopt;
}

void OSAGOVehicleStep::open(const PageRouteInfo& route) { OSAGOStepSave::pushReported(m_router, route); }

// ---- list steps -------------------------------------------------------------------------------

OSAGOVehicleListStep::OSAGOVehicleListStep(OSAGOVehicleCubit& vehicle, OSAGODraftCubit& drafts, StackRouter& router,
                                           bool grouped, QObject* parent)
    : OSAGOVehicleStep(vehicle, drafts, router, parent), m_items(new OSAGOVehicleListModel(grouped, this)) {
    // On top of the base's changed, the rows follow each vehicle change; refresh itself ends by
    // emitting changed.
    connect(&vehicle, &CubitBase::stateChanged, this, &OSAGOVehicleListStep::refresh);
}

// Lets a subclass rebuild the rows on another holder's changes too; searchIn uses it for the
// search holder.
void OSAGOVehicleListStep::watch(CubitBase* holder) {
    connect(holder, &CubitBase::stateChanged, this, &OSAGOVehicleListStep::refresh);
}

bool OSAGOVehicleListStep::waiting() const {
    const auto s = snapshot();
    return s && s->isWaiting();
}

// Without a live search holder there is no list, so waiting is false and the rows stay empty
// unless a subclass overrides this.
std::optional<OSAGOItemListSnapshot> OSAGOVehicleListStep::snapshot() const {
    return search() ? search()->listSnapshot() : std::nullopt;
}

QString OSAGOVehicleListStep::searchText() const { return search() ? search()->searchText() : QString(); }

void OSAGOVehicleListStep::setSearchText(const QString& text) {
    // m_search is used only while the QPointer to the same holder is alive; otherwise the text is
    // dropped.
    if (m_searchHolder) m_search->setSearchText(text);
}

QString OSAGOVehicleListStep::emptyKey() const {
    // For example, no rows, not waiting and search text "bm" give not_everything_found.
    if (waiting() || m_items->rowCount() > 0) return {};
    return searchText().isEmpty() ? QStringLiteral("list_is_empty") : QStringLiteral("not_everything_found");
}

void OSAGOVehicleListStep::refresh() {
    const auto s = snapshot();
    // A missing snapshot or missing data gives an empty list.
    const QList<OSAGOItemEntity> loaded = s && s->data ? *s->data : QList<OSAGOItemEntity>();
    const auto slot = historySlot();
    m_items->setItems(search() ? search()->filterList(loaded) : loaded, [&slot](const OSAGOItemEntity& item) {
        return OSAGOVehicleRules::isPrevious(slot, item.name);
    });
    // Each new wait rearms the banner, so a later failed load is shown again, while repeated error
    // states of one load show it once.
    if (s && s->isWaiting()) m_errorReported = false;
    if (s && s->hasError() && !m_errorReported && reportsLoadErrors()) {
        m_errorReported = true;
        OverlayService::instance().showError(translate(QStringLiteral("error")), s->error->message, 5);
    }
    emit changed();
}

void OSAGOVehicleListStep::tap(int position) {
    // The position counts rows of the filtered model; out-of-range taps or a gone holder do
    // nothing, and a nameless row is picked as "".
    if (!m_vehicle || position < 0 || position >= m_items->items().size()) return;
    const OSAGOItemEntity& item = m_items->items().at(position);
    picked(item.name.value_or(QString()), OSAGOVehicleRules::idOf(item));
}

#include "moc_osago_vehicle_step.cpp"
