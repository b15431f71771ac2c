#pragma once
// A URL launcher that opens nothing and records what it was asked and given (and can refuse, as
// the platform does: by answering false).

#include "foundation/routing/routing_utils.h"
#include "tests/support/answer_later.h"

#include <QList>
#include <QStringList>

class RecordingLauncher : public UrlLauncher {
public:
    QCoro::Task<bool> canLaunch(QUrl url) override {
        asked << url.toString();
        co_await test_support::answerLater();
        co_return canOpen;
    }
    QCoro::Task<bool> launch(QUrl url) override {
        launched << url.toString();
        launchedEncoded << url.toEncoded();
        co_await test_support::answerLater();
        co_return !launchFails;
    }
    bool canOpen = true;
    bool launchFails = false; // the platform refuses what it is handed
    QStringList asked;
    QStringList launched;
    QList<QByteArray> launchedEncoded; // what the platform is handed
};
