#pragma once
// The payment page of an OSAGO draft: the web page of the payment link, watched for the shop's
// answer. "unsuccessful-payment" closes the page; the first later "orderId" address removes the
// draft the page was opened for (by its id: the list may have changed meanwhile) and reports the
// success once; anything after that is ignored. The address the page opens with is the shop's
// own and never counts as an answer, even when it carries an "orderId"; only addresses on the
// page's own host or the insurer's answer at all (UrlPolicy::isPaymentReturnFrom).

#include "foundation/routing/screen_registry.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class OSAGODraftCubit;
class PaymentReturnWatcher;
class StackRouter;

namespace OSAGOPaymentPage {
// The app's payment watcher with OSAGO's answers, for the page opened at `opening`: on success the
// draft with that id is removed before `succeeded` reaches anyone else.
PaymentReturnWatcher* watcher(OSAGODraftCubit& drafts, const QString& draftId, const QUrl& opening,
                              QObject* parent = nullptr);
// The address the page opens for a stored link ("http://" becomes "https://").
QUrl address(const QString& link);
// Pushes the payment page for the draft with that id on the router. A failure closes the page;
// a success returns to the root screen, then `onPaid` runs (the success dialog).
void open(StackRouter& router, OSAGODraftCubit& drafts, const QString& link, const QString& draftId,
          std::function<void()> onPaid);
// The builder of that page (the watcher lives in the page's scope).
PageBuilder builder(OSAGODraftCubit& drafts, const QString& link, const QString& draftId, std::function<void()> onPaid);

// Tests run the page without the web engine: the page then loads this view instead (an empty
// URL loads none), and the test attaches its own engine to the page's controller.
void setEngineViewForTests(std::optional<QUrl> view);
} // namespace OSAGOPaymentPage
