#pragma once
// Downloads push pictures with a plain client of its own (no base URL, no interceptors, no app
// headers). Only https addresses, only a 200 answer of an image type, at most maxBytes; every
// picture gets a file of its own so two messages never overwrite each other's picture.

#include "features/notification/domain/push_picture_source.h"

#include <QList>
#include <QSslCertificate>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

class PushPictureDownloader : public PushPictureSource {
public:
    struct Options {
        qint64 maxBytes = 5 * 1024 * 1024;
        std::chrono::milliseconds timeout{30000};
        int keepFiles = 20;                    // older pictures are removed
        QList<QSslCertificate> extraCaCertificates; // trusted besides the system's (tests)
    };
    static constexpr const char* filePrefix = "push_picture_";

    // directory: where pictures are kept (the app's documents directory).
    explicit PushPictureDownloader(QString directory, Options options);
    explicit PushPictureDownloader(QString directory) : PushPictureDownloader(std::move(directory), Options{}) {}
    ~PushPictureDownloader() override;

    QCoro::Task<std::optional<QString>> download(QString url) override;

    const QString& directory() const { return m_directory; }

private:
    QString m_directory;
    Options m_options;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};
