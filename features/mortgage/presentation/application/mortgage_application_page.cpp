// The mortgage application page's model; its page builder (screenBinding) is at the end.
#include "features/mortgage/presentation/application/mortgage_application_page.h"

#include "foundation/data/exceptions/error_model.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/detach.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"

#include <QRegularExpression>

namespace {
// Turns a validation key into its message through AppValidators.
ValidationMessage message(const QString& key) { return AppValidators::messageOf(key); }
} // namespace

// The page type comes from the state passed in at construction, so it fixes which fields are shown
// and checked for the page's whole life.
MortgageApplicationPage::MortgageApplicationPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts,
                                                 InsurancePrecalculationCubit& precalculation,
                                                 QuestionsListCubit* questions, Open open, Clock& clock, QObject* parent)
    : QObject(parent), m_data(&data), m_drafts(&drafts), m_precalculation(&precalculation), m_questions(questions),
      m_open(std::move(open)), m_clock(clock), m_opened(data.state()), m_type(m_opened.mortgageType()),
      m_fields(this, [this](int f) { return FieldState::Values{.text = text(Field(f)), .error = errorOf(Field(f))}; }) {
    // Missing stored values start as empty text.
    if (m_opened.healthInsurance) m_bloodPressure = m_opened.healthInsurance->bloodPressure.value_or(QString());
    if (m_opened.propertyInsurance) {
        m_area = m_opened.propertyInsurance->area.value_or(QString());
        m_buildYear = m_opened.propertyInsurance->yearOfBuilding.value_or(QString());
    }
    // busy() also depends on the precalculation state, so every state change re-notifies it.
    connect(&precalculation, &InsurancePrecalculationCubit::stateChanged, this, &MortgageApplicationPage::busyChanged);
}

QString MortgageApplicationPage::bankInfo() const { return m_opened.bankInfo(); }
QString MortgageApplicationPage::insuranceObject() const { return m_opened.mortgageTypeCaption(); }
QString MortgageApplicationPage::healthInfo() const { return m_opened.healthInfo(); }

QString MortgageApplicationPage::propertyTypeName() const {
    return m_opened.propertyInsurance ? displayText(m_opened.propertyInsurance->type) : QString();
}

// Health questions show for health and stuffAndHealth, property fields for stuff and
// stuffAndHealth; unkown shows neither.
bool MortgageApplicationPage::showsHealth() const {
    return m_type == MortgageType::health || m_type == MortgageType::stuffAndHealth;
}

bool MortgageApplicationPage::showsProperty() const {
    return m_type == MortgageType::stuff || m_type == MortgageType::stuffAndHealth;
}

// Busy while this page's own run is going or while any of the three precalculations is waiting.
bool MortgageApplicationPage::busy() const {
    if (m_running) return true;
    if (!m_precalculation) return false;
    const auto& s = m_precalculation->state();
    return s.healthInsurancePrecalculationResult.isWaiting() || s.propertyInsurancePrecalculationResult.isWaiting()
        || s.titleInsurancePrecalculationResult.isWaiting();
}

QString MortgageApplicationPage::text(Field field) const {
    switch (field) {
    case BloodPressure: return m_bloodPressure;
    case Area: return m_area;
    case BuildYear: return m_buildYear;
    }
    return {};
}

void MortgageApplicationPage::setText(Field field, const QString& text) {
    // Any field other than BloodPressure and Area writes the build year.
    QString* target = field == BloodPressure ? &m_bloodPressure : field == Area ? &m_area : &m_buildYear;
    if (*target == text) return;
    *target = text;
    m_fields.refresh();
    emit formChanged();
}

// A field hidden for this type never fails. The build year must be non-empty and then pass the
// year check against the injected clock.
std::optional<ValidationMessage> MortgageApplicationPage::check(Field field) const {
    switch (field) {
    case BloodPressure:
        if (!showsHealth()) return std::nullopt;
        if (auto key = MortgageApplicationRules::bloodPressure(m_bloodPressure)) return message(*key);
        return std::nullopt;
    case Area:
        if (!showsProperty()) return std::nullopt;
        if (auto key = MortgageApplicationRules::area(m_area)) return message(*key);
        return std::nullopt;
    case BuildYear: {
        if (!showsProperty()) return std::nullopt;
        if (m_buildYear.isEmpty()) return message(QStringLiteral("error_empty_field"));
        const MortgageBuildYearValidator validator(message(QStringLiteral("build_year_later_than_current_year")), m_clock);
        return validator.validate(m_buildYear);
    }
    }
    return std::nullopt;
}

QString MortgageApplicationPage::errorOf(Field field) const {
    const auto failed = check(field);
    return failed ? failed->text : QString();
}

// Emits only on a real change, so clearing an empty error stays silent.
void MortgageApplicationPage::setError(const QString& error) {
    if (m_error == error) return;
    m_error = error;
    emit errorChanged();
}

// proceed() itself ignores calls while a run is going.
void MortgageApplicationPage::further() { detach(proceed()); }

