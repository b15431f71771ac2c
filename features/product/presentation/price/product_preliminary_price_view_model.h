#pragma once
// Everything the travel price page decides, without QML: the conditions and what the page shows
// for them on this platform, the timeline cards, what its buttons and cards do, and how it reacts
// to each finished request of the price holder. The page only draws these values.
//
// The page works on its draft by id: the payment it opens, the application it sends and the remove
// row all act on that draft, whichever draft is current meanwhile.

#include "foundation/domain/value_list_model.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/domain/product_preliminary_price_cubit.h"
#include "features/product/presentation/price/product_price_rules.h"
#include "features/data_from_api/domain/document_links.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)
class StackRouter;

// One card of the timeline as drawn.
struct ProductTimelineCardRow {
    Q_GADGET
    QML_VALUE_TYPE(productTimelineCard)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString suffix MEMBER suffix)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(bool valid MEMBER valid)
    Q_PROPERTY(int bottomPadding MEMBER bottomPadding)
public:
    QString title;
    QString value; // as shown (the no-data texts for an empty one)
    QString suffix;
    bool enabled = true;
    bool valid = false;
    int bottomPadding = 0;
    bool operator==(const ProductTimelineCardRow&) const = default;
};

// One row of the timeline: the badge number, its colour, the line below it, and the cards.
struct ProductTimelineRow {
    Q_GADGET
    QML_VALUE_TYPE(productTimelineRow)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(bool valid MEMBER valid)
    Q_PROPERTY(bool hasLine MEMBER hasLine)
    Q_PROPERTY(QList<ProductTimelineCardRow> cards MEMBER cards)
public:
    int number = 0; // 1..8; rows past the eighth are not listed
    bool valid = false;
    bool hasLine = false;
    QList<ProductTimelineCardRow> cards;
    bool operator==(const ProductTimelineRow&) const = default;
};

// What the page shows now.
struct ProductPriceView {
    Q_GADGET
    QML_VALUE_TYPE(productPriceView)
    Q_PROPERTY(bool fullPageProgress MEMBER fullPageProgress)
    Q_PROPERTY(bool checkTheData MEMBER checkTheData)
    Q_PROPERTY(bool progress MEMBER progress)
    Q_PROPERTY(bool gap MEMBER gap)
    Q_PROPERTY(bool selectPayment MEMBER selectPayment)
    Q_PROPERTY(bool total MEMBER total)
    Q_PROPERTY(bool preliminaryPrice MEMBER preliminaryPrice)
    Q_PROPERTY(bool calculateCost MEMBER calculateCost)
    Q_PROPERTY(bool payment MEMBER payment)
    Q_PROPERTY(bool applicationProcess MEMBER applicationProcess)
    Q_PROPERTY(QString totalLabel MEMBER totalLabel)
    Q_PROPERTY(QString totalValue MEMBER totalValue)
    Q_PROPERTY(QString paymentButtonText MEMBER paymentButtonText)
    Q_PROPERTY(QString paymentType MEMBER paymentType)
public:
    bool fullPageProgress = false;
    bool checkTheData = false;
    bool progress = false;
    bool gap = false;
    bool selectPayment = false;
    bool total = false;
    bool preliminaryPrice = false;
    bool calculateCost = false;
    bool payment = false;
    bool applicationProcess = false;
    QString totalLabel;
    QString totalValue;
    QString paymentButtonText;
    QString paymentType; // the chosen method's name, as AppSelectPayment takes it
    bool operator==(const ProductPriceView&) const = default;
};

class ProductPreliminaryPriceViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the price route")
    Q_PROPERTY(ProductDraftCubit* drafts READ drafts CONSTANT)
    Q_PROPERTY(ProductPriceView view READ view NOTIFY changed)
    // The timeline rows (ProductTimelineRow roles), keyed by number.
    Q_PROPERTY(ValueListModelBase* items READ itemsModel CONSTANT)
public:
    // Listens to `price` from now on: make it before the price holder's first request starts.
    ProductPreliminaryPriceViewModel(ProductDraftCubit& drafts, ProductPreliminaryPriceCubit& price,
                                     StackRouter& router, QString draftId, DocumentLinks documents,
                                     QObject* parent = nullptr);

    ProductDraftCubit* drafts() const { return m_drafts.data(); }
    ProductPreliminaryPriceCubit* price() const { return m_price.data(); }
    const QString& draftId() const { return m_draftId; }
    // The page's draft as the drafts hold it (a default one once it is gone).
    ProductDraftEntity draft() const;
    ProductPrice::Conditions conditions() const;
    ProductPrice::Shown shown() const;
    QList<ProductPrice::Item> timeline() const;
    ProductPriceView view() const;
    ValueListModelBase* itemsModel() { return &m_items; }

    // A tap on card `card` of timeline row `item` (0-based): its step, to be saved into the draft.
    Q_INVOKABLE void tapCard(int item, int card);
    // "design" and the payment button: pay a stored link of the chosen method, enter the
    // policyholder, confirm or calculate.
    Q_INVOKABLE void proceed();
    Q_INVOKABLE void calculate();
    Q_INVOKABLE void submitApplication();
    // The remove row: asks, then returns to the root page and removes this page's draft.
    Q_INVOKABLE void removeDraft();
    // The payment-method row: the picker, the current method marked.
    Q_INVOKABLE void openPaymentPicker();
    // The picker's choice: the method whose text it is (by card when none is).
    Q_INVOKABLE void choosePayment(const QString& text);
    Q_INVOKABLE void openAgreement();

signals:
    void changed();
    // After a finished request the page shows its end.
    void scrollToEndRequested();

private:
    void refresh();
    void onPriceState();
    void react(const ProductPrice::Reaction& reaction);
    void openPayment(const QString& link);
    void push(const PageRouteInfo& route);
    QCoro::Task<> askCode();

    QPointer<ProductDraftCubit> m_drafts;
    QPointer<ProductPreliminaryPriceCubit> m_price;
    QPointer<StackRouter> m_router;
    QString m_draftId;
    ProductPreliminaryPriceState m_lastPrice;
    // The request running is this page's confirmation: its answer must open something.
    bool m_confirming = false;
    ValueListModel<ProductTimelineRow> m_items{[](const ProductTimelineRow& r) { return QString::number(r.number); }};
    DocumentLinks m_documents;
};
