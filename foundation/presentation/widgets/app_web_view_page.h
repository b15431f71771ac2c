#pragma once
// Opening a web page as an unnamed page of a router:
//   co_await router.pushScreen(AppWebViewPage::url(), AppWebViewPage::builder(address, title, onStarted));
// onPageStarted receives every address the page starts to load, in order; onLoadFailed a failed
// load (by default the error snack bar is shown; the caller may close the page).
#include "foundation/routing/screen_registry.h"

#include <functional>
#include <optional>

namespace AppWebViewPage {
QUrl url();
PageBuilder builder(QUrl address, QString title, std::function<void(const QString&)> onPageStarted = {},
                    std::function<void(const QString&)> onLoadFailed = {});
// Tests run pages without the web engine: the page then loads this view instead (an empty URL
// loads none) and the test attaches its own engine to the page's controller.
void setEngineViewForTests(std::optional<QUrl> view);
} // namespace AppWebViewPage
