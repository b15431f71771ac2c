#pragma once
// Watches the addresses a payment page starts to load for the shop's return address, with the
// rules of one product. Only an address of the origin the page opened on (scheme, host and port,
// a default port written or not), or of one of the insurer's https hosts the build names, can
// answer (UrlPolicy::isPaymentReturnFrom): another site the page passes through, or the same host
// over plain http or on another port, cannot report a payment. The address the page opens with
// never counts; failure markers are checked before success markers (one may contain the other:
// "unsuccessful-payment" holds "successful-payment"); the first match decides, once per page.

#include <QObject>
#include <QStringList>
#include <QUrl>

class PaymentReturnWatcher : public QObject {
    Q_OBJECT
public:
    struct Rules {
        QStringList failure;
        QStringList success;
        // Match the address's path only (session parameters such as ";jsessionid=..." left out),
        // not its query: a marker in a query or a session id never counts.
        bool pathOnly = false;
        // Markers that are a fixed spelling of the shop ("orderId") match it exactly.
        Qt::CaseSensitivity markerCase = Qt::CaseInsensitive;
    };
    enum class Outcome { pending, failed, succeeded };

    PaymentReturnWatcher(QUrl openedWith, Rules rules, QObject* parent = nullptr);

    Outcome outcome() const { return m_outcome; }
    // Every address the page starts to load, in order.
    void pageStarted(const QString& address);

    // The part of an address the markers are looked for in.
    static QString matchedPart(const QUrl& address, bool pathOnly);

signals:
    void failed();
    void succeeded();

private:
    QUrl m_openedWith;
    Rules m_rules;
    Outcome m_outcome = Outcome::pending;
};
