#pragma once
// Opening a web page as an unnamed page of a router:
//   co_await router.pushScreen(AppWebViewPage::url(), AppWebViewPage::builder(address, title, onStarted));
// onPageStarted receives every address the page starts to load, in order; onLoadFailed a failed
// load (by default the error snack bar is shown; the caller may close the page).
#include "app/routing/screen_registry.h"

#include <functional>

namespace AppWebViewPage {
QUrl url();
PageBuilder builder(QUrl address, QString title, std::function<void(const QString&)> onPageStarted = {},
                    std::function<void(const QString&)> onLoadFailed = {});
} // namespace AppWebViewPage
