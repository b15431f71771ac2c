#pragma once
// The calculation request of the results page, one visit of the mortgage flow long. A request
// already on its way is not sent again; a failure keeps its message for the page's banner.

#include "foundation/domain/cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"

#include <QtQml/qqmlregistration.h>

#include <memory>


struct FeedbackState {
    Q_GADGET
    QML_VALUE_TYPE(feedbackState)
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString message MEMBER message)
public:
    enum Kind { FeedbackInitial, FeedbackLoading, FeedbackComplete, FeedbackError };
    Q_ENUM(Kind)
    Kind kind = FeedbackInitial;
    QString message; // FeedbackError only
    bool operator==(const FeedbackState&) const = default;
};

class FeedbackCubit : public CUBIT_BASE(Cubit<FeedbackState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the mortgage flow for each visit")
    Q_PROPERTY(FeedbackState feedback READ feedback NOTIFY feedbackChanged)
public:
    explicit FeedbackCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent = nullptr);
    FeedbackState feedback() const { return state(); }
    // Never fails to the caller: the outcome is the state.
    QCoro::Task<> sendFeedback(MortgageCalculatorFeedbackFormEntity entity);

signals:
    void feedbackChanged();

protected:
    void publish(const FeedbackState&) override { emit feedbackChanged(); }

private:
    std::shared_ptr<IMortageCalc> m_calc;
};
