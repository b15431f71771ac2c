#pragma once
// The places of one map screen: what was loaded, what passes the active chip, and what the search
// page shows (as lists of values; the pages make their list models of them). The concrete holders (offices, clinics) add the request and their chip rule.

#include "foundation/domain/cubit.h"
#include "features/map/domain/filter_cubit.h"
#include "features/map/domain/map_state.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class MapCubit : public CUBIT_BASE(Cubit<MapState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the map screens")
    // No list yet and no failure: the page shows its progress.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    // The first load failed: the page shows the error view with a retry.
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString currentSearchText READ currentSearchText NOTIFY stateChanged)
public:
    explicit MapCubit(FilterCubit* filterCubit, QObject* parent = nullptr);
    ~MapCubit() override;

    // Loads the places (the concrete holder's request).
    virtual QCoro::Task<> fetchList() = 0;
    Q_INVOKABLE void startFetchList() { fetchList(); }
    Q_INVOKABLE void retry();

    // Narrows the filtered places to `text`; an empty text shows the filtered places again.
    Q_INVOKABLE void updateRequestText(const QString& text);
    // Clears the search (the search page, once, when it opens).
    Q_INVOKABLE void resetRequestText();
    // `list` narrowed by the stored search text (a copy when there is none).
    QList<MapEntity> checkSearchedList(const QList<MapEntity>& list) const;
    // Whether `place` matches `text`: its name, or failing that its address, contains it, both
    // lower-cased without regard to language.
    static bool matches(const MapEntity& place, const QString& text);

    bool loading() const;
    bool failed() const;
    QString errorMessage() const;
    QString currentSearchText() const { return state().currentSearchText; }
    FilterCubit* filterCubit() const { return m_filterCubit; }

signals:
    // Once per failed load: what the error snack bar shows.
    void loadFailed(const QString& title, const QString& subtitle);

protected:
    // The chip rule of the concrete holder; `active` is empty only before the chips have loaded,
    // which counts as "Все".
    virtual QList<MapEntity> applyFilter(const QList<MapEntity>& source, const QList<FilterEntity>& active) const = 0;
    // Title and subtitle of the error snack bar for a failed load.
    virtual std::pair<QString, QString> errorSnack(const ErrorModel& error) const;

    // The load pattern shared by the concrete holders. `request` is called before the first
    // suspension only; callers keep it in a named local (a temporary lambda passed by value into
    // a coroutine is freed early by this compiler).
    using PlacesRequest = std::function<QCoro::Task<QList<MapEntity>>()>;
    QCoro::Task<> runLoad(const PlacesRequest& request);
    // The back-end call a failed load names in the failed-call log.
    virtual QString loadCallName() const = 0;
    void onClose() override;

private:
    void onFilterState(const FilterState& filter);
    QList<FilterEntity> activeFilters() const;

    QPointer<FilterCubit> m_filterCubit;
    QMetaObject::Connection m_filterStreamSubscription;
    std::optional<FilterState> m_lastFilterState;
    bool m_loadedOnce = false;
};
