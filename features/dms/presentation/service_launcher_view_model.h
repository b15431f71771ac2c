#pragma once
// The bills page's glue: which face shows (spinner, empty page, franchise consent, bill list), the
// bills as the list draws them, the listeners (bills error, payment link, the consent's answer)
// and the payment page with its return-address watcher. A payment that reaches the shop's success
// page closes the page, says so, and loads the bills and the bills-tile count again.

#include "features/dms/domain/dms_service_data_entity.h"

#include <QObject>
#include <QPointer>
#include "foundation/domain/value_list_model.h"
#include "features/data_from_api/domain/document_links.h"
#include "foundation/utils/press_guard.h"
#include "foundation/routing/screen_registry.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class DmsAuthGlobalCubit;
class DmsLkGlobalCubit;
class DmsServiceCubit;
class StackRouter;
struct DmsServiceState;

// One bill as the list draws it; the services are two parallel lists (name, price).
struct DmsBillRow {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(bool payable MEMBER payable)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString hospName MEMBER hospName)
    Q_PROPERTY(QStringList serviceNames MEMBER serviceNames)
    Q_PROPERTY(QStringList servicePrices MEMBER servicePrices)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(QString documentTitle MEMBER documentTitle)
    Q_PROPERTY(QString documentSubtitle MEMBER documentSubtitle)
public:
    QString title;
    QString amount;
    bool payable = false;
    QString status;
    QString hospName;
    QStringList serviceNames;
    QStringList servicePrices;
    QString total;
    QString documentTitle;
    QString documentSubtitle;
    bool operator==(const DmsBillRow&) const = default;
};

class ServiceLauncherViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the bills page")
    Q_PROPERTY(Face face READ face NOTIFY changed)
    Q_PROPERTY(bool consentWaiting READ consentWaiting NOTIFY changed)
    Q_PROPERTY(bool paymentLinkWaiting READ paymentLinkWaiting NOTIFY changed)
    // The bills in the answer's order (DmsBillRow roles).
    Q_PROPERTY(ValueListModelBase* bills READ billsModel CONSTANT)
public:
    enum class Face { Loading, Empty, Consent, List };
    Q_ENUM(Face)

    ServiceLauncherViewModel(DmsServiceCubit& cubit, DmsAuthGlobalCubit& session, DmsLkGlobalCubit& cabinet,
                             StackRouter* router, DocumentLinks documents, QObject* parent = nullptr);
    ~ServiceLauncherViewModel() override;

    Face face() const;
    bool consentWaiting() const;
    bool paymentLinkWaiting() const;
    QList<DmsBillRow> bills() const;
    ValueListModelBase* billsModel() { return &m_bills; }

    Q_INVOKABLE void pay(int index);
    Q_INVOKABLE void acceptConsent();
    Q_INVOKABLE void openBillDocument(int index);
    Q_INVOKABLE void openFranchiseTerms();

    // The status line of a bill: the status text, a line break, a blank and the formatted date.
    static QString statusText(const DmsServiceDataEntity& bill, const QString& languageCode);
    // "1500 rub." from an amount.
    static QString amountText(const std::optional<QString>& amount);

    // What runs after a paid bill besides the reloads (the rate-the-app question, when built).
    static void setAfterPayment(std::function<void()> hook);
    // A bill's payment page (AppWebViewPage::url()): the shop's failure closes it, its success
    // runs `onPaid` and then closes it.
    static PageBuilder paymentPage(QUrl address, std::function<void()> onPaid);

signals:
    void changed();

private:
    void onState();
    void onSessionState();
    void openPayment(const QString& address);
    void paymentSucceeded();
    QList<DmsServiceDataEntity> billList() const;
    void refreshBills();

    QPointer<DmsServiceCubit> m_cubit;
    ValueListModel<DmsBillRow> m_bills;
    QPointer<DmsAuthGlobalCubit> m_session;
    QPointer<DmsLkGlobalCubit> m_cabinet;
    QPointer<StackRouter> m_router;
    std::unique_ptr<DmsServiceState> m_last;
    DocumentLinks m_documents;
    // A second press while a bill's form is checked and opened starts nothing.
    PressGuard m_documentPress;
};
