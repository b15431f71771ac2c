// The check-data page's model; its page builder (screenBinding) is at the end.
#include "features/mortgage/presentation/check_data/check_data_page.h"

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "libs/base/json_codec.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/presentation/check_data/mortgage_payment_page.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "features/data_from_api/domain/document_links.h"

#include <QRegularExpression>

#include <memory>

namespace {
using Snapshot = CalculationCubitState::Snapshot;

// Picks one product's price snapshot; any product other than property, meaning lifeAndHealth here,
// reads the health price.
const Snapshot& priceOf(const CalculationCubitState& s, AisMortgageProducts product) {
    return product == AisMortgageProducts::property ? s.propertyMortgagePrice : s.healthMortgagePrice;
}

// A snapshot that was never started: no connection, no data and no error. This lets the footer
// tell "never calculated" apart from "ended without a price".
bool untouched(const Snapshot& s) { return s.connectionState == ConnectionState::none && !s.hasData() && !s.hasError(); }

void showError(const QString& text) { OverlayService::instance().showError(text); }

// Waits for the picker's result. The page is held by a QPointer because the picker can outlive it.
// A cancelled pick changes nothing, and a picked value arrives as its label text.
QCoro::Task<> awaitMethod(QPointer<ModalHandle> handle, QPointer<CheckDataPage> page) {
    auto waiting = OverlayService::result(handle.data());
    const ModalResult result = co_await waiting;
    if (!result.cancelled && page) page->choosePayment(result.value.toString());
}

// Pushes the route and returns the pushed page's answer. Without a router the answer is an empty
// QVariant, which runPayment treats as "no link" because it is not a QString.
QCoro::Task<QVariant> pushAndWait(QPointer<StackRouter> router, PageRouteInfo route) {
    if (!router) co_return QVariant();
    auto page = router->push(std::move(route));
    co_return co_await page;
}

// The picker lists the methods in this order, and choosePayment accepts only their labels.
constexpr ProductPaymentType kMethods[] = {ProductPaymentType::cTypePaySBPElplat, ProductPaymentType::cTypePaySberbank};
} // namespace

