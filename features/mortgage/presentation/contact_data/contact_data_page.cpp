// The contact data page's model; its page builder (screenBinding) is at the end.
#include "features/mortgage/presentation/contact_data/contact_data_page.h"

#include "foundation/localization/localization.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_formatters.h"
#include "foundation/utils/detach.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/presentation/contact_data/kid_utils.h"
#include "features/product/domain/product_validators.h"
#include "features/data_from_api/domain/document_links.h"

ContactDataPage::ContactDataPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts, Open open, DocumentLinks documents,
                                 QObject* parent)
    : QObject(parent), m_data(&data), m_drafts(&drafts), m_open(std::move(open)), m_documents(std::move(documents)) {
    // The KID flags and the contacts are read once, here; `showsHealthKid` and `showsPropertyKid`
    // are CONSTANT and do not follow later changes of the state.
    const MortgageCommonDataState& s = data.state();
    m_health = s.healthInsurance.has_value();
    m_property = s.propertyInsurance.has_value();
    if (s.contactInfo) {
        m_email = s.contactInfo->email;
        m_phone = s.contactInfo->phone;
    }
}

QString ContactDataPage::healthKid() const {
    // The case's own document: the pre-calculation holder may hold the price of another case.
    if (!m_data || !m_data->state().healthInsurance) return {};
    return m_data->state().healthInsurance->kid;
}

// `documentUrl` is empty for an empty file name, for one that could leave the KID folder, and for
// a host that is not https, so any of these hides the link.
bool ContactDataPage::healthKidAvailable() const { return !KidUtils::documentUrl(healthKid()).isEmpty(); }

QString ContactDataPage::rulesCaption() const {
    return KidUtils::rulesCaption(m_documents.combinationRuleUrl(), translate(QStringLiteral("document_dated")));
}

// Any field other than `Email` and `Phone` reads as empty text.
QString ContactDataPage::textOf(int field) const { return field == Email ? m_email : field == Phone ? m_phone : QString(); }

void ContactDataPage::setText(int field, const QString& text) {
    if (field == Email) {
        if (m_email == text) return;
        m_email = text;
    } else if (field == Phone) {
        // The phone formatter gets the old and the new text with cursor -1, and only its formatted
        // result is kept. If formatting yields the current value, nothing changes and no signal is
        // sent.
        const QString next = applyFormatters({AppFormatters::make(AppFormatters::PhoneNumberFormatter)},
                                             TextEditValue{m_phone, -1}, TextEditValue{text, -1}).text;
        if (m_phone == next) return;
        m_phone = next;
    } else {
        return;
    }
    // QML reads `textOf` and `errorOf` through invokables, so bumping `revision` is what makes
    // bindings that depend on it read them again.
    ++m_revision;
    emit formChanged();
}

QString ContactDataPage::errorOf(int field) const {
    const ProductValidators v;
    // Every field that is not `Email` is checked as a phone.
    const auto message = field == Email ? v.email()->validate(m_email) : v.phone()->validate(m_phone);
    return message ? message->text : QString();
}

bool ContactDataPage::further() {
    // Errors are shown from the first tap on, even when the step then refuses to go on.
    m_showErrors = true;
    ++m_revision;
    emit formChanged();
    // Either field's error or a destroyed cubit stops the step before anything is stored.
    if (!errorOf(Email).isEmpty() || !errorOf(Phone).isEmpty() || !m_data || !m_drafts) return false;
    // Blanks around the address would reach the back office and the code screen.
    m_data->setContactInfo(ContactDataEntity{m_email.trimmed(), m_phone});
    // The state is copied after `setContactInfo`, so the draft and the routing both see the
    // trimmed e-mail.
    const MortgageCommonDataState s = m_data->state();
    m_drafts->updateCurrentDraft(s, MortgageFormPages::contactData);
    if (!m_open) return true;
    // Property insurance, or no health insurance, leads to the insured-object step; health
    // insurance alone goes straight to the check. For example, health plus property opens the
    // object step.
    if (!s.healthInsurance || s.propertyInsurance) m_open(InsuranceObjectDataRoute({.isDraft = false}));
    else m_open(CheckDataRoute());
    return true;
}

void ContactDataPage::openRules() const {
    m_documents.open(QStringLiteral("mortgage_insurance_combination_rule"));
}

void ContactDataPage::openHealthKid() const { KidUtils::checkAndOpenUrl(healthKid()); }

void ContactDataPage::openPropertyKid() const { m_documents.open(QStringLiteral("key_information_document")); }

ScreenBinding ContactDataPage::screenBinding() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/mortgage/presentation/contact_data/ContactDataScreen.qml")),
            [](PageBuildContext& ctx) {
                // A `QPointer` to the nearest stack router; once the flow is gone, `open` does
                // nothing, and each push runs detached.
                QPointer<StackRouter> flow(ctx.router.nearestStackRouter());
                auto open = [flow](PageRouteInfo route) {
                    if (flow) detach(flow->push(std::move(route)));
                };
                // The model is parented to the page's scope, so it lives as long as that scope.
                auto* page = new ContactDataPage(locator().ref<MortgageCommonDataCubit>(), locator().ref<MortgageDraftCubit>(),
                                                 open, locator().ref<DocumentLinks>(), &ctx.scope);
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}

#include "moc_contact_data_page.cpp"
