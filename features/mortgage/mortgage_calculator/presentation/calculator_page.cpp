// The calculator page's form; its page builder (screenBinding) is at the end.
#include "features/mortgage/mortgage_calculator/presentation/calculator_page.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/app_top_snack_bar.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "foundation/utils/money_formatter.h"
#include "foundation/di/service_locator.h"

namespace {
// Turns a field's text into a stored value: an empty string becomes no value, so a cleared field
// reads as unset; "12" stays "12".
std::optional<QString> given(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional(text); }

// Navigation that fails is reported by the router; the page goes on.
void openDetached(QPointer<StackRouter> router, PageRouteInfo route) {
    // The router is held weakly, so a page whose router is gone skips the push. The push task is
    // detached, so the caller returns before navigation finishes.
    if (!router) return;
    detach(router->push(std::move(route)));
}
} // namespace

// Each of the three FieldStates tables gets a getter keyed by the enum's number. A refresh
// re-reads every entry through text/errorOf, choice or shows.
MortgageCalculatorPage::MortgageCalculatorPage(CalculatorForm* form, StackRouter* router, QObject* parent)
    : QObject(parent), m_form(form), m_router(router),
      m_fields(this, [this](int f) {
          // The table index is cast back to a Field, so the field table's indices must be Field
          // values.
          const auto field = CalculatorForm::Field(f);
          return FieldState::Values{.text = text(field), .error = errorOf(field)};
      }),
      m_ticks(this, [this](int c) { return FieldState::Values{.on = choice(Choice(c))}; }),
      m_parts(this, [this](int s) { return FieldState::Values{.shown = shows(Shown(s))}; }) {
    // Any edit can change any field's text or error or a bank flag. Every form change therefore
    // refreshes all three tables before re-emitting, so bindings on field(), tick(), part() and
    // the properties see one consistent state.
    connect(form, &CalculatorForm::valuesChanged, this, [this] {
        m_fields.refresh();
        m_ticks.refresh();
        m_parts.refresh();
        emit valuesChanged();
    });
    connect(form, &CalculatorForm::busyChanged, this, &MortgageCalculatorPage::busyChanged);
    connect(form, &CalculatorForm::showFieldErrors, this, &MortgageCalculatorPage::showFieldErrors);
    // Banners go straight to the app-wide top snack bar, not through this page's signals.
    connect(form, &CalculatorForm::errorBanner, this,
            [](const QString& message) { OverlayService::instance().showTopSnackBar(AppTopSnackBar::error(message)); });
}

// These read through text(), so each is empty while nothing is picked or the form is gone.
QString MortgageCalculatorPage::bankName() const { return text(CalculatorForm::Bank); }
QString MortgageCalculatorPage::cityName() const { return text(CalculatorForm::City); }
QString MortgageCalculatorPage::agreementCityName() const { return text(CalculatorForm::AgreementCity); }

// Unset optionals read as empty text, and a picked bank or city reads as its name. The final
// return covers numbers from QML that are outside the enum.
QString MortgageCalculatorPage::text(CalculatorForm::Field field) const {
    if (!m_form) return {};
    const CalculatorValues& v = m_form->values();
    auto t = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    switch (field) {
    case CalculatorForm::Bank: return v.bank ? v.bank->name : QString();
    case CalculatorForm::City: return v.city ? v.city->name : QString();
    case CalculatorForm::LoanAmount: return t(v.loanAmount);
    case CalculatorForm::InterestRate: return t(v.interestRate);
    case CalculatorForm::AgreementDate: return t(v.agreementDate);
    case CalculatorForm::AgreementCity: return v.agreementCity ? v.agreementCity->name : QString();
    case CalculatorForm::BirthDate: return t(v.birthDate);
    case CalculatorForm::Height: return t(v.height);
    case CalculatorForm::Weight: return t(v.weight);
    case CalculatorForm::CoborrowerBirthDate: return t(v.coborrowerBirthDate);
    case CalculatorForm::CoborrowerPercentage: return t(v.coborrowerPercentage);
    case CalculatorForm::CoborrowerHeight: return t(v.coborrowerHeight);
    case CalculatorForm::CoborrowerWeight: return t(v.coborrowerWeight);
    case CalculatorForm::NumberOfTransactions: return t(v.numberOfTransactions);
    }
    return {};
}

