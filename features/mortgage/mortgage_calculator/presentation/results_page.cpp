// The calculator results page's model; its page builder (screenBinding) is at the end.
#include "features/mortgage/mortgage_calculator/presentation/results_page.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/app_top_snack_bar.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "foundation/utils/field_validators.h"
#include "features/mortgage/presentation/mortgage_field_checks.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/domain/mortgage_purchase_records.h"
#include "features/mortgage/mortgage_calculator/domain/feedback_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_results.h"

#include <QTimer>

namespace {
// Picks the validator for a field; the comment has no rule, so it and any value outside the enum
// get a NoValidator and never report an error.
FieldValidatorPtr checksOf(MortgageResultsPage::Field field) {
    switch (field) {
    case MortgageResultsPage::FullName: return MortgageCalculatorChecks::fullName();
    case MortgageResultsPage::Email: return MortgageCalculatorChecks::email();
    case MortgageResultsPage::Phone: return MortgageCalculatorChecks::phone();
    case MortgageResultsPage::Comment: break;
    }
    return std::make_shared<NoValidator>();
}
} // namespace

// m_fields reads each field's text and error back through text() and errorOf(), so a FieldState
// never holds its own copy; refresh() re-reads them after an edit.
MortgageResultsPage::MortgageResultsPage(MortgageCommonDataCubit& data, InsurancePrecalculationCubit& precalculation,
                                         FeedbackCubit* feedback, StackRouter* router, QObject* parent,
                                         bool forcedNoOnlineDrawup)
    : QObject(parent), m_data(&data), m_precalculation(&precalculation), m_forcedNoOnlineDrawup(forcedNoOnlineDrawup),
      m_feedback(feedback), m_router(router),
      m_fields(this, [this](int f) { return FieldState::Values{.text = text(Field(f)), .error = errorOf(Field(f))}; }) {
    const MortgageCommonDataState& s = data.state();
    if (const auto& p = s.personalInfo) {
        // A missing part leaves no blank behind: the name must end with a letter.
        QStringList parts;
        for (const QString& part : {p->lastName, p->firstName, p->patronymic})
            if (!part.trimmed().isEmpty()) parts << part.trimmed();
        // Parts are trimmed and empty ones dropped before the single-space join: lastName "Smith
        // ", firstName "" and patronymic "Lee" give "Smith Lee".
        m_fullName = parts.join(QLatin1Char(' '));
    }
    // Without contact info in the common data, email and phone start empty and fail their checks
    // until typed.
    if (const auto& c = s.contactInfo) {
        m_email = c->email;
        m_phone = c->phone;
    }
    // Prices follow every precalculation state change; the direct call fills the rows for the
    // state already there when the page opens.
    connect(&precalculation, &CubitBase::stateChanged, this, &MortgageResultsPage::refreshPrices);
    refreshPrices();
    // The feedback cubit comes from the page scope and may be absent; then sending() stays false
    // and submit() sends nothing.
    if (feedback) {
        // Every feedback change refreshes `sending`, but only an error kind raises a banner.
        connect(feedback, &FeedbackCubit::feedbackChanged, this, [this] {
            emit sendingChanged();
            if (!m_feedback || m_feedback->feedback().kind != FeedbackState::FeedbackError) return;
            // After the current frame, as a banner over the page that stays.
            const QString text = m_feedback->feedback().message;
            // The message is copied before the deferred call, and the timer's context is this
            // page, so the banner is dropped if the page is destroyed before it fires.
            QTimer::singleShot(0, this, [text] { OverlayService::instance().showTopSnackBar(AppTopSnackBar::error(text)); });
        });
    }
}

// Success is checked first, so results win over any other flag; a state that is neither erroneous
// nor empty counts as still calculating, and an error or nothing at all shows the notice.
MortgageResultsPage::Block MortgageResultsPage::block() const {
    if (!m_precalculation) return Notice;
    const InsurancePrecalculationState& s = m_precalculation->state();
    if (s.success()) return Prices;
    if (!s.hasError() && !s.isEmpty()) return Waiting;
    return Notice;
}

// Rows exist only in the Prices block; any other block clears them. Order is health, coborrower
// (only when showsCoborrower allows it), property, title, each added only when that result carries
// data.
void MortgageResultsPage::refreshPrices() {
    QList<MortgagePriceRow> rows;
    if (m_precalculation && block() == Prices) {
        const InsurancePrecalculationState& s = m_precalculation->state();
        if (const auto& h = s.healthInsurancePrecalculationResult.data) {
            rows << MortgagePriceRow{QStringLiteral("including_life_and_health_insurance"), mortgage_results::formatPrice(h->sum)};
            if (mortgage_results::showsCoborrower(h->sumCoborrower))
                rows << MortgagePriceRow{QStringLiteral("including_coborrower_life_and_health"),
                                         mortgage_results::formatPrice(h->sumCoborrower)};
        }
        if (const auto& p = s.propertyInsurancePrecalculationResult.data)
            rows << MortgagePriceRow{QStringLiteral("including_property_insurance"), mortgage_results::formatPrice(p->sum)};
        if (const auto& t = s.titleInsurancePrecalculationResult.data)
            rows << MortgagePriceRow{QStringLiteral("including_title_insurance"), mortgage_results::formatPrice(t->sum)};
    }
    // One pricesChanged covers block, total, propertyInspection, needMedical and canDrawUpOnline,
    // which all notify through it.
    m_rows.setItems(rows);
    emit pricesChanged();
}

