#pragma once
// What the bonus-malus history and the details of one request show, read from their holders: a
// spinner while loading, the cards or the details' rows once loaded, an empty state, and for a
// failed load its message with another try.

#include "foundation/domain/value_list_model.h"
#include "features/kbm/domain/kbm_request_entity.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class KBMRequestCubit;
class KBMRequestDetailsCubit;
class StackRouter;

// One history card.
struct KBMRequestCardRow {
    Q_GADGET
    QML_VALUE_TYPE(kbmRequestCard)
    Q_PROPERTY(QString requestNumber MEMBER requestNumber)
    Q_PROPERTY(QString rsaRequestNumber MEMBER rsaRequestNumber)
    Q_PROPERTY(bool hasRsaRequestNumber MEMBER hasRsaRequestNumber)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(int statusKind MEMBER statusKind)
    Q_PROPERTY(QString applicationDate MEMBER applicationDate)
    Q_PROPERTY(QString closingDate MEMBER closingDate)
    Q_PROPERTY(bool hasClosingDate MEMBER hasClosingDate)
    Q_PROPERTY(QString kbmDate MEMBER kbmDate)
    Q_PROPERTY(QString disputedKbm MEMBER disputedKbm)
    Q_PROPERTY(QString expectedKbm MEMBER expectedKbm)
    Q_PROPERTY(QString kbmRsa MEMBER kbmRsa)
    Q_PROPERTY(QString user MEMBER user)
public:
    QString requestNumber;
    QString rsaRequestNumber;
    bool hasRsaRequestNumber = false;
    QString status;
    int statusKind = 0;
    QString applicationDate;
    QString closingDate;
    bool hasClosingDate = false;
    QString kbmDate;
    QString disputedKbm;
    QString expectedKbm;
    QString kbmRsa;
    QString user;
    bool operator==(const KBMRequestCardRow&) const = default;
};

class PreviousKBMRequestsListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    // The label's background: three statuses the server words exactly so, and all others.
    enum StatusKind { OtherStatus, CheckedStatus, SentToRsaStatus, ClosedStatus };
    Q_ENUM(StatusKind)

    PreviousKBMRequestsListModel(KBMRequestCubit& cubit, QPointer<StackRouter> router, QObject* parent = nullptr);

    static StatusKind statusKindOf(const QString& status);
    static KBMRequestCardRow rowOf(const PreviousKBMRequestEntity& entry);

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    bool empty() const { return !m_loading && !m_failed && m_rows.count() == 0; }
    QString errorMessage() const { return m_errorMessage; }
    ValueListModelBase* rows() { return &m_rows; }
    const ValueListModel<KBMRequestCardRow>& cards() const { return m_rows; }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void openRequest(const QString& requestNumber);
    Q_INVOKABLE void newRequest();

signals:
    void statusChanged();

private:
    void onState();

    QPointer<KBMRequestCubit> m_cubit;
    QPointer<StackRouter> m_router;
    ValueListModel<KBMRequestCardRow> m_rows;
    bool m_loading = true;
    bool m_failed = false;
    QString m_errorMessage;
};

// One row of the details: a chapter's caption, or one of its parts.
struct KBMDetailsRow {
    Q_GADGET
    QML_VALUE_TYPE(kbmDetailsRow)
    Q_PROPERTY(bool chapter MEMBER chapter)
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString value MEMBER value)
public:
    bool chapter = false;
    QString caption;
    QString value;
    bool operator==(const KBMDetailsRow&) const = default;
};

class KBMRequestDetailsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    KBMRequestDetailsModel(KBMRequestDetailsCubit& cubit, QString id, QObject* parent = nullptr);

    // Each chapter as its caption followed by its parts, in the answer's order.
    static QList<KBMDetailsRow> rowsOf(const KbmRequestDetailsEntity& details);

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QString errorMessage() const { return m_errorMessage; }
    ValueListModelBase* rows() { return &m_rows; }
    const ValueListModel<KBMDetailsRow>& detailRows() const { return m_rows; }

    // Loads the request's details (the page does once when it is made).
    Q_INVOKABLE void load();

signals:
    void statusChanged();

private:
    void onState();

    QPointer<KBMRequestDetailsCubit> m_cubit;
    QString m_id;
    ValueListModel<KBMDetailsRow> m_rows;
    bool m_loading = true;
    bool m_failed = false;
    QString m_errorMessage;
};
