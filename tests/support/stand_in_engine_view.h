#pragma once
// An engine view for offscreen web pages (AppWebViewPage::setEngineViewForTests): its engine starts
// the test's addresses inside load(), as the real engine may while the page's screen is still being
// built. Every engine made is counted, so a page that makes its engine again is seen.
#include "tests/support/fake_web_page_backend.h"

#include <QList>
#include <QUrl>

namespace test_support {

class StandInEngine : public FakeWebPageBackend {
    Q_OBJECT
public:
    explicit StandInEngine(QObject* parent = nullptr);

    // Every engine made from now on starts `script` when it loads; the counts start again.
    static void reset(QList<QUrl> script);
    // Engines made since reset(), and the addresses all of them were asked to load, in order.
    static int made();
    static QList<QUrl> loadsOfAll();

    void load(const QUrl& url) override;
};

// The view's address; its engine type is registered for QML on the first call.
QUrl standInEngineViewUrl();

} // namespace test_support