namespace CheckDataRules {

// The order of the list gives the line numbers. With health only, insured_data is shown and
// property_address is left out. With property only, it is the other way round. With both, or with
// neither, both lines are shown; with neither, the address is empty.
QList<CheckDataEntity> lines(const MortgageCommonDataState& s) {
    QList<CheckDataEntity> out;
    const bool health = s.healthInsurance.has_value();
    const bool property = s.propertyInsurance.has_value();
    // Only with personal info present, so the numbers of the other lines shift by one.
    if (s.personalInfo)
        out << CheckDataEntity{s.personInfo(), QStringLiteral("insured"), true, MortgagePersonalInfoRoute({.isDraft = true})};
    out << CheckDataEntity{s.bankInfo(), QStringLiteral("loan_data"), true, MortageCalculatorRoute({.isDraft = true})};
    // No target, so this line is never tappable.
    out << CheckDataEntity{s.mortgageTypeCaption(), QStringLiteral("insurance_object"), true, std::nullopt};
    if (!(property && !health))
        out << CheckDataEntity{s.healthInfo(), QStringLiteral("insured_data"), true, MortageCalculatorRoute({.isDraft = true})};
    if (!health || property) {
        const QString address = property ? s.propertyInsurance->cladrAddress.value_or(QString()) : QString();
        out << CheckDataEntity{address, QStringLiteral("property_address"), true, InsuranceObjectDataRoute({.isDraft = true})};
    }
    out << CheckDataEntity{s.registrationDate(), QStringLiteral("policy_term"), true, RegistrationDataRoute({.isDraft = true})};
    return out;
}

// The order of the checks matters. Any price with data means ready even while the other is still
// waiting. For example, health has data and property is waiting, so the footer shows ready.
Footer footer(const CalculationCubitState& s) {
    if (untouched(s.healthMortgagePrice) && untouched(s.propertyMortgagePrice)) return Footer::calculate;
    if (s.healthMortgagePrice.hasData() || s.propertyMortgagePrice.hasData()) return Footer::ready;
    if (s.healthMortgagePrice.isWaiting() || s.propertyMortgagePrice.isWaiting()) return Footer::waiting;
    // Ended without any price: offer the calculation again instead of an endless spinner.
    return Footer::calculateAgain;
}

// The 15-digit cap keeps rubles * 100 inside qint64. Example: "12 345,5" gives whole "12345" and
// fraction ("5" + "00").left(2) = "50", so 1234550. "1234 567" fails, because a grouped number
// must start with one to three digits.
std::optional<qint64> kopecks(const QString& sum) {
    static const QRegularExpression strict(
        QStringLiteral("^(\\d{1,3}(?:[ \\x{00A0}\\x{202F}]\\d{3})+|\\d{1,15})(?:[.,](\\d{1,2}))?$"));
    const QRegularExpressionMatch m = strict.match(sum.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    QString whole = m.captured(1);
    // Drops the blanks between groups, including the no-break spaces the pattern allows.
    whole.remove(QRegularExpression(QStringLiteral("\\D")));
    bool ok = false;
    const qint64 rubles = whole.toLongLong(&ok);
    // The grouped form has no limit on its number of groups, so its digit count is checked here
    // after the blanks are removed.
    if (!ok || whole.size() > 15) return std::nullopt;
    const QString fraction = (m.captured(2) + QStringLiteral("00")).left(2);
    return rubles * 100 + fraction.toLongLong();
}

// Example: 1234550 + 100000 kopecks = 1334550, giving "13345.50". If any present sum cannot be
// read, the result is empty, so a partial total is never shown.
QString totalAmount(const CalculationCubitState& s) {
    // In kopecks, so that two decimal sums add up exactly.
    qint64 total = 0;
    bool priced = false;
    for (const auto* price : {&s.healthMortgagePrice.data, &s.propertyMortgagePrice.data}) {
        if (!*price) continue;
        const auto sum = kopecks((*price)->sum);
        if (!sum) return {};
        total += *sum;
        priced = true;
    }
    if (!priced) return {};
    // The remainder is padded to two digits, so 5 kopecks becomes "05".
    return QStringLiteral("%1.%2").arg(total / 100).arg(total % 100, 2, 10, QLatin1Char('0'));
}

// Trace of "12345.5": whole is "12345" and fraction "5" becomes "50". A blank goes before index 2,
// where 5 - 2 = 3 digits remain, giving "12 345, 50 ". A fraction longer than two digits is kept
// as it is.
QString formatPrice(const QString& amount) {
    const QStringList parts = amount.split(QLatin1Char('.'));
    const QString whole = parts.value(0);
    QString fraction = parts.size() > 1 ? parts.value(1) : QStringLiteral("00");
    if (fraction.size() == 1) fraction += QLatin1Char('0');
    QString grouped;
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += QLatin1Char(' ');
        grouped += whole[i];
    }
    return grouped + QStringLiteral(", ") + fraction + QLatin1Char(' ');
}

// The payment type is sent as its enumerator's name. The e-mail is empty without contact info, and
// the contract id is empty when that product has no price.
AgrConfirmDto confirmBody(AisMortgageProducts product, ProductPaymentType method, const MortgageCommonDataState& data,
                          const CalculationCubitState& prices) {
    const auto& price = priceOf(prices, product).data;
    return AgrConfirmDto{aisProductCode(product),
                         method == ProductPaymentType::cTypePaySBPElplat ? QStringLiteral("cTypePaySBPElplat")
                                                                         : QStringLiteral("cTypePaySberbank"),
                         data.contactInfo ? data.contactInfo->email : QString(),
                         price ? price->contractId : QString()};
}

} // namespace CheckDataRules

// m_shown starts from the current calculation state, so onPrices reports only what changes after
// the page opens. An earlier error or refusal is not shown again.
CheckDataPage::CheckDataPage(MortgageCommonDataCubit& data, CalculationCubit& calculation, MortgageDraftCubit& drafts,
                             Navigation navigation, DocumentLinks documents, QObject* parent)
    : QObject(parent), m_data(&data), m_calculation(&calculation), m_drafts(&drafts), m_nav(std::move(navigation)),
      m_draftId(drafts.getCurrentDraft().id), m_shown(calculation.state()), m_documents(std::move(documents)) {
    refreshLines();
    connect(&data, &MortgageCommonDataCubit::stateChanged, this, &CheckDataPage::refreshLines);
    connect(&calculation, &CalculationCubit::stateChanged, this, &CheckDataPage::onPrices);
}

