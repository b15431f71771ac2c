#pragma once
// Lets a caller abandon requests it started; a cancelled request fails with HttpError::Kind::cancelled.

#include <QObject>

#include <memory>

class CancelToken : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<CancelToken> create() { return std::make_shared<CancelToken>(); }
    void cancel();
    bool isCancelled() const { return m_cancelled; }
signals:
    void cancelled();
private:
    bool m_cancelled = false;
};
