/*
 * Gives the owner's full name by passing last name, name and patronymic to osagoFullName.
 */
#include "features/osago/domain/osago_owner_entity.h"

#include "features/osago/domain/osago_insured_entity.h"

QString OSAGOOwnerEntity::getFullName() const { return osagoFullName(lastname, name, patronymic); }