// A missing bank counts as id 0; a missing city or agreement gives empty text. Without a
// QuestionsListCubit in scope, both question lists are empty. proceed() checks m_precalculation
// before this runs. The unkown type calculates nothing and yields nullopt.
QCoro::Task<std::optional<bool>> MortgageApplicationPage::precalculate() {
    const MortgageCommonDataState s = m_data->state();
    const qint64 bankId = s.bank ? s.bank->aisId : 0;
    const QString kladr = s.city ? s.city->kladr : QString();
    const QString sum = s.loanAgreement ? s.loanAgreement->loanAmount : QString();
    const QList<MortgageQuestionEntity> healthQuestions = m_questions ? m_questions->healthQuestions() : QList<MortgageQuestionEntity>{};
    const QList<MortgageQuestionEntity> propertyQuestions =
        m_questions ? m_questions->propertyQuestions() : QList<MortgageQuestionEntity>{};
    // The holder is app-wide and outlives the page.
    QPointer<InsurancePrecalculationCubit> pre(m_precalculation);
    // This step prices without the loan agreement's date, rate, not-concluded mark and city.
    switch (m_type) {
    case MortgageType::stuff: {
        auto run = pre->fetchPropertyInsurancePrecalculation(s.propertyInsurance, bankId, kladr, sum, propertyQuestions);
        co_return co_await run;
    }
    case MortgageType::health: {
        auto run = pre->fetchHealthInsurancePrecalculation(s.healthInsurance, bankId, kladr, sum, healthQuestions);
        co_return co_await run;
    }
    case MortgageType::stuffAndHealth: {
        auto run = pre->fetchStuffAndHealthInsurancePrecalculation(bankId, kladr, s.healthInsurance, healthQuestions, sum,
                                                                   s.propertyInsurance, propertyQuestions);
        co_return co_await run;
    }
    case MortgageType::unkown: break;
    }
    co_return std::nullopt;
}

QCoro::Task<> MortgageApplicationPage::proceed() {
    if (m_running || !m_data || !m_drafts || !m_precalculation) co_return;
    bool valid = true;
    // check() comes first in the expression, so every field is checked even after one has failed.
    for (Field f : {BloodPressure, Area, BuildYear}) valid = !check(f) && valid;
    if (!valid) {
        emit showFieldErrors();
        co_return;
    }
    QPointer<MortgageApplicationPage> self(this);
    setError(QString());
    m_running = true;
    emit busyChanged();
    // The form values go back into the common data, and the draft is saved as at the application
    // step, before pricing; a part absent from the state gets no update.
    MortgageCommonDataCubit& data = *m_data;
    if (data.state().healthInsurance) {
        HealthInsuranceUpdate update;
        update.bloodPressure = FieldChange<QString>(m_bloodPressure);
        data.updateHealthInsurance(update);
    }
    if (data.state().propertyInsurance) {
        PropertyInsuranceUpdate update;
        QString area = m_area;
        // Dots become commas: "12.5" is stored as "12,5".
        update.area = FieldChange<QString>(area.replace(QLatin1Char('.'), QLatin1Char(',')));
        update.yearOfBuilding = FieldChange<QString>(m_buildYear);
        data.updatePropertyInsurance(update);
    }
    m_drafts->updateCurrentDraft(data.state(), MortgageFormPages::application);

    auto run = precalculate();
    const std::optional<bool> online = co_await run;
    // The page may have been destroyed during the await; then nothing more is touched.
    if (!self) co_return;
    m_running = false;
    emit busyChanged();
    // Online issue continues the purchase: property only goes to registration data, the other
    // types to the policyholder form.
    if (online == true) {
        if (m_type == MortgageType::stuff) m_open(RegistrationDataRoute({.isDraft = false}));
        else m_open(PolicyholderFormRoute());
        co_return;
    }
    // A failure keeps the step: its error and "further" again; only a refusal (or nothing to
    // calculate) goes back to the results page.
    if (m_precalculation && m_precalculation->state().hasError() && m_type != MortgageType::unkown) {
        const auto error = m_precalculation->state().error();
        setError(error ? error->message : QString());
        co_return;
    }
    // Back on the results page, forcedNoOnlineDrawup makes canDrawUpOnline false, so the offer is
    // not repeated.
    m_open(MortageCalculatorContactInfoRoute({.forcedNoOnlineDrawup = true}));
}

ScreenBinding MortgageApplicationPage::screenBinding() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/mortgage/presentation/application/MortgageApplicationScreen.qml")),
            [](PageBuildContext& ctx) {
                // open() pushes onto the nearest stack router and does nothing once that router is
                // gone.
                QPointer<StackRouter> flow(ctx.router.nearestStackRouter());
                auto open = [flow](PageRouteInfo route) {
                    if (flow) detach(flow->push(std::move(route)));
                };
                auto* page = new MortgageApplicationPage(
                    locator().ref<MortgageCommonDataCubit>(), locator().ref<MortgageDraftCubit>(),
                    locator().ref<InsurancePrecalculationCubit>(), ctx.scope.find<QuestionsListCubit>(), open,
                    Clock::system(), &ctx.scope);
                // The map also hands QML the value of page->questions() under "questions".
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)},
                                   {QStringLiteral("questions"), QVariant::fromValue(page->questions())}};
            }};
}

#include "moc_mortgage_application_page.cpp"