// Rebuilds every row on each data change. Numbers start at 1, the last row has no connector, and a
// row is tappable only when it has a target.
void CheckDataPage::refreshLines() {
    if (!m_data) return;
    m_entities = CheckDataRules::lines(m_data->state());
    QList<CheckDataLine> rows;
    for (int i = 0; i < m_entities.size(); ++i) {
        const CheckDataEntity& e = m_entities[i];
        rows << CheckDataLine{i + 1, e.title, e.description, i + 1 < m_entities.size(), e.target.has_value()};
    }
    m_lines.setItems(rows);
}

// Each product's snapshot is compared with the last one shown, so each error or refusal is
// reported once per change. std::exchange stores the new state before anything is reported.
void CheckDataPage::onPrices() {
    if (!m_calculation) return;
    const CalculationCubitState now = m_calculation->state();
    const CalculationCubitState before = std::exchange(m_shown, now);
    const auto changed = [&](AisMortgageProducts p) { return !(priceOf(now, p) == priceOf(before, p)); };
    // A refusal is a changed answer whose data forbids online issue.
    const auto refused = [&](AisMortgageProducts p) {
        const auto& d = priceOf(now, p).data;
        return changed(p) && d && !d->onlineDrawUp;
    };
    // One refusal banner per calculation, however many answers refuse.
    if (!m_refusalShown && (refused(AisMortgageProducts::lifeAndHealth) || refused(AisMortgageProducts::property))) {
        m_refusalShown = true;
        showError(translate(QStringLiteral("forbidden_region_error")));
    }
    for (AisMortgageProducts p : {AisMortgageProducts::lifeAndHealth, AisMortgageProducts::property}) {
        const auto& s = priceOf(now, p);
        // One message for each product whose snapshot changed into an error.
        if (changed(p) && s.hasError()) showError(s.error->message);
    }
    // Emitted on every state change, so every property that notifies on pricesChanged is read
    // again.
    emit pricesChanged();
}

CheckDataPage::Footer CheckDataPage::footer() const {
    // Without the cubit the footer offers a calculation.
    if (!m_calculation) return Calculate;
    switch (CheckDataRules::footer(m_calculation->state())) {
    case CheckDataRules::Footer::calculate: return Calculate;
    case CheckDataRules::Footer::waiting: return Waiting;
    case CheckDataRules::Footer::calculateAgain: return CalculateAgain;
    case CheckDataRules::Footer::ready: return Ready;
    }
    return Calculate;
}

QString CheckDataPage::total() const {
    if (!m_calculation) return {};
    const QString amount = CheckDataRules::totalAmount(m_calculation->state());
    return amount.isEmpty() ? QString() : CheckDataRules::formatPrice(amount);
}

// Only when a price exists but the total came out empty, that is, when a present sum could not be
// read.
QString CheckDataPage::totalError() const {
    if (!m_calculation || !total().isEmpty()) return {};
    const CalculationCubitState& s = m_calculation->state();
    const bool priced = s.healthMortgagePrice.hasData() || s.propertyMortgagePrice.hasData();
    return priced ? translate(QStringLiteral("mortgage_total_unreadable")) : QString();
}

bool CheckDataPage::hasPropertyPrice() const { return m_calculation && m_calculation->state().propertyMortgagePrice.hasData(); }
bool CheckDataPage::hasHealthPrice() const { return m_calculation && m_calculation->state().healthMortgagePrice.hasData(); }

QString CheckDataPage::paymentType() const { return enumName(m_method); }

// The page's own set is checked first, then the draft found by the id captured at opening. Once
// that draft is gone, only m_paid answers.
bool CheckDataPage::isPaid(AisMortgageProducts product) const {
    // By product, not by contract: a new calculation gives a paid insurance a new contract id.
    const QString code = aisProductCode(product);
    if (m_paid.contains(code)) return true;
    if (!m_drafts) return false;
    const auto index = m_drafts->state().indexOf(m_draftId);
    return index && m_drafts->state().drafts.at(*index).paid(code);
}

