#pragma once
// The cabinet screen's glue over the app-wide cabinet data and session: what the screen shows
// (name, policy number, documents, bills tile, curator, travel offer, phones), its listeners (the
// silent re-request of a failed load, then the error and the way back to the root screen; the
// travel order's answers), and its taps (clinics, bills, details, call, write, log-out).

#include "foundation/domain/value_list_model.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "foundation/utils/press_guard.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class StackRouter;

// One document card: the title's key, the size line, the address it opens.
struct DmsDocumentRow {
    Q_GADGET
    Q_PROPERTY(QString titleKey MEMBER titleKey)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString link MEMBER link)
public:
    QString titleKey;
    QString subtitle;
    QString link;
    bool operator==(const DmsDocumentRow&) const = default;
};

class LKDmsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the cabinet screen")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString fullName READ fullName NOTIFY changed)
    Q_PROPERTY(QString policyNumber READ policyNumber NOTIFY changed)
    Q_PROPERTY(bool showDocuments READ showDocuments NOTIFY changed)
    // The policy, the travel policy, the memo (DmsDocumentRow roles).
    Q_PROPERTY(ValueListModelBase* documents READ documentsModel CONSTANT)
    Q_PROPERTY(bool showBillsTile READ showBillsTile NOTIFY changed)
    Q_PROPERTY(int billsCount READ billsCount NOTIFY changed)
    Q_PROPERTY(bool showCuratorLine READ showCuratorLine NOTIFY changed)
    Q_PROPERTY(QString curatorName READ curatorName NOTIFY changed)
    Q_PROPERTY(QString curatorExtension READ curatorExtension NOTIFY changed)
    Q_PROPERTY(bool showCallButton READ showCallButton NOTIFY changed)
    Q_PROPERTY(bool canCallCurator READ canCallCurator NOTIFY changed)
    Q_PROPERTY(bool vzrAvailable READ vzrAvailable NOTIFY changed)
    Q_PROPERTY(bool vzrOrderWaiting READ vzrOrderWaiting NOTIFY changed)
    Q_PROPERTY(QString servPhone READ servPhone NOTIFY changed)
    Q_PROPERTY(QString federalPhone READ federalPhone NOTIFY changed)
public:
    // `info` serves the information sheet's content (the local one when null).
    LKDmsViewModel(DmsLkGlobalCubit& cabinet, DmsAuthGlobalCubit& session, StackRouter* router,
                   std::shared_ptr<DMSRepository> info, QObject* parent = nullptr);

    bool loading() const;
    QString fullName() const;
    QString policyNumber() const;
    bool showDocuments() const;
    QList<DmsDocumentRow> documents() const;
    ValueListModelBase* documentsModel() { return &m_documents; }
    bool showBillsTile() const;
    int billsCount() const;
    bool showCuratorLine() const;
    QString curatorName() const;
    QString curatorExtension() const;
    bool showCallButton() const;
    bool canCallCurator() const;
    bool vzrAvailable() const;
    bool vzrOrderWaiting() const;
    QString servPhone() const;
    QString federalPhone() const;

    Q_INVOKABLE void goHome();
    Q_INVOKABLE void openInfo();
    Q_INVOKABLE void openClinics();
    Q_INVOKABLE void openBills();
    Q_INVOKABLE void openDetails();
    Q_INVOKABLE void openDocument(int index);
    Q_INVOKABLE void callCurator();
    Q_INVOKABLE void writeToCurator();
    Q_INVOKABLE void dial(const QString& number);
    // Asks the log-out question; on "out" ends the session and the data and returns to the root.
    Q_INVOKABLE void logOut();
    // The travel-policy form: whether a name may be sent, and sending it.
    Q_INVOKABLE bool isLatinName(const QString& name) const;
    Q_INVOKABLE void orderTravelPolicy(const QString& latinName);

signals:
    void changed();
    // The travel order has its answer (ordered or refused): the form sheet closes.
    void vzrOrderAnswered();

private:
    void onCabinetState();
    QCoro::Task<> retrySilently();
    std::optional<PolicyDmsEntity> policy() const;

    QPointer<DmsLkGlobalCubit> m_cabinet;
    // A second press while a document is checked and opened starts nothing.
    PressGuard m_documentPress;
    ValueListModel<DmsDocumentRow> m_documents{[](const DmsDocumentRow& d) { return d.titleKey; }};
    QPointer<DmsAuthGlobalCubit> m_session;
    QPointer<StackRouter> m_router;
    std::shared_ptr<DMSRepository> m_info;
    // What the listeners compare with: the load's error and the travel order, as last seen.
    std::optional<ErrorModel> m_lastError;
    std::optional<DmsLkGlobalState::Snapshot> m_lastOrder;
};