// Only the loan amount is reformatted: the formatter gets the old and new text, each with the
// cursor at its end, and the stored value is its output. All other fields are stored as typed.
// Interest rate and agreement date stay untouched while their "unknown" or "not concluded" mark is
// on.
void MortgageCalculatorPage::setText(CalculatorForm::Field field, const QString& text) {
    if (!m_form) return;
    QString value = text;
    if (field == CalculatorForm::LoanAmount) {
        const QString old = this->text(field);
        const TextEditValue edited{text, int(text.size())};
        value = MoneyFormatter().formatEditUpdate(TextEditValue{old, int(old.size())}, edited).text;
    }
    m_form->change([&](CalculatorValues& v) {
        switch (field) {
        case CalculatorForm::LoanAmount: v.loanAmount = given(value); break;
        case CalculatorForm::InterestRate: if (!v.unknownInterestRate) v.interestRate = given(value); break;
        case CalculatorForm::AgreementDate: if (!v.agreementNotConcluded) v.agreementDate = given(value); break;
        case CalculatorForm::BirthDate: v.birthDate = given(value); break;
        case CalculatorForm::Height: v.height = given(value); break;
        case CalculatorForm::Weight: v.weight = given(value); break;
        case CalculatorForm::CoborrowerBirthDate: v.coborrowerBirthDate = given(value); break;
        case CalculatorForm::CoborrowerPercentage: v.coborrowerPercentage = given(value); break;
        case CalculatorForm::CoborrowerHeight: v.coborrowerHeight = given(value); break;
        case CalculatorForm::CoborrowerWeight: v.coborrowerWeight = given(value); break;
        case CalculatorForm::NumberOfTransactions: v.numberOfTransactions = given(value); break;
        // These three come only from the pickers, so typed text is ignored.
        case CalculatorForm::Bank: case CalculatorForm::City: case CalculatorForm::AgreementCity: break; // picked
        }
    });
}

QString MortgageCalculatorPage::errorOf(CalculatorForm::Field field) const {
    return m_form ? m_form->errorOf(field) : QString();
}

// Townhouse has no flag of its own; it reads from the property type.
bool MortgageCalculatorPage::choice(Choice which) const {
    if (!m_form) return false;
    const CalculatorValues& v = m_form->values();
    switch (which) {
    case Health: return v.healthChosen;
    case Property: return v.propertyChosen;
    case Title: return v.titleChosen;
    case UnknownInterestRate: return v.unknownInterestRate;
    case AgreementNotConcluded: return v.agreementNotConcluded;
    case DangerActivity: return v.dangerActivity;
    case Coborrower: return v.coborrowerInsured;
    case CoborrowerDangerActivity: return v.coborrowerDangerActivity;
    case WoodenElements: return v.woodenElements;
    case InsureFinishing: return v.insureFinishing;
    case BuiltBefore1981: return v.builtBefore1981;
    case Townhouse: return v.propertyType == PropertyType::townhouse;
    }
    return false;
}

// The three marks with side effects go through the form's own setters, and the second switch never
// sees them. Every other choice is a plain flag write through change().
void MortgageCalculatorPage::setChoice(Choice which, bool on) {
    if (!m_form) return;
    switch (which) {
    case UnknownInterestRate: m_form->setUnknownInterestRate(on); return;
    case AgreementNotConcluded: m_form->setAgreementNotConcluded(on); return;
    case Townhouse: m_form->setTownhouse(on); return;
    default: break;
    }
    m_form->change([&](CalculatorValues& v) {
        switch (which) {
        case Health: v.healthChosen = on; break;
        case Property: v.propertyChosen = on; break;
        case Title: v.titleChosen = on; break;
        case DangerActivity: v.dangerActivity = on; break;
        case Coborrower: v.coborrowerInsured = on; break;
        case CoborrowerDangerActivity: v.coborrowerDangerActivity = on; break;
        case WoodenElements: v.woodenElements = on; break;
        case InsureFinishing: v.insureFinishing = on; break;
        case BuiltBefore1981: v.builtBefore1981 = on; break;
        default: break;
        }
    });
}

// Plain bank-flag lookups; all false once the form is gone.
bool MortgageCalculatorPage::shows(Shown which) const {
    if (!m_form) return false;
    switch (which) {
    case PercentBlock: return m_form->showPercentBlock();
    case Date: return m_form->showDate();
    case CityOfTheAgreement: return m_form->showCityOfTheAgreement();
    case TitleBlock: return m_form->showTitle();
    case CoborrowerSwitch: return m_form->showCoborrower();
    case DangerTick: return m_form->showDangerActivity();
    case WoodenTick: return m_form->showWoodenElements();
    case FinishingTick: return m_form->showInsureFinishing();
    case BuiltBefore1981Tick: return m_form->showBuiltBefore1981();
    case TownhouseTick: return m_form->showTownhouse();
    }
    return false;
}

