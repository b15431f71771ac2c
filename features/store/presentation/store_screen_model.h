#pragma once
// The buy tab over the app-wide store list: progress, the cards by the list rules, the error
// snack bar of a failed load, and what a card's tap opens.

#include "foundation/domain/value_list_model.h"
#include "features/store/presentation/store_sections_rows.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class StoreGlobalCubit;
struct StoreGlobalState;
class StackRouter;

class StoreScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    // True until a load has ended: a restored list shows only after the next load.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    using EventSink = std::function<void(const QString&)>;
    StoreScreenModel(StoreGlobalCubit& cubit, EventSink events, StackRouter* router, QObject* parent = nullptr);
    ~StoreScreenModel() override;

    bool loading() const;
    bool empty() const;
    ValueListModelBase* rows() { return &m_rows; }

    // The card of that row was tapped in `item` (its page's router opens product links).
    Q_INVOKABLE void open(int index, QObject* item);

signals:
    void changed();

private:
    void onState();

    QPointer<StoreGlobalCubit> m_cubit;
    EventSink m_events;
    QPointer<StackRouter> m_router;
    std::unique_ptr<StoreGlobalState> m_last;
    ValueListModel<StoreCardRow> m_rows;
};
