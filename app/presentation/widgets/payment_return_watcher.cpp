/*
 * Decides a payment's outcome from the addresses its page loads. The first address that matches a
 * rule sets the outcome and emits exactly one signal, and every later address is ignored.
 */
#include "app/presentation/widgets/payment_return_watcher.h"

PaymentReturnWatcher::PaymentReturnWatcher(QUrl openedWith, Rule isSuccess, Rule isFailure, QObject* parent)
    : QObject(parent), m_openedWith(std::move(openedWith)), m_isSuccess(std::move(isSuccess)),
      m_isFailure(std::move(isFailure)) {}

PaymentReturnWatcher::Rule PaymentReturnWatcher::addressContains(QString marker) {
    // This matches anywhere in the full address, query included; pathContains looks at the path
    // only.
    return [marker](const QUrl& url) { return url.toString().contains(marker); };
}

PaymentReturnWatcher::Rule PaymentReturnWatcher::pathContains(QString marker) {
    return [marker](const QUrl& url) { return url.path().contains(marker); };
}

void PaymentReturnWatcher::pageStarted(const QString& address) {
    if (m_outcome != Outcome::pending) return;
    const QUrl url(address);
    // Comparing with normalised path segments treats /pay/./x and /pay/x as the same opening
    // address; an empty openedWith turns this skip off.
    if (!m_openedWith.isEmpty() && url.adjusted(QUrl::NormalizePathSegments) == m_openedWith.adjusted(QUrl::NormalizePathSegments))
        return;
    // A null rule counts as no match.
    if (m_isFailure && m_isFailure(url)) {
        m_outcome = Outcome::failed;
        emit paymentFailed();
    } else if (m_isSuccess && m_isSuccess(url)) {
        m_outcome = Outcome::paid;
        emit paymentSucceeded();
    }
}

#include "moc_payment_return_watcher.cpp"
