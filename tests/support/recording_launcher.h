#pragma once
// A URL launcher that opens nothing and records what it was asked and given.

#include "app/routing/routing_utils.h"

#include <QList>
#include <QStringList>

class RecordingLauncher : public UrlLauncher {
public:
    QCoro::Task<bool> canLaunch(QUrl url) override {
        asked << url.toString();
        co_return canOpen;
    }
    QCoro::Task<bool> launch(QUrl url) override {
        launched << url.toString();
        launchedEncoded << url.toEncoded();
        co_return true;
    }
    bool canOpen = true;
    QStringList asked;
    QStringList launched;
    QList<QByteArray> launchedEncoded; // what the platform is handed
};
