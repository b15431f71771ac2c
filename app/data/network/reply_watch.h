#pragma once
// Watches one network reply for the client: the connect and receive time-outs, cancellation and
// the reply vanishing with its manager. `settled` fires exactly once.

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

class CancelToken;

class ReplyWatch : public QObject {
    Q_OBJECT
public:
    enum class End { finished, timedOut, cancelled, lost };

    ReplyWatch(QNetworkReply* reply, std::chrono::milliseconds connectTimeout,
               std::chrono::milliseconds receiveTimeout, CancelToken* cancelToken);
    End end() const { return m_end; }
    bool isSettled() const { return m_settled; }
    // Which phase timed out, for the error text.
    bool connected() const { return m_connected; }

signals:
    void settled();

private:
    void onProgress();
    void settle(End end);

    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    std::chrono::milliseconds m_receiveTimeout;
    End m_end = End::finished;
    bool m_settled = false;
    bool m_connected = false;
};
