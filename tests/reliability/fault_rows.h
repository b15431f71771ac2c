#pragma once
// The fault table's rows by area (tests/support/fault_table.h says how a row is made), and the
// probes the rows share.

#include "libs/base/json_codec.h"
#include "foundation/utils/json_union.h"
#include "tests/reliability/reliability_fixtures.h"
#include "tests/support/fault_table.h"

#include <QList>

namespace reliability {

QList<FaultRow> accountRows();  // accounts, profile, notifications, update check, debug tools
QList<FaultRow> contentRows();  // stories, store, onboarding, documents, support, maps
QList<FaultRow> scannerRows();
QList<FaultRow> osagoRows();
QList<FaultRow> travelRows();
QList<FaultRow> mortgageRows();
QList<FaultRow> dmsRows();
QList<FaultRow> policiesRows(); // policies, the home list, bonus-malus
// Every row of the table.
QList<FaultRow> allFaultRows();

// Calls whose answer carries nothing the app reads: any 200 is a success, whatever its body.
Accepted bodyUnused(const QString& why = {});

template <class T>
QCoro::Task<> withoutResult(QCoro::Task<T> task) {
    co_await task;
}

// Any snapshot: waiting, its error, its data as JSON text.
template <class S>
FaultView snapshotView(const S& s) {
    return FaultView{s.isWaiting(), errorOf(s), s.data ? toJsonText(*s.data) : QString()};
}
template <class S>
FaultView snapshotView(const std::optional<S>& s) {
    if (!s) return {};
    return snapshotView(*s);
}

// A page opened anew for every call (its holder loads once per opening): each start makes a new
// holder with `make`, and the view reads the newest.
template <class H>
FaultProbe openingProbe(std::function<std::shared_ptr<H>()> make, std::function<QCoro::Task<>(H&)> run,
                        std::function<FaultView(const H&)> view) {
    auto current = std::make_shared<std::shared_ptr<H>>();
    auto running = std::make_shared<bool>(false);
    return FaultProbe{[make, run, current, running] {
                          *current = make();
                          fault_detail::markRunning(run(**current), running);
                      },
                      [view, current, running] {
                          FaultView v = *current ? view(**current) : FaultView{};
                          v.busy = v.busy || *running;
                          return v;
                      }};
}

// A state that is one of initial, loading, data (`Data`) or failure.
template <class Data, class U>
FaultView unionView(const U& u) {
    FaultView v;
    v.busy = unionCase<UnionLoading>(u) != nullptr;
    if (const auto* f = unionCase<UnionFailure>(u)) v.error = f->error;
    if (const auto* d = unionCase<Data>(u)) v.data = toJsonText(*d);
    return v;
}

} // namespace reliability
