// The policyholder form page's model; its page builder (screenBinding) is at the end.
#include "features/mortgage/presentation/policyholder_form/policyholder_form_page.h"

#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/utils/detach.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"

// Keys the rows model by question id. The questions cubit may be null; then there are no rows,
// loading and loadFailed stay false, and load sends no request.
PolicyholderFormPage::PolicyholderFormPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts,
                                           InsurancePrecalculationCubit& precalculation,
                                           QuestionsListCubit* questions, MortgageStepNavigation nav, QObject* parent)
    : QObject(parent), m_data(&data), m_drafts(&drafts), m_precalculation(&precalculation), m_questions(questions),
      m_nav(std::move(nav)), m_rows([](const MortgageQuestionRow& r) { return r.questionId; }) {
    // Pre-calculation changes only need the busy and error bindings to re-read. The rows do not
    // depend on them, so no refresh is needed.
    connect(&precalculation, &CubitBase::stateChanged, this, &PolicyholderFormPage::stateChanged);
    if (questions) connect(questions, &CubitBase::stateChanged, this, &PolicyholderFormPage::refresh);
    load();
}

void PolicyholderFormPage::load() {
    // Each visit asks afresh: the list and its answers of an earlier visit are replaced.
    if (m_questions) detach(m_questions->fecthHealthIsnuranceQuestions());
    // Rebuilds at once. While the new request waits, refresh skips the waiting list, so the screen
    // shows no rows until the answer arrives.
    refresh();
}

bool PolicyholderFormPage::loading() const {
    return m_questions && m_questions->state().healthIsnuranceQuestions.isWaiting();
}

// Busy while this page's own run is going or while any of the three pre-calculations is waiting,
// even one started elsewhere.
bool PolicyholderFormPage::busy() const {
    if (m_running) return true;
    if (!m_precalculation) return false;
    const auto& s = m_precalculation->state();
    return s.healthInsurancePrecalculationResult.isWaiting() || s.propertyInsurancePrecalculationResult.isWaiting()
        || s.titleInsurancePrecalculationResult.isWaiting();
}

// True only once the request has stopped waiting and ended with an error, so a retry that is in
// flight hides the failure again.
bool PolicyholderFormPage::loadFailed() const {
    return m_questions && !loading() && m_questions->state().healthIsnuranceQuestions.hasError();
}

// A failed load outranks the pre-calculation's message, because the main button then reloads
// rather than prices.
QString PolicyholderFormPage::error() const {
    if (loadFailed()) return m_questions->state().healthIsnuranceQuestions.error->message;
    return m_precalculationError;
}

void PolicyholderFormPage::answer(const QString& questionId, bool yes) {
    if (m_questions) m_questions->onToggleAnswerHealth(yes, questionId);
}

// Rows are built only from a settled list. A waiting or missing list gives an empty model.
void PolicyholderFormPage::refresh() {
    QList<MortgageQuestionRow> rows;
    QStringList unanswered;
    if (m_questions && !loading()) {
        const auto& data = m_questions->state().healthIsnuranceQuestions.data;
        if (data) {
            for (qsizetype i = 0; i < data->size(); ++i) {
                const MortgageQuestionEntity& q = data->at(i);
                // Numbers are positional. For example, the third question the back office sent
                // shows "3" whatever its id.
                rows << MortgageQuestionRow{q.id, QString::number(i + 1), q.name, q.text,
                                            q.answer == MortgageQuestionAnswer::yes, nullptr};
                // An answer with no value counts as unanswered, and the loop below records it as
                // "no".
                if (!q.answer) unanswered << q.id;
            }
        }
    }
    // The model is filled before stateChanged, so bindings that react to the signal already see
    // the new rows.
    m_rows.setItems(rows);
    emit stateChanged();
    // The ticked "no" boxes are the answers held; recording a held answer publishes nothing.
    for (const QString& id : unanswered) answer(id, false);
}

void PolicyholderFormPage::further() { detach(proceed()); }

QCoro::Task<> PolicyholderFormPage::proceed() {
    // Repeated presses during a run or a load are ignored. A missing cubit makes the press do
    // nothing.
    if (m_running || loading() || !m_data || !m_drafts || !m_precalculation) co_return;
    // After a failed load the button is a retry: it reloads instead of pricing.
    if (loadFailed()) {
        load();
        co_return;
    }
    // The page may be destroyed while the pre-calculation is awaited. The guard stops any use of
    // it afterwards.
    QPointer<PolicyholderFormPage> self(this);
    m_precalculationError.clear();
    m_running = true;
    emit stateChanged();
    // A copy, so the draft and the request both use the data as it was at the press, even if it
    // changes during the await.
    const MortgageCommonDataState s = m_data->state();
    m_drafts->updateCurrentDraft(s, MortgageFormPages::policyholderForm);
    // A missing bank, city or loan agreement is sent as 0 or an empty string rather than stopping
    // the step.
    const qint64 bankId = s.bank ? s.bank->aisId : 0;
    const QString kladr = s.city ? s.city->kladr : QString();
    const QString sum = s.loanAgreement ? s.loanAgreement->loanAmount : QString();
    const QList<MortgageQuestionEntity> questions =
        m_questions ? m_questions->healthQuestions() : QList<MortgageQuestionEntity>{};
    // The holder is app-wide and outlives the page.
    QPointer<InsurancePrecalculationCubit> pre(m_precalculation);
    // Priced without the agreement's date, rate, not-concluded mark and city.
    auto run = pre->fetchHealthInsurancePrecalculation(s.healthInsurance, bankId, kladr, sum, questions);
    // An empty result or false falls through to the error check below. Only true continues to the
    // registration data.
    const std::optional<bool> online = co_await run;
    if (!self) co_return;
    m_running = false;
    if (online == true) {
        emit stateChanged();
        if (m_nav.open) m_nav.open(RegistrationDataRoute({.isDraft = false}));
        co_return;
    }
    // A failure keeps the step with its error and a retry; only a refusal leaves it.
    if (pre && pre->state().healthInsurancePrecalculationResult.hasError()) {
        m_precalculationError = pre->state().healthInsurancePrecalculationResult.error->message;
        emit stateChanged();
        co_return;
    }
    // No error and no online issue: the step goes to the contacts page with online drawup forced
    // off.
    emit stateChanged();
    if (m_nav.open) m_nav.open(MortageCalculatorContactInfoRoute({.forcedNoOnlineDrawup = true}));
}

ScreenBinding PolicyholderFormPage::screenBinding() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/mortgage/presentation/policyholder_form/PolicyholderFormScreen.qml")),
            [](PageBuildContext& ctx) {
                // The page is parented to the route's scope and dies with it. The questions cubit
                // comes from that scope and may be absent.
                auto* page = new PolicyholderFormPage(
                    locator().ref<MortgageCommonDataCubit>(), locator().ref<MortgageDraftCubit>(),
                    locator().ref<InsurancePrecalculationCubit>(), ctx.scope.find<QuestionsListCubit>(),
                    MortgageStepNavigation::of(ctx), &ctx.scope);
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}

#include "moc_policyholder_form_page.cpp"
