#pragma once
// What the list steps of the vehicle chain share: the request snapshot of a loaded list of picks,
// the conversion of the back end's entities into picks, the search filter, and the load that
// goes waiting, then done with the list or with the error.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/holder_call.h"
#include "features/osago/domain/osago_item_entity.h"

#include <QList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

using OSAGOItemListSnapshot = AsyncSnapshot<QList<OSAGOItemEntity>, ErrorModel>;

inline std::optional<double> osagoItemIdentifier(const std::optional<qint64>& id) {
    return id ? std::optional<double>(double(*id)) : std::nullopt;
}
inline std::optional<double> osagoItemIdentifier(qint64 id) { return double(id); }
inline std::optional<QString> osagoItemName(const std::optional<QString>& name) { return name; }
inline std::optional<QString> osagoItemName(const QString& name) { return name; }

// {name, identifier = id} of each entity, in order.
template <class Entity>
QList<OSAGOItemEntity> osagoItemsOf(const QList<Entity>& entities) {
    QList<OSAGOItemEntity> items;
    items.reserve(entities.size());
    for (const Entity& e : entities) {
        items << OSAGOItemEntity{osagoItemName(e.name), osagoItemIdentifier(e.id)};
    }
    return items;
}

// The rows whose lower-cased name (absent: "") contains the lower-cased search text, in order; the
// whole list without a search text. The text is not trimmed: a trailing blank must match too.
QList<OSAGOItemEntity> osagoFilterList(const QList<OSAGOItemEntity>& list, const std::optional<QString>& searchText);

// Awaits one list made in the app (no back-end call, so nothing is logged) and turns its outcome
// into the done snapshot.
template <class Entity>
QCoro::Task<OSAGOItemListSnapshot> osagoLoadItems(QCoro::Task<QList<Entity>> call) {
    try {
        const QList<Entity> entities = co_await call;
        co_return OSAGOItemListSnapshot::withData(ConnectionState::done, osagoItemsOf(entities));
    } catch (...) {
        co_return OSAGOItemListSnapshot::withError(ConnectionState::done, mapToErrorModel(std::current_exception()));
    }
}

// Runs one back-end list request of `holder` (runCall, logged under `callName` when it fails): the
// done snapshot, or none when the holder has gone or closed meanwhile.
template <class Entity>
QCoro::Task<std::optional<OSAGOItemListSnapshot>> osagoFetchItems(QObject* holder, QString callName,
                                                                  QCoro::Task<QList<Entity>> call) {
    auto run = runCall(holder, std::move(callName), std::move(call));
    auto r = co_await run;
    if (r.dropped()) co_return std::nullopt;
    if (r.error) co_return OSAGOItemListSnapshot::withError(ConnectionState::done, *r.error);
    co_return OSAGOItemListSnapshot::withData(ConnectionState::done, osagoItemsOf(*r.value));
}
