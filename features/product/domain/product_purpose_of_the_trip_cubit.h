#pragma once
// The purpose step's holder: the chosen row, its label, its class and, for a working trip, the
// chosen profession.

#include "foundation/domain/cubit.h"
#include "features/product/domain/product_purpose_of_the_trip_state.h"

#include <QtQml/qqmlregistration.h>

class ProductPurposeOfTheTripCubit : public CUBIT_BASE(Cubit<ProductPurposeOfTheTripState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the purpose step's route")
    // The chosen row, -1 while none is.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(bool showTextForm READ showTextForm NOTIFY changed)
public:
    explicit ProductPurposeOfTheTripCubit(ProductPurposeOfTheTripState initial = {}, QObject* parent = nullptr)
        : Cubit(std::move(initial), parent) {}

    // An absent argument keeps its value; the profession field shows for the work row (3).
    void setValues(std::optional<ProductPurposeOfTheTripType> type, std::optional<QString> valueTextForm,
                   std::optional<int> selectedIndex = std::nullopt, std::optional<QString> selectedValue = std::nullopt);

    int selectedIndex() const { return state().selectedIndex.value_or(-1); }
    bool showTextForm() const { return state().showTextForm; }

signals:
    void changed();

protected:
    void publish(const ProductPurposeOfTheTripState&) override { emit changed(); }
};
