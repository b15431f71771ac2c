#pragma once
// What the pages of the vehicle chain share: the chain's holder, the drafts and the router, the
// nameplate of the picks so far, and, for the list steps, the rows with the earlier choice marked,
// the search text, the empty-list message, the load error banner and the tap on a row.

#include "features/osago/domain/osago_item_list.h"
#include "features/osago/domain/osago_search_list_cubit.h"
#include "features/osago/domain/osago_vehicle_cubit.h"
#include "features/osago/presentation/vehicle/osago_vehicle_list_model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class OSAGODraftCubit;
class StackRouter;
struct PageRouteInfo;

class OSAGOVehicleStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the vehicle routes")
    // The category of the current picks (0 when none): the nameplate's title.
    Q_PROPERTY(int categoryId READ categoryId NOTIFY changed)
    Q_PROPERTY(QStringList nameplateTexts READ nameplateTexts NOTIFY changed)
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
    // The search field's text ("" on steps without one).
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
public:
    OSAGOVehicleStep(OSAGOVehicleCubit& vehicle, OSAGODraftCubit& drafts, StackRouter& router,
                     QObject* parent = nullptr);

    OSAGOVehicleCubit* vehicle() const { return m_vehicle.data(); }
    int categoryId() const;
    // The picks so far that the page's nameplate lists (empty: no nameplate).
    virtual QStringList nameplateTexts() const { return {}; }
    virtual QString titleKey() const = 0;
    virtual QString searchText() const { return {}; }
    virtual void setSearchText(const QString& text) { Q_UNUSED(text); }

signals:
    void changed();

protected:
    std::optional<OSAGOItemEntity> current(OSAGOVehicleCubit::Slot slot) const;
    std::optional<OSAGOItemEntity> history(OSAGOVehicleCubit::Slot slot) const;
    // Opens the next page; a navigation that fails is shown.
    void open(const PageRouteInfo& route);

    QPointer<OSAGOVehicleCubit> m_vehicle;
    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
};

class OSAGOVehicleListStep : public OSAGOVehicleStep {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the vehicle routes")
    Q_PROPERTY(OSAGOVehicleListModel* items READ items CONSTANT)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    // "list_is_empty", "not_everything_found" (a search text is set), or "" when rows are shown.
    Q_PROPERTY(QString emptyKey READ emptyKey NOTIFY changed)
public:
    // grouped: rows under first letters (the makes).
    OSAGOVehicleListStep(OSAGOVehicleCubit& vehicle, OSAGODraftCubit& drafts, StackRouter& router, bool grouped,
                         QObject* parent = nullptr);

    OSAGOVehicleListModel* items() const { return m_items; }
    bool waiting() const;
    QString searchText() const override;
    void setSearchText(const QString& text) override;
    QString emptyKey() const;

    // A tap on the row of that position in the shown (filtered) list.
    Q_INVOKABLE void tap(int position);

protected:
    // The loaded list; the search steps read it from their search holder.
    virtual std::optional<OSAGOItemListSnapshot> snapshot() const;
    // The history slot that marks the earlier choice.
    virtual std::optional<OSAGOItemEntity> historySlot() const = 0;
    virtual void picked(const QString& name, qint64 identifier) = 0;
    // Whether a failed load shows the error banner.
    virtual bool reportsLoadErrors() const { return true; }

    // Rebuilds the rows; shows a load error once. Call whenever a holder changes.
    void refresh();
    void watch(CubitBase* holder);
    // A search step: the holder of the list and the search text, which filters the rows.
    template <class SearchHolder>
    void searchIn(SearchHolder& holder) {
        m_search = &holder;
        m_searchHolder = &holder;
        watch(&holder);
    }

private:
    const OSAGOSearchList* search() const { return m_searchHolder ? m_search : nullptr; }

    OSAGOVehicleListModel* m_items;
    OSAGOSearchList* m_search = nullptr;
    QPointer<CubitBase> m_searchHolder;
    bool m_errorReported = false;
};
