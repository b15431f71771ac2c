#include "foundation/data/network/reply_watch.h"

#include "foundation/data/network/cancel_token.h"

#include <QCoreApplication>

#include <algorithm>

ReplyWatch::ReplyWatch(QNetworkReply* reply, std::chrono::milliseconds connectTimeout,
                       std::chrono::milliseconds receiveTimeout, CancelToken* cancelToken, qint64 maxBytes,
                       std::chrono::milliseconds deadline)
    : m_reply(reply), m_receiveTimeout(receiveTimeout), m_maxBytes(maxBytes) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        QPointer<ReplyWatch> self(this);
        deliverPostedEnd();
        if (!self || endIsComing()) return;
        settle(End::timedOut);
        abortReply();
    });
    connect(reply, &QNetworkReply::finished, this, [this] { settle(End::finished); });
    connect(reply, &QObject::destroyed, this, [this] { settle(End::lost); });
    // Any sign of traffic means the connection stands; from then on the receive time-out applies
    // to each silent stretch.
    connect(reply, &QNetworkReply::requestSent, this, &ReplyWatch::onProgress);
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) { if (sent > 0) onProgress(); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        onProgress();
        checkSize(std::max(received, total));
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        onProgress();
        // The announced length refuses an oversized answer before any of its body is read.
        if (m_reply) checkSize(m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    connect(reply, &QIODevice::readyRead, this, &ReplyWatch::onProgress);
    if (cancelToken) {
        connect(cancelToken, &CancelToken::cancelled, this, [this] {
            settle(End::cancelled);
            abortReply();
        });
    }
    if (connectTimeout.count() > 0) m_timer.start(connectTimeout);
    if (deadline.count() > 0) {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            QPointer<ReplyWatch> self(this);
            deliverPostedEnd();
            if (!self || endIsComing()) return;
            m_deadlinePassed = true;
            settle(End::timedOut);
            abortReply();
        });
        m_deadline.start(deadline);
    }
}

void ReplyWatch::onProgress() {
    if (m_settled) return;
    m_connected = true;
    if (m_receiveTimeout.count() > 0) m_timer.start(m_receiveTimeout);
    else m_timer.stop();
}

void ReplyWatch::checkSize(qint64 announcedOrReceived) {
    if (m_settled || m_maxBytes <= 0 || announcedOrReceived <= m_maxBytes) return;
    settle(End::tooLarge);
    abortReply();
}

// Qt's HTTP thread reports a failed answer in two steps, its error and then its end; on a busy
// machine a timer may fire between them. The answer has ended then: it is not a time-out, and an
// abort would report a second error (Qt warns "this method must only be called once").
bool ReplyWatch::endIsComing() const { return m_settled || (m_reply && m_reply->error() != QNetworkReply::NoError); }

// The HTTP thread's error or end may already be posted to the reply, not yet delivered: it is
// delivered first, so a limit that fires just after the answer ended does not abort it (an abort
// then meets the posted error and Qt warns as above). Delivering may settle the watch, and whoever
// awaits it may then delete it.
void ReplyWatch::deliverPostedEnd() {
    if (QNetworkReply* reply = m_reply.data()) QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
}

void ReplyWatch::abortReply() {
    if (m_reply && !m_reply->isFinished() && m_reply->error() == QNetworkReply::NoError) m_reply->abort();
}

void ReplyWatch::settle(End end) {
    if (m_settled) return;
    m_settled = true;
    m_end = end;
    m_timer.stop();
    m_deadline.stop();
    emit settled();
}

#include "moc_reply_watch.cpp"
