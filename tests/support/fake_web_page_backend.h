#pragma once
// A web-view engine for tests: load() replays a scripted sequence of started addresses; a
// scripted certificate challenge is answered by the page's decision before anything loads.
#include "libs/app_web_view/web_page_backend.h"

#include <QList>
#include <optional>

class FakeWebPageBackend : public WebPageBackend {
    Q_OBJECT
public:
    using WebPageBackend::WebPageBackend;

    QList<QUrl> script;                                  // started after load(), in order
    std::optional<WebCertificateChallenge> challenge;    // asked before the first address
    QString failWith;                                    // reported after the script when set
    QList<QUrl> loads;                                   // addresses asked to load
    std::optional<bool> challengeAnswer;

    void load(const QUrl& url) override;
    QUrl currentUrl() const override { return m_current; }
    void stop() override { stopped = true; }
    bool stopped = false;                                // the rest of the script is not replayed

private:
    QUrl m_current;
};
