#pragma once
// The bank and city lists of the calculator's pickers, one holder per picker page. A load shows
// its progress, ends with the list sorted by name or with the error (the page offers a retry), and
// a load already running is not started twice.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/async_status.h"
#include "foundation/domain/cubit.h"
#include "foundation/domain/holder_call.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <memory>

struct BankListState {
    AsyncSnapshot<QList<BankEntity>, ErrorModel> banks;
    bool operator==(const BankListState&) const = default;
};
BOOST_DESCRIBE_STRUCT(BankListState, (), (banks))

struct CityListState {
    AsyncSnapshot<QList<CityEntity>, ErrorModel> cities;
    bool operator==(const CityListState&) const = default;
};
BOOST_DESCRIBE_STRUCT(CityListState, (), (cities))

// The load both holders share: State has one snapshot of a list of named records (`Field`).
template <class State, class T, AsyncSnapshot<QList<T>, ErrorModel> State::*Field>
class NamedListCubit : public Cubit<State> {
public:
    using Snapshot = AsyncSnapshot<QList<T>, ErrorModel>;
    using Fetch = QCoro::Task<QList<T>> (IMortageCalc::*)();

    NamedListCubit(std::shared_ptr<IMortageCalc> calc, Fetch fetch, QString callName, QObject* parent)
        : Cubit<State>(State{}, parent), m_calc(std::move(calc)), m_fetch(fetch), m_callName(std::move(callName)) {}

    const Snapshot& snapshot() const { return this->state().*Field; }
    // The loaded records' names, in list order (empty until loaded).
    QStringList names() const {
        QStringList out;
        if (snapshot().data)
            for (const T& item : *snapshot().data) out << item.name;
        return out;
    }
    std::optional<T> itemAt(int index) const {
        const auto& data = snapshot().data;
        if (!data || index < 0 || index >= data->size()) return std::nullopt;
        return data->at(index);
    }

    QCoro::Task<> load() {
        if (snapshot().isWaiting()) co_return;
        // GCC 12 mis-addresses a member-pointer call on members inside the coroutine frame: take
        // both out first.
        std::shared_ptr<IMortageCalc> calc = m_calc;
        const Fetch fetch = m_fetch;
        publishSnapshot(Snapshot::waiting());
        auto call = runCall(this, m_callName, ((*calc).*fetch)());
        auto r = co_await call;
        if (r.dropped()) co_return;
        if (r.error) {
            publishSnapshot(Snapshot::withError(ConnectionState::done, *r.error));
            co_return;
        }
        std::optional<QList<T>>& items = r.value;
        // The letter groups of the picker need the names in order.
        std::stable_sort(items->begin(), items->end(),
                         [](const T& a, const T& b) { return QString::localeAwareCompare(a.name, b.name) < 0; });
        publishSnapshot(Snapshot::withData(ConnectionState::done, std::move(*items)));
    }

private:
    void publishSnapshot(Snapshot s) {
        State next = this->state();
        next.*Field = std::move(s);
        this->emitState(std::move(next));
    }

    std::shared_ptr<IMortageCalc> m_calc;
    Fetch m_fetch;
    QString m_callName;
};

class BankListCubit : public CUBIT_BASE(NamedListCubit<BankListState, BankEntity, &BankListState::banks>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the bank picker page")
    Q_PROPERTY(AsyncStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY statusChanged)
public:
    explicit BankListCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent = nullptr);
    Q_INVOKABLE void fetchBanks();
    AsyncStatus status() const { return AsyncStatus::of(snapshot()); }

signals:
    void statusChanged();

protected:
    void publish(const BankListState& previous) override {
        if (changed(previous, &BankListState::banks)) emit statusChanged();
    }
};

class CityListCubit : public CUBIT_BASE(NamedListCubit<CityListState, CityEntity, &CityListState::cities>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the city picker page")
    Q_PROPERTY(AsyncStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY statusChanged)
public:
    explicit CityListCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent = nullptr);
    Q_INVOKABLE void fetchCities();
    AsyncStatus status() const { return AsyncStatus::of(snapshot()); }

signals:
    void statusChanged();

protected:
    void publish(const CityListState& previous) override {
        if (changed(previous, &CityListState::cities)) emit statusChanged();
    }
};