// An index out of range, a line without a target or a missing push handler is ignored.
void CheckDataPage::tapLine(int index) {
    if (index < 0 || index >= m_entities.size() || !m_entities[index].target || !m_nav.push) return;
    m_nav.push(*m_entities[index].target);
}

void CheckDataPage::calculate() { detach(runCalculation()); }

// Returns while a calculation is waiting or already ready, so repeated taps start nothing. The
// QPointers guard the code after the await, since the page may be gone by then.
QCoro::Task<> CheckDataPage::runCalculation() {
    if (!m_data || !m_calculation) co_return;
    const auto f = CheckDataRules::footer(m_calculation->state());
    if (f == CheckDataRules::Footer::waiting || f == CheckDataRules::Footer::ready) co_return;
    QPointer<CheckDataPage> self(this);
    QPointer<CalculationCubit> calculation(m_calculation);
    // Reset so that the new calculation can show its own refusal banner.
    m_refusalShown = false;
    const MortgageCommonDataState s = m_data->state();
    std::optional<HealthAgrCalcDto> health;
    std::optional<PropertyAgrCalcDto> property;
    // A request is built only for each insurance present in the data.
    if (s.propertyInsurance) property = PropertyAgrCalcDto::fromState(s);
    if (s.healthInsurance) health = HealthAgrCalcDto::fromState(s);
    // The holder is app-wide and outlives the page.
    auto run = calculation->calculate(std::move(health), std::move(property));
    const std::optional<bool> result = co_await run;
    // Only an explicit false clears the prices and replaces this page with the contact info step.
    // An empty result and true stay here.
    if (result != false || !calculation) co_return;
    calculation->clear();
    if (self && self->m_nav.replace) self->m_nav.replace(MortageCalculatorContactInfoRoute({.forcedNoOnlineDrawup = true}));
}

// Labels and icons follow kMethods. The current method is both the title and the initially picked
// item; without a handle nothing opens.
void CheckDataPage::openPaymentPicker() {
    QStringList labels, icons;
    for (ProductPaymentType m : kMethods) {
        labels << paymentText(m);
        icons << icon(m).path();
    }
    ModalHandle* handle = OverlayService::instance().showItemPicker({{QStringLiteral("items"), labels},
                                                                     {QStringLiteral("title"), paymentText(m_method)},
                                                                     {QStringLiteral("leadingIcons"), icons},
                                                                     {QStringLiteral("initialItem"), paymentText(m_method)}});
    if (!handle) return;
    detach(awaitMethod(handle, this));
}

// Matched by translated label. An unknown label is ignored, and the signal is emitted only when
// the method actually changes.
void CheckDataPage::choosePayment(const QString& label) {
    for (ProductPaymentType m : kMethods) {
        if (paymentText(m) != label) continue;
        if (m_method != m) {
            m_method = m;
            emit paymentTypeChanged();
        }
        return;
    }
}

void CheckDataPage::openAgreement() { m_documents.open(QStringLiteral("agreement_personal_data")); }

void CheckDataPage::setPaying(bool paying) {
    if (m_paying == paying) return;
    m_paying = paying;
    emit payingChanged();
}

// Health maps to lifeAndHealth.
void CheckDataPage::pay(Product product) {
    detach(runPayment(product == Property ? AisMortgageProducts::property : AisMortgageProducts::lifeAndHealth));
}

