#pragma once
// The dates step's holder: the policy kind (its tab) from the first tab change on, and the dates
// with the contract kind when the step's button passes.

#include "foundation/domain/cubit.h"
#include "features/product/domain/product_travel_dates_state.h"

#include <QtQml/qqmlregistration.h>

class ProductTravelDatesCubit : public CUBIT_BASE(Cubit<ProductTravelDatesState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dates step's route")
    // The tab shown: 0 one trip, 1 several trips.
    Q_PROPERTY(int kindIndex READ kindIndex NOTIFY kindChanged)
    Q_PROPERTY(bool multiple READ multiple NOTIFY kindChanged)
public:
    explicit ProductTravelDatesCubit(ProductTravelDatesState initial = {}, QObject* parent = nullptr)
        : Cubit(std::move(initial), parent) {}

    // 0 one trip, 1 several trips.
    Q_INVOKABLE void setSelectedIndex(int index);
    void setValues(const QString& startDate, const QString& endDate, const QString& countDay);

    int kindIndex() const { return multiple() ? 1 : 0; }
    bool multiple() const { return state().policyParametersType == PolicyParametersType::multiple; }

signals:
    void kindChanged();

protected:
    void publish(const ProductTravelDatesState& previous) override {
        if (changed(previous, &ProductTravelDatesState::policyParametersType)) emit kindChanged();
    }
};