int MortgageCalculatorPage::gender(bool coborrower) const {
    if (!m_form) return 0;
    return int(coborrower ? m_form->values().coborrowerGender : m_form->values().gender);
}

// Numbers outside 0..female are dropped, e.g. -1 or 3 leaves the gender as it was, so QML can't
// store a value outside GenderType.
void MortgageCalculatorPage::setGender(bool coborrower, int value) {
    if (!m_form || value < 0 || value > int(GenderType::female)) return;
    m_form->change([&](CalculatorValues& v) { (coborrower ? v.coborrowerGender : v.gender) = GenderType(value); });
}

// -1 stands for both "no type chosen" and "no form".
int MortgageCalculatorPage::propertyType() const {
    if (!m_form || !m_form->values().propertyType) return -1;
    return int(*m_form->values().propertyType);
}

// Accepts 0..townhouse and writes the type directly, without setTownhouse's house/townhouse
// switch.
void MortgageCalculatorPage::setPropertyType(int value) {
    if (!m_form || value < 0 || value > int(PropertyType::townhouse)) return;
    m_form->change([&](CalculatorValues& v) { v.propertyType = PropertyType(value); });
}

// The callback holds the form weakly because the picker page can outlive it. A pick after the form
// is gone does nothing.
void MortgageCalculatorPage::openBankPicker() {
    QPointer<CalculatorForm> form(m_form);
    openDetached(m_router, MortgageBankSelectionRoute({.onTap = [form](const QVariant& picked) {
                     if (form) form->pickBank(picked.value<BankEntity>());
                 }}));
}

void MortgageCalculatorPage::openCityPicker() {
    QPointer<CalculatorForm> form(m_form);
    openDetached(m_router, MortgageCitySelectionRoute({.onTap = [form](const QVariant& picked) {
                     if (form) form->pickCity(picked.value<CityEntity>());
                 }}));
}

void MortgageCalculatorPage::openAgreementCityPicker() {
    // While the agreement is marked not concluded, the picker is not opened at all.
    if (!m_form || m_form->values().agreementNotConcluded) return; // the field takes no taps then
    QPointer<CalculatorForm> form(m_form);
    openDetached(m_router, MortgageCitySelectionRoute({.onTap = [form](const QVariant& picked) {
                     if (form) form->pickAgreementCity(picked.value<CityEntity>());
                 }}));
}

// The task is detached and its bool result dropped; progress and failures reach QML through
// busyChanged, showFieldErrors and banners.
void MortgageCalculatorPage::calculate() {
    if (!m_form) return;
    detach(m_form->calculate());
}

// Runs once per page visit and builds a form and its page model, both parented to the page scope
// so they go with the page. A normal "calc" pushes the contact info page. A draft edit instead
// pops this page back to the check of data.
ScreenBinding MortgageCalculatorPage::screenBinding() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/mortgage/mortgage_calculator/presentation/MortageCalculatorScreen.qml")),
            [](PageBuildContext& ctx) {
                QPointer<StackRouter> router(ctx.router.nearestStackRouter());
                QPointer<RoutePage> page(&ctx.page);
                const bool isDraft = ctx.args<MortageCalculatorRouteArgs>().isDraft;
                std::function<void()> openResults = [router] {
                    openDetached(router, MortageCalculatorContactInfoRoute({.forcedNoOnlineDrawup = false}));
                };
                // Edited from the check of data: back to it once calculated.
                if (isDraft)
                    openResults = [router, page] {
                        // Pops only while this page is still the top of its stack. A late call
                        // after the user has moved on therefore can't pop a different page.
                        if (router && page && router->topPage() == page.data()) router->popTop();
                    };
                // Compares against the top-most router, not the nearest one, so a page covered by
                // another router's page counts as not on top and shows no banners.
                auto onTop = [router, page] { return router && page && router->topMostRouter()->topPage() == page; };
                // The mortgage data, pre-calculation and draft holders come from the locator,
                // shared app-wide. The questionnaires are looked up in the page scope.
                auto* form = new CalculatorForm(locator().ref<MortgageCommonDataCubit>(),
                                                locator().ref<InsurancePrecalculationCubit>(),
                                                ctx.scope.find<QuestionsListCubit>(), locator().ref<MortgageDraftCubit>(),
                                                openResults, onTop, Clock::system(), &ctx.scope);
                // A draft edit keeps the draft's own last page when "calc" stores it.
                form->setKeepsDraftPage(isDraft);
                auto* model = new MortgageCalculatorPage(form, router.data(), &ctx.scope);
                // QML reaches the model under the "page" key.
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(model)}};
            }};
}

#include "moc_calculator_page.cpp"
