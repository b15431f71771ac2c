/*
 * Maps the empty key to the clinic bundle; the second string is empty.
 */
#include "features/offices/domain/office_marker_icons.h"

MarkerIcons officeMarkerIcons() { return {{{QString(), MarkerIconBundle::named("clinic")}}, QString()}; }
