#pragma once
// The body of a request that changes state (a confirmation, a payment, an application): it is
// read once and cannot be rewound before its answer starts. Qt's HTTP channel sends a request
// again when the connection closes before the answer (a kept-alive connection the server
// dropped, a cut line), and rewinds the body to do so; this body refuses, so Qt fails the reply
// (ContentReSendError) and the request never leaves twice without the customer. Once the answer
// has its status the server has the request: Qt rewinds then only to be ready for a 307/308
// redirect (which the client follows itself, with a new request), and that is allowed.

#include <QByteArray>
#include <QIODevice>
#include <QNetworkReply>
#include <QPointer>

class SendOnceBody : public QIODevice {
public:
    explicit SendOnceBody(QByteArray bytes, QObject* parent = nullptr);
    // Reads `source` (opened for reading, of a known size), which it takes as its child.
    explicit SendOnceBody(QIODevice* source, QObject* parent = nullptr);

    // The reply whose answer lets the body be rewound.
    void answeredBy(QNetworkReply* reply) { m_reply = reply; }

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool reset() override;
    // Only where it stands: going back would send bytes twice.
    bool seek(qint64 pos) override;
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    QPointer<QIODevice> m_source;
    QPointer<QNetworkReply> m_reply;
    qint64 m_read = 0;
};
