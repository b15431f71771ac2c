#pragma once
// Watches one network reply for the client: the connect and receive time-outs, an overall
// deadline that no trickle of bytes extends, cancellation and the reply vanishing with its
// manager, and answers over the size limit. `settled` fires exactly once.

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

class CancelToken;

class ReplyWatch : public QObject {
    Q_OBJECT
public:
    enum class End { finished, timedOut, cancelled, lost, tooLarge };

    // maxBytes, deadline: 0 for none.
    ReplyWatch(QNetworkReply* reply, std::chrono::milliseconds connectTimeout,
               std::chrono::milliseconds receiveTimeout, CancelToken* cancelToken, qint64 maxBytes = 0,
               std::chrono::milliseconds deadline = std::chrono::milliseconds(0));
    End end() const { return m_end; }
    bool isSettled() const { return m_settled; }
    // Which phase timed out, for the error text.
    bool connected() const { return m_connected; }
    bool deadlinePassed() const { return m_deadlinePassed; }

signals:
    void settled();

private:
    void onProgress();
    void checkSize(qint64 announcedOrReceived);
    void settle(End end);
    bool endIsComing() const;
    void deliverPostedEnd();
    void abortReply();

    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    QTimer m_deadline;
    std::chrono::milliseconds m_receiveTimeout;
    qint64 m_maxBytes = 0;
    End m_end = End::finished;
    bool m_settled = false;
    bool m_connected = false;
    bool m_deadlinePassed = false;
};
