#pragma once
// The policy details: the card without its button, the notice that offers the prolongation or
// the next payment, the information rows, the policy document and the way to the insured-event
// report. The screen's own PolicyCubit (started from the list's state) asks for the prolongation;
// the list's holder only travels on to the next-payment page.

#include "foundation/domain/value_list_model.h"
#include "features/policies/presentation/policy_card_model.h"
#include "foundation/utils/press_guard.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

class Clock;

// One information row: a caption and its value (rows without a value are left out).
struct PolicyInfoRow {
    Q_GADGET
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString value MEMBER value)
public:
    QString caption;
    QString value;
    bool operator==(const PolicyInfoRow&) const = default;
};

class PolicyDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(PolicyCardModel* card READ card CONSTANT)
    Q_PROPERTY(bool showsNotice READ showsNotice NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeButtonText READ noticeButtonText NOTIFY noticeChanged)
    Q_PROPERTY(bool noticeWaiting READ noticeWaiting NOTIFY noticeChanged)
    Q_PROPERTY(bool showsDocuments READ showsDocuments CONSTANT)
    Q_PROPERTY(bool showsDocumentGap READ showsDocumentGap CONSTANT)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    // `ownCubit`: the screen's PolicyCubit; `links.policyCubit`: the list's, passed on to the
    // next payment; `baseUrl`: the personal-account server's, the only host a document may be on.
    PolicyDetailModel(PolicyEntity policy, PolicyCubit& ownCubit, PolicyScreenLinks links, QUrl baseUrl, Clock& clock,
                      QObject* parent = nullptr);

    static QList<PolicyInfoRow> infoRows(const PolicyEntity& policy);
    // The document block: an offered document (a year of the current year's length since the
    // begin date) with a link, on the phone platforms only; its gap shows on every platform.
    static bool offersDocument(const PolicyEntity& policy, const QDateTime& now);

    PolicyCardModel* card() const { return m_card; }
    bool showsNotice() const;
    QString noticeText() const;
    QString noticeButtonText() const;
    bool noticeWaiting() const;
    bool showsDocuments() const;
    bool showsDocumentGap() const { return m_offersDocument; }
    ValueListModelBase* rows() { return &m_rows; }

    // The notice's button: the next payment's page, or a prolongation request after which the
    // offer is withdrawn on the home list and the notice goes.
    Q_INVOKABLE void noticeAction();
    // The document card: the link is checked and the same link opened, else the warning. A second
    // press while that runs starts nothing.
    Q_INVOKABLE void openDocument();
    Q_INVOKABLE void report();
    // Back: reloads the home policies (not awaited) and closes the page.
    Q_INVOKABLE void back();

    QCoro::Task<> prolongFromNotice();
    QCoro::Task<> checkAndOpenDocument();

signals:
    void noticeChanged();

private:
    void onOwnState();

    PolicyEntity m_policy;
    QPointer<PolicyCubit> m_cubit;
    PolicyScreenLinks m_links;
    QUrl m_baseUrl;
    PolicyCardModel* m_card;
    ValueListModel<PolicyInfoRow> m_rows;
    bool m_offersDocument;
    bool m_isNextPayment;
    bool m_needProlongInfo;
    // Cleared when a prolongation page opened from here has closed.
    bool m_prolongScreenNotClosed = true;
    bool m_waiting = false;
    PressGuard m_documentPress;
};
