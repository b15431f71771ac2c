/*
 * A read-only device that hands its bytes, held in memory or read from a child source, to the
 * network stack once; m_read counts what has gone out, so seek succeeds only at the current
 * position and reset only once the reply given to answeredBy has a status code.
 */
#include "foundation/data/network/send_once_body.h"

#include <algorithm>
#include <cstring>

SendOnceBody::SendOnceBody(QByteArray bytes, QObject* parent) : QIODevice(parent), m_bytes(std::move(bytes)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

SendOnceBody::SendOnceBody(QIODevice* source, QObject* parent) : QIODevice(parent), m_source(source) {
    source->setParent(this);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SendOnceBody::size() const { return m_source ? m_source->size() : m_bytes.size(); }

bool SendOnceBody::reset() {
    // Before the reply has a status, the refused rewind makes Qt fail the reply instead of sending
    // it again.
    if (!m_reply || !m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return false;
    if (m_source && !m_source->reset()) return false;
    m_read = 0;
    return QIODevice::seek(0);
}

bool SendOnceBody::seek(qint64 pos) { return pos == m_read && QIODevice::seek(pos); }

bool SendOnceBody::atEnd() const { return m_read >= size(); }

qint64 SendOnceBody::readData(char* data, qint64 maxSize) {
    qint64 n = 0;
    if (m_source) {
        n = m_source->read(data, maxSize);
        if (n < 0) return -1;
    } else {
        n = std::min<qint64>(maxSize, m_bytes.size() - m_read);
        if (n > 0) std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
    }
    m_read += std::max<qint64>(n, 0);
    return n;
}
