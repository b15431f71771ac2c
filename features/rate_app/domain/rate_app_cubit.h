#pragma once

#include "foundation/domain/cubit.h"

#include <boost/describe.hpp>

#include <QtQml/qqmlregistration.h>

struct RateAppState {
    bool isNeedShowReview = false;
    bool isNeedShowComplete = false;
    bool waiting = false; // the review is being sent
    bool operator==(const RateAppState&) const = default;
};
BOOST_DESCRIBE_STRUCT(RateAppState, (), (isNeedShowReview, isNeedShowComplete, waiting))

// What the rating sheet shows: the stars, the review form, the progress or the thanks.
class RateAppCubit : public CUBIT_BASE(Cubit<RateAppState>) {
    Q_OBJECT
public:
    explicit RateAppCubit(QObject* parent = nullptr) : Cubit(RateAppState{}, parent) {}
    void showReview() { emitWith([](RateAppState& s) { s.isNeedShowReview = true; }); }
    void showProgress() { emitWith([](RateAppState& s) { s.waiting = true; }); }
    // A review that could not be sent: the form again, as it was.
    void showForm() { emitWith([](RateAppState& s) { s.waiting = false; }); }
    void showComplete() {
        emitWith([](RateAppState& s) {
            s.isNeedShowComplete = true;
            s.waiting = false;
        });
    }

private:
    template <class F>
    void emitWith(F change) {
        RateAppState next = state();
        change(next);
        emitState(next);
    }
};
