/*
 * Builds the shared full-name text from the three optional name parts, and the insured person's
 * name from it.
 */
#include "features/osago/domain/osago_insured_entity.h"

QString osagoFullName(const std::optional<QString>& lastname, const std::optional<QString>& name,
                      const std::optional<QString>& patronymic) {
    // Only the ends are trimmed. For example, last name "A", no first name and patronymic "C" give
    // "A  C".
    return (lastname.value_or(QString()) + QLatin1Char(' ') + name.value_or(QString()) + QLatin1Char(' ')
            + patronymic.value_or(QString()))
        .trimmed();
}

QString OSAGOInsuredEntity::getFullName() const { return osagoFullName(lastname, name, patronymic); }
