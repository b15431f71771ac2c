/*
 * Drives the bills page from DmsServiceCubit. Every cubit change rebuilds the bill rows and emits
 * changed(). A copy of the last state, kept in m_last, lets the page show a load error or open the
 * payment page only when the bills snapshot or the payment link itself changes. Session changes
 * show the consent error or mark consent as accepted in the cubit. A paid bill reloads the
 * services and the cabinet's unpaid count, then runs the after-payment hook that every instance
 * shares.
 */
#include "features/dms/presentation/service_launcher_view_model.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/utils.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/dms/domain/dms_service_cubit.h"
#include "features/dms/presentation/dms_documents.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/app_web_view/payment_return_watcher.h"

#include <stdexcept>

namespace {
// A function-local static holds one hook for the whole process. setAfterPayment replaces it, and
// paymentSucceeded skips it while it is empty.
std::function<void()>& afterPayment() {
    static std::function<void()> hook;
    return hook;
}

// These are the markers that the watcher in paymentPage is built with. The failure marker closes
// the page; the success marker runs the paid callback and then closes it.
PaymentReturnWatcher::Rules paymentRules() {
    PaymentReturnWatcher::Rules rules;
    rules.failure = {QStringLiteral("unsuccessful-payment")};
    rules.success = {QStringLiteral("successful-payment")};
    rules.pathOnly = true;
    return rules;
}
} // namespace

