#pragma once
// The app's registrations against the loopback back-end: one definition, in tests/support.
#include "tests/support/loopback_start.h"
