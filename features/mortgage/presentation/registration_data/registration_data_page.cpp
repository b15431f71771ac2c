// The registration data page's model; its page builder (screenBinding) is at the end.
#include "features/mortgage/presentation/registration_data/registration_data_page.h"

#include "foundation/localization/localization.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/utils/utils.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"

#include <QRegularExpression>

namespace RegistrationDataRules {
// Any start that readDate rejects keeps the current end. For example, a half-typed "12.0" leaves
// the end as it was.
QString endOf(const QString& start, const QString& current) {
    if (!readDate(start).isValid()) return current;
    return mortgageEndOfPolicyCalc(start);
}
} // namespace RegistrationDataRules

// The field states call back into text and errorOf on each refresh, so they always mirror m_texts
// and the checks.
RegistrationDataPage::RegistrationDataPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts, bool isDraft,
                                           MortgageStepNavigation nav, Clock& clock, QObject* parent)
    : QObject(parent), m_data(&data), m_drafts(&drafts), m_isDraft(isDraft), m_nav(std::move(nav)), m_clock(clock),
      m_fields(this, [this](int f) { return FieldState::Values{.text = text(Field(f)), .error = errorOf(Field(f))}; }) {
    // Fields start from the stored registration data when there is any; otherwise they stay empty.
    if (const auto& stored = data.state().registrationData) {
        m_texts[StartOfPolicy] = stored->startOfPolicy;
        m_texts[EndOfPolicy] = stored->endOfPolicy;
        m_texts[LoanAgreementNumber] = stored->loanAgreementNumber;
        m_texts[LoanAgreementDate] = stored->startingDateOfLoanAgreement;
    }
}

// The clamp maps stray numbers from QML onto the array's ends. For example, 7 becomes
// LoanAgreementDate and -1 becomes StartOfPolicy.
QString& RegistrationDataPage::slot(Field field) { return m_texts[std::clamp(int(field), 0, 3)]; }

QString RegistrationDataPage::text(Field field) const { return m_texts[std::clamp(int(field), 0, 3)]; }

// The field states are refreshed before formChanged, so listeners of either see the same values.
void RegistrationDataPage::touch() {
    m_fields.refresh();
    emit formChanged();
}

// Equal text emits nothing, which keeps bindings that write back from looping.
void RegistrationDataPage::setText(Field field, const QString& text) {
    // The end is worked out, never typed.
    if (field == EndOfPolicy || slot(field) == text) return;
    slot(field) = text;
    touch();
}

// Emits only when the derived end differs from the one held.
void RegistrationDataPage::startOfPolicyLeft() {
    const QString end = RegistrationDataRules::endOf(m_texts[StartOfPolicy], m_texts[EndOfPolicy]);
    if (end == m_texts[EndOfPolicy]) return;
    m_texts[EndOfPolicy] = end;
    touch();
}

// The result is the message key of the failing check, and nullopt when the field passes. "Today"
// is read from the clock at each check.
std::optional<QString> RegistrationDataPage::check(Field field) const {
    const QDate today = m_clock.today();
    switch (field) {
    case StartOfPolicy: return RegistrationDataRules::startOfPolicy(m_texts[StartOfPolicy], today);
    case EndOfPolicy: return RegistrationDataRules::endOfPolicy(m_texts[EndOfPolicy]);
    case LoanAgreementNumber: return RegistrationDataRules::loanAgreementNumber(m_texts[LoanAgreementNumber]);
    case LoanAgreementDate: return RegistrationDataRules::loanAgreementDate(m_texts[LoanAgreementDate], today);
    }
    // Reached only for a value outside the four fields.
    return std::nullopt;
}

QString RegistrationDataPage::errorOf(Field field) const {
    const auto key = check(field);
    return key ? translate(*key) : QString();
}

void RegistrationDataPage::further() {
    if (!m_data || !m_drafts) return;
    // The end always belongs to the start being stored.
    startOfPolicyLeft();
    bool valid = true;
    // Every field is checked, not just up to the first failure, before deciding.
    for (Field f : {StartOfPolicy, EndOfPolicy, LoanAgreementNumber, LoanAgreementDate}) valid = !check(f) && valid;
    if (!valid) {
        emit showFieldErrors();
        return;
    }
    // Equal dates pass. Only a start strictly earlier than the loan agreement is refused.
    if (RegistrationDataRules::readDate(m_texts[StartOfPolicy]) < RegistrationDataRules::readDate(m_texts[LoanAgreementDate])) {
        if (m_nav.showError)
            m_nav.showError(translate(QStringLiteral(
                "policy_start_date_must_be_no_earlier_than_the_start_date_of_the_loan_agreement")));
        return;
    }
    RegistrationDataEntity entity;
    entity.startOfPolicy = m_texts[StartOfPolicy];
    entity.endOfPolicy = m_texts[EndOfPolicy];
    // An empty number is stored as the entity's no-number marker, not as an empty string.
    entity.loanAgreementNumber = m_texts[LoanAgreementNumber].isEmpty()
        ? QString::fromLatin1(RegistrationDataEntity::kNoLoanAgreementNumber)
        : m_texts[LoanAgreementNumber];
    entity.startingDateOfLoanAgreement = m_texts[LoanAgreementDate];
    // The data is set before the draft is updated, because the draft copies m_data's state.
    m_data->setRegistrationData(entity);
    m_drafts->updateCurrentDraft(m_data->state(), MortgageFormPages::registrationData);
    // When editing a draft, the step returns to the page it came from. Otherwise it moves on to
    // the personal info.
    if (m_isDraft) {
        if (m_nav.back) m_nav.back();
    } else if (m_nav.open) {
        m_nav.open(MortgagePersonalInfoRoute({.isDraft = false}));
    }
}

ScreenBinding RegistrationDataPage::screenBinding() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/mortgage/presentation/registration_data/RegistrationDataScreen.qml")),
            [](PageBuildContext& ctx) {
                // The real clock is used here; tests can pass their own clock to the constructor.
                auto* page = new RegistrationDataPage(locator().ref<MortgageCommonDataCubit>(),
                                                      locator().ref<MortgageDraftCubit>(),
                                                      ctx.args<RegistrationDataRouteArgs>().isDraft,
                                                      MortgageStepNavigation::of(ctx), Clock::system(), &ctx.scope);
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}

#include "moc_registration_data_page.cpp"
