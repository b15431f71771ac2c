#pragma once
// Watches the addresses a payment page loads for the shop's answer. Each product brings its rule
// of success; failure ("unsuccessful-payment") is checked first, because the success marker is
// part of it. The address the page was opened with never counts (a payment link may carry its
// return addresses in its query), and a page answers once: later addresses are ignored.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class PaymentReturnWatcher : public QObject {
    Q_OBJECT
public:
    enum class Outcome { pending, failed, paid };
    using Rule = std::function<bool(const QUrl&)>;

    static constexpr const char* failureMarker = "unsuccessful-payment";
    static constexpr const char* successMarker = "successful-payment";

    PaymentReturnWatcher(QUrl openedWith, Rule isSuccess, Rule isFailure, QObject* parent = nullptr);

    // The whole address, or its path only, holds the marker.
    static Rule addressContains(QString marker);
    static Rule pathContains(QString marker);

    Outcome outcome() const { return m_outcome; }
    // Every address the page starts to load, in order.
    void pageStarted(const QString& address);

signals:
    void paymentFailed();
    void paymentSucceeded();

private:
    QUrl m_openedWith;
    Rule m_isSuccess;
    Rule m_isFailure;
    Outcome m_outcome = Outcome::pending;
};
