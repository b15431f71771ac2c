// The insurance object page's model; its page builder (screenBinding) is at the end.
#include "features/mortgage/presentation/insurance_object_data/insurance_object_data_page.h"

#include "foundation/localization/localization.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/product/product_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"

namespace {
// The record takes the entity the page holds, or none.
FieldChange<ProductAddressEntity> held(const std::optional<ProductAddressEntity>& entity) {
    // An empty optional becomes an explicit clear, so the update removes a stored entity instead
    // of keeping the old one.
    return entity ? FieldChange<ProductAddressEntity>(*entity) : FieldChange<ProductAddressEntity>::cleared();
}
} // namespace

InsuranceObjectDataPage::InsuranceObjectDataPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts,
                                                 bool isDraft, MortgageStepNavigation nav, QObject* parent)
    : QObject(parent), m_data(&data), m_drafts(&drafts), m_isDraft(isDraft), m_nav(std::move(nav)),
      m_fields(this, [this](int f) { return FieldState::Values{.error = errorOf(Field(f))}; }) {
    if (const auto& stored = data.state().propertyInsurance) {
        // The KLADR code is kept as the decimal text of the stored entity's number, which is the
        // same form `chooseAddress` writes.
        if (stored->cladrAddressEntity) m_cladr = QString::number(stored->cladrAddressEntity->kladr);
        m_egrn = stored->egrn.value_or(QString());
        m_cladrAddress.setText(stored->cladrAddress.value_or(QString()));
        m_cladrEntity = stored->cladrAddressEntity;
        m_egrnEntity = stored->egrnAddressEntity;
        // A register address stored apart from the hint address is shown as such.
        m_differentEgrn = !m_egrn.isEmpty() && m_egrn != m_cladrAddress.text();
    }
    // Typing in the address field, or the picker writing it, refreshes the field errors as well.
    connect(&m_cladrAddress, &TextController::textChanged, this, &InsuranceObjectDataPage::touch);
}

void InsuranceObjectDataPage::touch() {
    // The field states are refreshed before `formChanged`, so bindings that react to the signal
    // already read the new errors.
    m_fields.refresh();
    emit formChanged();
}

void InsuranceObjectDataPage::setEgrn(const QString& text) {
    // The register address can only be typed while it is marked as different; otherwise it follows
    // the hint address.
    if (!m_differentEgrn || m_egrn == text) return;
    m_egrn = text;
    touch();
}

void InsuranceObjectDataPage::setDifferentEgrn(bool on) {
    if (m_differentEgrn == on) return;
    m_differentEgrn = on;
    // Off, the register address is the hint address again, as "further" will store it.
    if (!on) m_egrn = m_cladrAddress.text();
    touch();
}

QString InsuranceObjectDataPage::errorOf(Field field) const {
    if (field == CladrAddress) {
        // The address needs text, an exact hint entity and a KLADR code of at least 8 digits; free
        // text without a picked hint fails with `kladr_error`.
        const auto key = InsuranceObjectDataRules::cladrAddress(m_cladrAddress.text(), m_cladrEntity, m_cladr);
        return key ? translate(*key) : QString();
    }
    const QString egrn = m_differentEgrn ? m_egrn : m_cladrAddress.text();
    // The leading space matches the message form of `MortgageCalculatorChecks::required`.
    return egrn.isEmpty() ? QLatin1Char(' ') + translate(QStringLiteral("error_empty_field")) : QString();
}

void InsuranceObjectDataPage::openAddressPicker() {
    if (!m_nav.open) return;
    // The picker's callback may arrive after this page is gone, so it goes through a `QPointer`.
    QPointer<InsuranceObjectDataPage> self(this);
    m_nav.open(ProductEnteringAnAddressRoute({.addressController = QPointer<TextController>(&m_cladrAddress),
                                              .onAddressSelected = [self](const ProductAddressEntity& address) {
                                                  if (self) self->chooseAddress(address);
                                              }}));
}

void InsuranceObjectDataPage::chooseAddress(const ProductAddressEntity& address) {
    m_cladr = QString::number(address.kladr);
    m_cladrEntity = address;
    // While the register address is not marked as different, it takes both the text and the entity
    // of the chosen hint.
    if (!m_differentEgrn) {
        m_egrn = m_cladrAddress.text();
        m_egrnEntity = address;
    }
    touch();
}

void InsuranceObjectDataPage::further() {
    if (!m_data || !m_drafts) return;
    if (!errorOf(CladrAddress).isEmpty() || !errorOf(Egrn).isEmpty()) {
        // Nothing is stored until both fields pass; the screen is only asked to show the errors.
        emit showFieldErrors();
        return;
    }
    PropertyInsuranceUpdate update;
    update.cladrAddress = FieldChange<QString>(m_cladrAddress.text());
    update.egrn = FieldChange<QString>(m_differentEgrn ? m_egrn : m_cladrAddress.text());
    update.cladr = FieldChange<QString>(m_cladr);
    update.egrnAddressEntity = held(m_egrnEntity);
    update.cladrAddressEntity = held(m_cladrEntity);
    m_data->updatePropertyInsurance(update);
    m_drafts->updateCurrentDraft(m_data->state(), MortgageFormPages::insuranceObjectData);
    // Opened from a draft, the step returns to where it came from instead of opening the check.
    if (m_isDraft) {
        if (m_nav.back) m_nav.back();
    } else if (m_nav.open) {
        m_nav.open(CheckDataRoute());
    }
}

ScreenBinding InsuranceObjectDataPage::screenBinding() {
    return {QUrl(QStringLiteral(
                "qrc:/Marlevo/features/mortgage/presentation/insurance_object_data/InsuranceObjectDataScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* page = new InsuranceObjectDataPage(locator().ref<MortgageCommonDataCubit>(),
                                                         locator().ref<MortgageDraftCubit>(),
                                                         ctx.args<InsuranceObjectDataRouteArgs>().isDraft,
                                                         MortgageStepNavigation::of(ctx), &ctx.scope);
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}

#include "moc_insurance_object_data_page.cpp"
