#pragma once
// The policyholder form's holder: made by the form's route from the current draft's policyholder
// (the default state without one) and handed on to the travellers step. It stores nothing itself:
// the form writes the state into the draft.

#include "foundation/domain/cubit.h"
#include "features/product/domain/product_insured_state.h"

#include <QtQml/qqmlregistration.h>

// The fields a setValues call replaces; an absent one keeps its value (an empty text clears).
struct ProductInsuredValues {
    std::optional<ProductPassport> docType;
    std::optional<QString> identityDocument;
    std::optional<QString> lastName;
    std::optional<QString> firstName;
    std::optional<QString> patronymic;
    std::optional<QString> birthDate;
    std::optional<QString> series;
    std::optional<QString> number;
    std::optional<QString> issuedBy;
    std::optional<QString> departmentCod;
    std::optional<QString> dateOfIssue;
    std::optional<QString> registrationAddress;
    std::optional<QString> surnameAndNameAsInThePassport;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<ProductGenderType> gender;
    std::optional<int> genderIndex;
    std::optional<ProductEnteringAnAddressState> productEnteringAnAddressState;

    ProductInsuredState applyTo(ProductInsuredState state) const;
};

class ProductInsuredCubit : public CUBIT_BASE(Cubit<ProductInsuredState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the policyholder form's route")
public:
    explicit ProductInsuredCubit(ProductInsuredState initial = {}, QObject* parent = nullptr)
        : Cubit(std::move(initial), parent) {}

    void setValues(const ProductInsuredValues& values) { emitState(values.applyTo(state())); }
};
