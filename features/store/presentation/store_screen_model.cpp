/*
 * Presents the app-wide store list to the buy tab. It builds the card rows from the cubit's state
 * at construction and again on each state change, and it derives loading and emptiness from that
 * state. When a load fails it shows an error snack bar. A card tap logs an event and then opens
 * either the mortgage flow or the card's link. A copy of the last seen state filters out repeated
 * stateChanged signals.
 */
#include "features/store/presentation/store_screen_model.h"

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/stack_router.h"
#include "features/store/domain/store_global_cubit.h"

StoreScreenModel::StoreScreenModel(StoreGlobalCubit& cubit, EventSink events, StackRouter* router, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_events(std::move(events)), m_router(router),
      m_last(std::make_unique<StoreGlobalState>(cubit.state())) {
    connect(&cubit, &CubitBase::stateChanged, this, &StoreScreenModel::onState);
    const bool mobile = AppPlatformProfile::isAndroid() || AppPlatformProfile::isIos();
    m_rows.setItems(store_rules::rows(cubit.state().listStoreEntity.value_or(QList<StoreEntity>{}), mobile));
}

StoreScreenModel::~StoreScreenModel() = default;

bool StoreScreenModel::loading() const {
    if (!m_cubit) return false;
    const auto& snapshot = m_cubit->state().asyncSnapshot;
    // With no snapshot at all, as before the first load, the screen counts as loading.
    return !snapshot || snapshot->connectionState != ConnectionState::done;
}

bool StoreScreenModel::empty() const { return !m_cubit || m_cubit->state().listStoreEntity.value_or(QList<StoreEntity>{}).isEmpty(); }

void StoreScreenModel::onState() {
    if (!m_cubit) return;
    const StoreGlobalState& now = m_cubit->state();
    // An equal state means no row rebuild, no changed signal and no repeated error snack bar.
    if (now == *m_last) return;
    *m_last = now;
    const bool mobile = AppPlatformProfile::isAndroid() || AppPlatformProfile::isIos();
    m_rows.setItems(store_rules::rows(now.listStoreEntity.value_or(QList<StoreEntity>{}), mobile));
    emit changed();
    if (now.asyncSnapshot && now.asyncSnapshot->hasError())
        OverlayService::instance().showError(translate(QStringLiteral("exc_checking_net")));
}

void StoreScreenModel::open(int index, QObject* item) {
    // Indexes outside the rows, for example -1 or rowCount(), are ignored.
    if (index < 0 || index >= m_rows.rowCount()) return;
    const StoreCardRow row = m_rows.at(index);
    // The analytics event name is a fixed prefix followed by the product name.
    if (m_events) m_events(QString::fromUtf8("Пользователь перешел в Купить - ") + row.name);
    if (row.opensMortgage) {
        if (m_router) (void)m_router->push(MortgageFlowWrapperRoute());
        return;
    }
    LinkContext context;
    context.item = item;
    RoutingUtils::openUrlReported(row.url, context);
}

#include "moc_store_screen_model.cpp"
