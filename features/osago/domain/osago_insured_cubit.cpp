#include "features/osago/domain/osago_insured_cubit.h"

#include "moc_osago_insured_cubit.cpp"
