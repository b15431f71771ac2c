#include "features/osago/domain/osago_owner_cubit.h"

#include "moc_osago_owner_cubit.cpp"