// The total is formatted from the whole state whatever the block is; only a missing cubit gives an
// empty string.
QString MortgageResultsPage::total() const {
    return m_precalculation ? mortgage_results::formatPrice(mortgage_results::total(m_precalculation->state())) : QString();
}

bool MortgageResultsPage::propertyInspection() const {
    if (!m_precalculation) return false;
    const auto& p = m_precalculation->state().propertyInsurancePrecalculationResult.data;
    return p && p->propertyInspection;
}

bool MortgageResultsPage::needMedical() const {
    if (!m_precalculation) return false;
    const auto& h = m_precalculation->state().healthInsurancePrecalculationResult.data;
    return h && h->needMedical;
}

// The title result is not consulted. At least one of health and property must be present, and each
// present one must allow online issue: health allowing it with property absent gives true, while
// both present with property refusing gives false.
bool MortgageResultsPage::canDrawUpOnline() const {
    if (m_forcedNoOnlineDrawup || !m_precalculation || block() != Prices) return false;
    const InsurancePrecalculationState& s = m_precalculation->state();
    const auto& health = s.healthInsurancePrecalculationResult.data;
    const auto& property = s.propertyInsurancePrecalculationResult.data;
    if (!health && !property) return false;
    return (!health || health->onlineDrawUp) && (!property || property->onlineDrawUp);
}

// Checked again here because QML may call this even when the button should be hidden.
void MortgageResultsPage::drawUpOnline() {
    if (!canDrawUpOnline() || !m_router) return;
    // A second tap while the page opens opens nothing more.
    m_router->pushTapped(MortgageApplicationRoute());
}

bool MortgageResultsPage::sending() const {
    return m_feedback && m_feedback->feedback().kind == FeedbackState::FeedbackLoading;
}

QString MortgageResultsPage::text(Field field) const {
    switch (field) {
    case FullName: return m_fullName;
    case Email: return m_email;
    case Phone: return m_phone;
    case Comment: return m_comment.value_or(QString());
    }
    return {};
}

// Unchanged text returns early for every field except the comment, so the first edit of the
// comment, even to an empty string, turns it from absent into present and goes into the request
// that way.
void MortgageResultsPage::setText(Field field, const QString& text) {
    if (field != Comment && this->text(field) == text) return;
    switch (field) {
    case FullName: m_fullName = text; break;
    case Email: m_email = text; break;
    case Phone: m_phone = text; break;
    case Comment: m_comment = text; break;
    }
    m_fields.refresh();
    emit formChanged();
}

QString MortgageResultsPage::errorOf(Field field) const {
    const auto failed = checksOf(field)->validate(text(field));
    return failed ? failed->text : QString();
}

// errorOf runs on all three fields before any early exit; the comment is never checked.
// showFieldErrors lets the screen reveal every error at once.
void MortgageResultsPage::submit() {
    bool valid = true;
    for (Field f : {FullName, Email, Phone}) valid &= errorOf(f).isEmpty();
    if (!valid) {
        emit showFieldErrors();
        return;
    }
    // A request already in flight is not sent twice.
    if (!m_feedback || !m_data || sending()) return;
    detach(send());
}

// The QPointers tell, after the await, whether the page or the cubit was destroyed meanwhile; the
// entity is built from the form before the request starts.
QCoro::Task<> MortgageResultsPage::send() {
    QPointer<MortgageResultsPage> self(this);
    QPointer<FeedbackCubit> feedback(m_feedback);
    const MortgageCalculatorFeedbackFormEntity entity = m_data->getFeedbackEntity(m_email, m_fullName, m_phone, m_comment);
    auto call = feedback->sendFeedback(entity);
    co_await call;
    // Only a request that went through leads on; a failure keeps the page with its banner.
    if (!self || !feedback || feedback->feedback().kind != FeedbackState::FeedbackComplete || !m_router) co_return;
    detach(m_router->push(MortageCalculatorSuccessRoute()));
}

// The page is parented to the page scope, so it lives as long as that scope; forcedNoOnlineDrawup
// comes from the route arguments.
ScreenBinding MortgageResultsPage::screenBinding() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/mortgage/mortgage_calculator/presentation/MortageCalculatorContactInfoScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* model = new MortgageResultsPage(locator().ref<MortgageCommonDataCubit>(),
                                                      locator().ref<InsurancePrecalculationCubit>(),
                                                      ctx.scope.find<FeedbackCubit>(), ctx.router.nearestStackRouter(),
                                                      &ctx.scope,
                                                      ctx.args<MortageCalculatorContactInfoRouteArgs>().forcedNoOnlineDrawup);
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(model)}};
            }};
}

#include "moc_results_page.cpp"
