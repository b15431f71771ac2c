/*
 * Builds the policyholder's short and full display names.
 */
#include "features/product/domain/product_insured_state.h"

namespace {
// An empty name gives nothing, and "Анна" gives "А.".
QString initial(const QString& name) { return name.isEmpty() ? QString() : name.left(1) + QLatin1Char('.'); }
} // namespace

QString ProductInsuredState::getFio() const {
    return (lastName + QLatin1Char(' ') + initial(firstName) + QLatin1Char(' ') + initial(patronymic)).trimmed();
}

QString ProductInsuredState::getFullName() const {
    return (lastName + QLatin1Char(' ') + firstName + QLatin1Char(' ') + patronymic).trimmed();
}