QCoro::Task<> CheckDataPage::runPayment(AisMortgageProducts product) {
    // No payment while one is running, for a product already paid, or for one without a price.
    if (m_paying || !m_data || !m_calculation || isPaid(product)) co_return;
    if (!priceOf(m_calculation->state(), product).hasData()) co_return;
    QPointer<CheckDataPage> self(this);
    QPointer<CalculationCubit> calculation(m_calculation);
    const AgrConfirmDto body = CheckDataRules::confirmBody(product, m_method, m_data->state(), m_calculation->state());
    // Taken from the body before any await, so the paid mark names the contract that was
    // confirmed, whatever the prices do meanwhile.
    const MortgagePaidContract contract{body.product, body.contract_id};
    // Blocks a second tap until the confirmation answers.
    setPaying(true);
    auto call = runCall(this, QStringLiteral("MortgageRepository.confirmPayment"),
                        calculation->confirmPayment(body, std::nullopt));
    auto r = co_await call;
    if (r.dropped()) co_return;
    setPaying(false);
    // A failed confirmation can be repeated from the same button.
    if (r.error) {
        showError(r.error->message);
        co_return;
    }
    const std::optional<ConfirmPaymentEntity>& answer = r.value;
    if (!answer->emailCodeRequired) {
        // No code is needed, so the link for the method named in the body opens at once.
        openPayment(contract, answer->linkFor(paymentTypeOf(body.type_pay)));
        co_return;
    }
    if (!m_nav.askCode) co_return;
    auto ask = m_nav.askCode(MortgageEmailValidationRoute({.agrConfirmDto = std::make_shared<const AgrConfirmDto>(body)}));
    const QVariant link = co_await ask;
    // Only a QString answer from the code screen opens the payment. Going back, or a missing
    // router, ends the payment here.
    if (!self || link.metaType() != QMetaType::fromType<QString>()) co_return;
    self->openPayment(contract, link.toString());
}

void CheckDataPage::openPayment(const MortgagePaidContract& contract, const QString& link) {
    // A link that MortgagePaymentPage::opens rejects shows an error instead of a page.
    if (!MortgagePaymentPage::opens(link)) {
        showError(translate(QStringLiteral("exc_get_link_payment")));
        return;
    }
    if (!m_nav.openPayment) return;
    QPointer<CheckDataPage> self(this);
    // The callback holds a QPointer, so a success reported after the page is gone marks nothing.
    m_nav.openPayment(QUrl(link), [self, contract] {
        if (self) self->markPaid(contract);
    });
}

// Example: both products are priced and health is paid, so the loop returns. Once property is paid
// too, the draft is removed, the prices are cleared and finish runs.
void CheckDataPage::markPaid(const MortgagePaidContract& contract) {
    if (!m_calculation) return;
    m_paid.insert(contract.product);
    if (m_drafts) m_drafts->markContractPaid(m_draftId, contract);
    emit pricesChanged();
    const CalculationCubitState& s = m_calculation->state();
    for (AisMortgageProducts p : {AisMortgageProducts::lifeAndHealth, AisMortgageProducts::property})
        if (priceOf(s, p).hasData() && !isPaid(p)) return;
    // Everything calculated is paid: the purchase is done.
    if (m_drafts) m_drafts->removeDraft(m_draftId);
    // Copied into a local before clear(), so finish is not read from m_nav after the clear.
    auto finish = m_nav.finish;
    m_calculation->clear();
    if (finish) finish();
}

ScreenBinding CheckDataPage::screenBinding() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/mortgage/presentation/check_data/CheckDataScreen.qml")),
            [](PageBuildContext& ctx) {
                // Pushes and replaces go to the nearest stack router; finish uses the root router.
                QPointer<StackRouter> flow(ctx.router.nearestStackRouter());
                QPointer<StackRouter> root(qobject_cast<StackRouter*>(ctx.router.rootRouter()));
                Navigation nav;
                nav.push = [flow](PageRouteInfo route) {
                    if (flow) detach(flow->push(std::move(route)));
                };
                nav.askCode = [flow](PageRouteInfo route) { return pushAndWait(flow, std::move(route)); };
                nav.openPayment = [flow](QUrl address, std::function<void()> onPaid) {
                    if (flow) detach(flow->pushScreen(AppWebViewPage::url(), MortgagePaymentPage::builder(std::move(address), std::move(onPaid))));
                };
                nav.replace = [flow](PageRouteInfo route) {
                    if (flow) detach(flow->replace(std::move(route)));
                };
                // The completion overlay is shown even when the root router is gone.
                nav.finish = [root] {
                    if (root) root->popUntilRoot();
                    OverlayService::instance().showComplete(translate(QStringLiteral("payment_was_successful")));
                };
                // The page is parented to the build scope, so the scope's lifetime bounds the
                // page's.
                auto* page = new CheckDataPage(locator().ref<MortgageCommonDataCubit>(), locator().ref<CalculationCubit>(),
                                               locator().ref<MortgageDraftCubit>(), std::move(nav), locator().ref<DocumentLinks>(), &ctx.scope);
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}

#include "moc_check_data_page.cpp"
