/*
 * Driver's full name, using the rule shared with the insured person.
 */
#include "features/osago/domain/osago_driver_entity.h"

#include "features/osago/domain/osago_insured_entity.h"

QString OSAGODriverEntity::getFullName() const { return osagoFullName(lastname, name, patronymic); }
