/*
 * Merges a partial set of policyholder fields into a copy of the state, which setValues then
 * emits.
 */
#include "features/product/domain/product_insured_cubit.h"

namespace {
// Copies a field only when the optional holds a value, so an empty text that is present still
// overwrites the field.
template <class T>
void take(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}
} // namespace

ProductInsuredState ProductInsuredValues::applyTo(ProductInsuredState s) const {
    take(s.docType, docType);
    take(s.identityDocument, identityDocument);
    take(s.lastName, lastName);
    take(s.firstName, firstName);
    take(s.patronymic, patronymic);
    take(s.birthDate, birthDate);
    take(s.series, series);
    take(s.number, number);
    take(s.issuedBy, issuedBy);
    take(s.departmentCod, departmentCod);
    take(s.dateOfIssue, dateOfIssue);
    take(s.registrationAddress, registrationAddress);
    take(s.surnameAndNameAsInThePassport, surnameAndNameAsInThePassport);
    take(s.email, email);
    take(s.phone, phone);
    take(s.gender, gender);
    take(s.genderIndex, genderIndex);
    // When given, the picker's whole state is replaced, not merged.
    take(s.productEnteringAnAddressState, productEnteringAnAddressState);
    return s;
}

#include "moc_product_insured_cubit.cpp"
