#pragma once
// Page builders of the About and SOS pages.

#include "foundation/routing/screen_registry.h"

class ContentPageTools;
class QObject;

namespace AboutPages {
ScreenBinding about();
ScreenBinding sos();
// The tools of the About and SOS pages over the registered services, owned by `parent`.
ContentPageTools* contentPageTools(QObject* parent);
} // namespace AboutPages
