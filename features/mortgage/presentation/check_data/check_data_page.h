#pragma once
// The last purchase step: what was entered, each line leading to the step that edits it, and the
// payment footer. The footer calculates the contracts (a failure offers "calculate again"), shows
// the total and pays each contract: the confirmation leads to the e-mail code screen or straight to
// the payment page. A paid contract is remembered with the draft and shows "paid", on later visits
// and after a restart too, whatever contract a new calculation gives; once every calculated contract
// is paid, the draft this visit opened on is removed and the flow returns to the root.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/domain/value_list_model.h"
#include "features/mortgage/data/mortgage_contract_dtos.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_draft_state.h"
#include "features/product/domain/product_payment_type.h"
#include "features/data_from_api/domain/document_links.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class MortgageCommonDataCubit;
class MortgageDraftCubit;

// One line of the check list. `title` is a translation key; `target` the step that edits it.
struct CheckDataEntity {
    QString description;
    QString title;
    bool enabled = true;
    std::optional<PageRouteInfo> target;
    bool operator==(const CheckDataEntity& o) const {
        return description == o.description && title == o.title
            && (target ? target->routeName() : QString()) == (o.target ? o.target->routeName() : QString());
    }
};

struct CheckDataLine {
    Q_GADGET
    QML_VALUE_TYPE(checkDataLine)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(QString titleKey MEMBER titleKey)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(bool hasLine MEMBER hasLine)
    Q_PROPERTY(bool tappable MEMBER tappable)
public:
    int number = 1;
    QString titleKey;
    QString description;
    bool hasLine = false; // a connector down to the next line
    bool tappable = false;
    bool operator==(const CheckDataLine&) const = default;
};

namespace CheckDataRules {
// What the footer shows for the calculation state.
enum class Footer { calculate, waiting, calculateAgain, ready };

QList<CheckDataEntity> lines(const MortgageCommonDataState& state);
Footer footer(const CalculationCubitState& state);
// A contract sum in kopecks, read strictly: digits, in groups of three with blanks between or
// without, then a decimal comma or point with one or two digits; nothing for any other text.
std::optional<qint64> kopecks(const QString& sum);
// The amount to pay, before formatting, with two decimals: both sums added, or the one present.
// Empty without a price and when a present sum cannot be read (never counted as 0).
QString totalAmount(const CalculationCubitState& state);
// "12345.5" -> "12 345, 50 " (the rouble sign follows on screen).
QString formatPrice(const QString& amount);
// The confirmation of one calculated contract.
AgrConfirmDto confirmBody(AisMortgageProducts product, ProductPaymentType method, const MortgageCommonDataState& data,
                          const CalculationCubitState& prices);
} // namespace CheckDataRules

class CheckDataPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the check step")
    Q_PROPERTY(ValueListModelBase* lines READ lines CONSTANT)
    Q_PROPERTY(Footer footer READ footer NOTIFY pricesChanged)
    Q_PROPERTY(QString total READ total NOTIFY pricesChanged)
    // Set when a calculated sum cannot be read: shown instead of a total.
    Q_PROPERTY(QString totalError READ totalError NOTIFY pricesChanged)
    Q_PROPERTY(bool hasPropertyPrice READ hasPropertyPrice NOTIFY pricesChanged)
    Q_PROPERTY(bool hasHealthPrice READ hasHealthPrice NOTIFY pricesChanged)
    Q_PROPERTY(bool propertyPaid READ propertyPaid NOTIFY pricesChanged)
    Q_PROPERTY(bool healthPaid READ healthPaid NOTIFY pricesChanged)
    Q_PROPERTY(QString paymentType READ paymentType NOTIFY paymentTypeChanged)
    Q_PROPERTY(bool paying READ paying NOTIFY payingChanged)
public:
    enum Footer { Calculate, Waiting, CalculateAgain, Ready };
    Q_ENUM(Footer)
    enum Product { Property, Health };
    Q_ENUM(Product)

    // How the page leaves itself; each part may be empty (nothing happens).
    struct Navigation {
        std::function<void(PageRouteInfo)> push;                     // a line's step
        std::function<QCoro::Task<QVariant>(PageRouteInfo)> askCode; // the code screen; its answer
        std::function<void(QUrl, std::function<void()>)> openPayment; // the page; the callback on success
        std::function<void(PageRouteInfo)> replace;                   // this page by another
        std::function<void()> finish;                                 // everything paid: to the root
    };

    CheckDataPage(MortgageCommonDataCubit& data, CalculationCubit& calculation, MortgageDraftCubit& drafts,
                  Navigation navigation, DocumentLinks documents, QObject* parent = nullptr);

    ValueListModelBase* lines() { return &m_lines; }
    Footer footer() const;
    QString total() const;
    QString totalError() const;
    bool hasPropertyPrice() const;
    bool hasHealthPrice() const;
    bool propertyPaid() const { return isPaid(AisMortgageProducts::property); }
    bool healthPaid() const { return isPaid(AisMortgageProducts::lifeAndHealth); }
    QString paymentType() const;
    bool paying() const { return m_paying; }
    ProductPaymentType method() const { return m_method; }
    QString draftId() const { return m_draftId; }

    Q_INVOKABLE void tapLine(int index);
    // "theme_calculate_cost" and "calculate_again".
    Q_INVOKABLE void calculate();
    Q_INVOKABLE void openPaymentPicker();
    // The picked label of a method.
    Q_INVOKABLE void choosePayment(const QString& label);
    Q_INVOKABLE void pay(Product product);
    Q_INVOKABLE void openAgreement();

    // The same, awaited (tests).
    QCoro::Task<> runCalculation();
    QCoro::Task<> runPayment(AisMortgageProducts product);

    static ScreenBinding screenBinding();

signals:
    void pricesChanged();
    void paymentTypeChanged();
    void payingChanged();

private:
    void refreshLines();
    void onPrices();
    bool isPaid(AisMortgageProducts product) const;
    void openPayment(const MortgagePaidContract& contract, const QString& link);
    void markPaid(const MortgagePaidContract& contract);
    void setPaying(bool paying);

    QPointer<MortgageCommonDataCubit> m_data;
    QPointer<CalculationCubit> m_calculation;
    QPointer<MortgageDraftCubit> m_drafts;
    Navigation m_nav;
    QString m_draftId; // captured at opening: the draft a full payment removes
    ValueListModel<CheckDataLine> m_lines;
    QList<CheckDataEntity> m_entities;
    CalculationCubitState m_shown;
    ProductPaymentType m_method = ProductPaymentType::cTypePaySBPElplat;
    QSet<QString> m_paid; // product codes paid on this page, should the draft be gone
    bool m_paying = false;
    bool m_refusalShown = false;
    DocumentLinks m_documents;
};
