#pragma once
// Everything the OSAGO timeline page decides, without QML: what it shows for the drafts' state
// (items, button, payment method, locks), what its taps open, the calculation and payment it
// starts, and how back-office errors are reported. The page only draws these values.

#include "foundation/domain/value_list_model.h"
#include "libs/base/clock.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/timeline/osago_timeline_rules.h"
#include "features/data_from_api/domain/document_links.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)
class RoutePage;
class StackRouter;

// What the page shows of one nameplate, one step, the bottom button and one payment option.
struct OSAGOTimelinePlate {
    Q_GADGET
    QML_VALUE_TYPE(osagoTimelinePlate)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool titleOnly MEMBER titleOnly)
    Q_PROPERTY(bool tappable MEMBER tappable)
public:
    QString title;
    QString text;
    bool titleOnly = false;
    bool tappable = false;
    bool operator==(const OSAGOTimelinePlate&) const = default;
};

struct OSAGOTimelineStep {
    Q_GADGET
    QML_VALUE_TYPE(osagoTimelineStep)
    Q_PROPERTY(int step MEMBER step)
    Q_PROPERTY(bool filled MEMBER filled)
    Q_PROPERTY(bool hasLine MEMBER hasLine)
    Q_PROPERTY(QList<OSAGOTimelinePlate> nameplates MEMBER nameplates)
public:
    int step = 0; // the number on the dot, 0..6
    bool filled = false;
    bool hasLine = false;
    QList<OSAGOTimelinePlate> nameplates;
    bool operator==(const OSAGOTimelineStep&) const = default;
};

struct OSAGOTimelineButtonText {
    Q_GADGET
    QML_VALUE_TYPE(osagoTimelineButton)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString sum MEMBER sum)
    Q_PROPERTY(QString bottomText MEMBER bottomText)
    Q_PROPERTY(bool privacyLine MEMBER privacyLine)
public:
    QString label;
    QString title;
    QString sum;
    QString bottomText;
    bool privacyLine = false;
    bool operator==(const OSAGOTimelineButtonText&) const = default;
};

struct OSAGOPaymentOption {
    Q_GADGET
    QML_VALUE_TYPE(osagoPaymentOption)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString value MEMBER value)
public:
    QString icon;
    QString value;
    bool operator==(const OSAGOPaymentOption&) const = default;
};

class OSAGOTimelineViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the timeline route")
    Q_PROPERTY(OSAGODraftCubit* drafts READ drafts CONSTANT)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    // The steps (OSAGOTimelineStep roles), keyed by step number.
    Q_PROPERTY(ValueListModelBase* items READ itemsModel CONSTANT)
    Q_PROPERTY(bool stepsLocked READ stepsLocked NOTIFY changed)
    Q_PROPERTY(bool showPaymentMethod READ showPaymentMethod NOTIFY changed)
    Q_PROPERTY(int selectedPaymentOption READ selectedPaymentOption NOTIFY changed)
    Q_PROPERTY(OSAGOPaymentOption selectedPayment READ selectedPayment NOTIFY changed)
    Q_PROPERTY(OSAGOTimelineButtonText button READ buttonText NOTIFY changed)
    Q_PROPERTY(bool implyLeading READ implyLeading NOTIFY changed)
    Q_PROPERTY(bool scrollToEnd READ scrollToEnd NOTIFY changed)
    Q_PROPERTY(QString draftId READ draftId NOTIFY changed)
public:
    OSAGOTimelineViewModel(OSAGODraftCubit& drafts, StackRouter& router, int index, DocumentLinks documents,
                           Clock& clock = Clock::system(),
                           QObject* parent = nullptr);

    // The page that shows this timeline. Once set, errors are reported only while that page is
    // the top page of its router: another timeline opened above it reports them.
    void setPage(RoutePage* page);

    // What the page does once when it is built: the draft at `index` becomes current, the
    // near-start rule runs, and the draft is kept as the opening draft of this page. The page is
    // bound to that draft from then on. An index outside the list opens nothing: the page then
    // shows no draft and its buttons do nothing.
    void open();

    OSAGODraftCubit* drafts() const { return m_drafts.data(); }
    // The page's own draft (a default one when it has none or it was removed).
    OSAGODraftEntity currentDraft() const;
    const OSAGODraftEntity& openingDraft() const { return m_opening; }
    QList<OSAGOTimeline::Item> items() const;
    OSAGOTimeline::BottomButton button() const;
    bool errorShown() const { return m_errorShown; }

    bool waiting() const;
    ValueListModelBase* itemsModel() { return &m_items; }
    bool stepsLocked() const;
    bool showPaymentMethod() const;
    int selectedPaymentOption() const;
    OSAGOPaymentOption selectedPayment() const;
    OSAGOTimelineButtonText buttonText() const;
    bool implyLeading() const;
    bool scrollToEnd() const;
    // The draft the page shows (the remove row removes it); empty when it shows none.
    QString draftId() const { return m_draftId; }

    // The bottom button: continue, calculate or pay (see OSAGOTimeline::bottomButton).
    Q_INVOKABLE void pressButton();
    // A tap on a nameplate of an item; locked steps and plates without a target do nothing.
    Q_INVOKABLE void tapNameplate(int item, int plate);
    // The system back: the loading ends, the page closes.
    Q_INVOKABLE void back();
    // The back arrow, before the bar closes the page: the loading ends.
    Q_INVOKABLE void leaving();
    // The payment-method picker's choice (the option's text).
    Q_INVOKABLE void choosePaymentMethod(const QString& chosenValue);
    // Opens the payment-method picker, the current method marked; a choice goes to choosePaymentMethod.
    Q_INVOKABLE void openPaymentMethodPicker(QQuickItem* context = nullptr);
    // The consent line under "calculate": the insurer's document on personal data.
    Q_INVOKABLE void openPrivacyPolicy();

    // Asks the back office to confirm, then opens the e-mail code screen or the payment page.
    QCoro::Task<> confirmationHandler();
    // The payment page for a stored link; success removes the draft it was opened for.
    void openPaymentPage(const QString& link);

signals:
    void changed();

private:
    // Makes the page's draft the holder's current one, for the operations that act on it.
    bool makeCurrent();
    void onState();
    // Brings the models to the current draft (one row changes, one row is told).
    void refresh();
    bool onTop() const;
    void pay(const OSAGODraftEntity& draft);
    void push(const PageRouteInfo& route);
    // A step a tap opens: a second tap while it opens opens nothing more.
    void pushTapped(const PageRouteInfo& route);
    void runConfirmationHandler();

    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    int m_index;
    Clock& m_clock;
    OSAGODraftEntity m_opening;
    QString m_draftId;
    QPointer<RoutePage> m_page;
    bool m_hasPage = false;
    // An error is shown once; the next run of this page's draft may show its own.
    bool m_errorShown = false;
    ValueListModel<OSAGOTimelineStep> m_items{[](const OSAGOTimelineStep& s) { return QString::number(s.step); }};
    DocumentLinks m_documents;
};