// m_last starts as a copy of the cubit's current state. The first onState then compares against
// what was already there when the page opened, so an error or link already present is not acted
// on.
ServiceLauncherViewModel::ServiceLauncherViewModel(DmsServiceCubit& cubit, DmsAuthGlobalCubit& session,
                                                   DmsLkGlobalCubit& cabinet, StackRouter* router, DocumentLinks documents, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_session(&session), m_cabinet(&cabinet), m_router(router),
      m_last(std::make_unique<DmsServiceState>(cubit.state())), m_documents(std::move(documents)) {
    connect(&cubit, &CubitBase::stateChanged, this, &ServiceLauncherViewModel::onState);
    connect(&session, &CubitBase::stateChanged, this, &ServiceLauncherViewModel::onSessionState);
    // Rows hold translated words and locale-formatted dates, so a locale change rebuilds them.
    connect(&Localization::instance(), &Localization::localeChanged, this, [this] {
        refreshBills();
        emit changed();
    });
    refreshBills();
}

ServiceLauncherViewModel::~ServiceLauncherViewModel() = default;

void ServiceLauncherViewModel::setAfterPayment(std::function<void()> hook) { afterPayment() = std::move(hook); }

// The checks run in order: waiting wins first. An answer with no list or an empty list gives
// Empty, even when it carries an error. No snapshot yet gives Loading. Only after that does
// consent choose between List and Consent. A destroyed cubit gives Empty.
ServiceLauncherViewModel::Face ServiceLauncherViewModel::face() const {
    if (!m_cubit) return Face::Empty;
    const auto& data = m_cubit->state().dmsServiceData;
    if (data && data->isWaiting()) return Face::Loading;
    if (data && (!data->data || data->data->isEmpty())) return Face::Empty;
    if (!data) return Face::Loading;
    return m_session && m_session->isAcceptedFransConsent() ? Face::List : Face::Consent;
}

bool ServiceLauncherViewModel::consentWaiting() const { return m_session && m_session->waiting(); }
bool ServiceLauncherViewModel::paymentLinkWaiting() const { return m_cubit && m_cubit->paymentLinkWaiting(); }

// With no cubit, no snapshot, or a snapshot without data, the result is an empty list.
QList<DmsServiceDataEntity> ServiceLauncherViewModel::billList() const {
    if (!m_cubit || !m_cubit->state().dmsServiceData) return {};
    return m_cubit->state().dmsServiceData->data.value_or(QList<DmsServiceDataEntity>{});
}

// For example, "1500" with a "Rub" translation gives "1500 rub.". An absent amount gives " rub."
// with a leading blank.
QString ServiceLauncherViewModel::amountText(const std::optional<QString>& amount) {
    return amount.value_or(QString()) + QLatin1Char(' ') + tr("rub").toLower() + QLatin1Char('.');
}

// Status 1 pairs "payment_term_until" with dateEndPay. Statuses 2 and 3 use datePayFact. An absent
// status reads as 0 and gives an empty line, as does any other number.
QString ServiceLauncherViewModel::statusText(const DmsServiceDataEntity& bill, const QString& languageCode) {
    const int status = bill.statusPay.value_or(0);
    const char* key = status == 1 ? "payment_term_until" : status == 2 ? "payment_deadline_has_passed"
                                                         : status == 3 ? "paid_up" : nullptr;
    if (!key) return {};
    const std::optional<QString>& date = status == 1 ? bill.dateEndPay : bill.datePayFact;
    const QString shown = appFormatDate(date.value_or(QString()), getCurrentDateLocale(languageCode));
    return tr(key) + QStringLiteral("\n ") + shown;
}

// There is one row per bill, in billList order. The service names and prices are appended
// together, so index i of both lists describes the same service.
QList<DmsBillRow> ServiceLauncherViewModel::bills() const {
    QList<DmsBillRow> out;
    const QString lang = Localization::instance().locale();
    for (const DmsServiceDataEntity& bill : billList()) {
        DmsBillRow row;
        for (const DmsServDataEntity& s : bill.servList) {
            row.serviceNames.append(s.nm.value_or(QString()));
            row.servicePrices.append(amountText(s.amountSum));
        }
        row.title = tr("score") + QStringLiteral(" № ") + bill.billNo.value_or(QString());
        row.amount = amountText(bill.amountSum);
        // statusPay is compared as an optional, so a bill with no status counts as payable; only
        // status 3 is not.
        row.payable = bill.statusPay != 3;
        row.status = statusText(bill, lang);
        row.hospName = bill.hospName.value_or(QString());
        row.total = tr("total") + QLatin1Char(':');
        row.documentTitle = row.title;
        row.documentSubtitle = bill.sizePrintedForm.value_or(QString());
        out.append(std::move(row));
    }
    return out;
}

void ServiceLauncherViewModel::refreshBills() { m_bills.setItems(bills()); }

// The index is checked against a fresh billList. The cubit's answer (a link or an error) comes
// back through onState.
void ServiceLauncherViewModel::pay(int index) {
    const auto list = billList();
    if (!m_cubit || index < 0 || index >= list.size()) return;
    m_cubit->startFetchDmsLinkPayment(toText(list.at(index).docIsn));
}

void ServiceLauncherViewModel::acceptConsent() {
    if (m_session) m_session->acceptedFransConsent();
}

// The form is read before the guarded call. The press guard drops a second press while the first
// document is still being opened.
void ServiceLauncherViewModel::openBillDocument(int index) {
    const auto list = billList();
    if (!m_cabinet || index < 0 || index >= list.size()) return;
    const QVariant form = toText(list.at(index).printedForm);
    DmsLkGlobalCubit& cabinet = *m_cabinet;
    m_documentPress.run([&] { return DmsDocuments::tryOpenDocument(cabinet, tr("war_service_not_available"), form); });
}

void ServiceLauncherViewModel::openFranchiseTerms() { m_documents.open(QStringLiteral("vhi_franchise_contract_terms")); }

// Rows and changed() follow every state change. A change that touches neither the bills snapshot
// nor the payment link stops after them.
void ServiceLauncherViewModel::onState() {
    refreshBills();
    emit changed();
    if (!m_cubit) return;
    const DmsServiceState now = m_cubit->state();
    // m_last is updated before acting, so a state change emitted while the error shows or the page
    // opens compares against this state and does not act on the same link twice.
    const DmsServiceState before = *m_last;
    *m_last = now;
    if (now.dmsServiceData == before.dmsServiceData && now.dmsPaymentUri == before.dmsPaymentUri) return;
    if (now.dmsServiceData != before.dmsServiceData && now.dmsServiceData && now.dmsServiceData->error)
        OverlayService::instance().showError(now.dmsServiceData->error->message, now.dmsServiceData->error->codeText());
    // A new link snapshot with data opens the page, and one with an error shows it. A snapshot
    // with neither does nothing.
    if (now.dmsPaymentUri != before.dmsPaymentUri && now.dmsPaymentUri) {
        if (now.dmsPaymentUri->data) openPayment(*now.dmsPaymentUri->data);
        else if (now.dmsPaymentUri->error)
            OverlayService::instance().showError(now.dmsPaymentUri->error->message, now.dmsPaymentUri->error->codeText());
    }
}

// changed() is emitted first so that consentWaiting refreshes even when the cubit is gone or there
// is no snapshot yet.
void ServiceLauncherViewModel::onSessionState() {
    emit changed();
    if (!m_session || !m_cubit) return;
    const auto& snapshot = m_session->state().dmsAuthSnapshot;
    if (!snapshot) return;
    if (snapshot->error) OverlayService::instance().showError(snapshot->error->message, snapshot->error->codeText());
    else if (snapshot->data) m_cubit->setConsentAccepted();
}

// This wraps the web page's builder. After building, it attaches a watcher to the page's
// controller. Props without a controller make the builder throw.
PageBuilder ServiceLauncherViewModel::paymentPage(QUrl address, std::function<void()> onPaid) {
    const PageBuilder web = AppWebViewPage::builder(address, tr("payment_of_invoice"));
    return [web, address, onPaid](PageBuildContext& ctx) {
        QVariantMap props = web(ctx);
        auto* controller = props.value(QStringLiteral("controller")).value<AppWebViewController*>();
        if (!controller) throw std::runtime_error("payment page without its controller");
        // The watcher is parented to the controller, so it is destroyed with it.
        auto* watcher = new PaymentReturnWatcher(address, paymentRules(), controller);
        QObject::connect(controller, &AppWebViewController::pageStarted, watcher, &PaymentReturnWatcher::pageStarted);
        QPointer<RoutePage> page(&ctx.page);
        QPointer<StackRouter> router(qobject_cast<StackRouter*>(&ctx.router));
        // This removes exactly this page from the stack, compared by address. It does nothing once
        // the page or the router is gone.
        auto closePage = [page, router] {
            if (page && router) router->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
        };
        QObject::connect(watcher, &PaymentReturnWatcher::failed, watcher, closePage);
        // onPaid runs before the page is removed.
        QObject::connect(watcher, &PaymentReturnWatcher::succeeded, watcher, [closePage, onPaid] {
            if (onPaid) onPaid();
            closePage();
        });
        return props;
    };
}

void ServiceLauncherViewModel::openPayment(const QString& address) {
    if (!m_router) return;
    QPointer<ServiceLauncherViewModel> self(this);
    (void)m_router->pushScreen(AppWebViewPage::url(), paymentPage(QUrl(address), [self] {
                                   if (self) self->paymentSucceeded();
                               }));
}

// The message shows first. Then the services and the unpaid count are requested again, and the
// shared hook runs last.
void ServiceLauncherViewModel::paymentSucceeded() {
    OverlayService::instance().showComplete(tr("payment_was_successful"));
    // The paid bill changes its status: the list and the tile's count are asked for again.
    if (m_cubit) m_cubit->startFetchServices();
    if (m_cabinet) m_cabinet->refreshUnpaidCount();
    if (afterPayment()) afterPayment()();
}

#include "moc_service_launcher_view_model.cpp"
