/*
 * Connects the address picker page's text to ProductEnteringAnAddressCubit. Opening and editing
 * send the text to search, a tapped hint fills the text and remembers its index, and save passes
 * both to selectedAddress. onState handles each cubit state: failures show a banner, and the first
 * data state with a selected address writes the address back, runs the callback and pops the page.
 * After that, m_done stops all handling.
 */
#include "features/product/presentation/address/product_entering_an_address_page.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"

ProductEnteringAnAddressPage::ProductEnteringAnAddressPage(
    ProductEnteringAnAddressCubit& cubit, QPointer<TextController> addressController,
    std::function<void(const ProductAddressEntity&)> onAddressSelected, StackRouter* router, RoutePage* page,
    QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_addressController(std::move(addressController)),
      m_onAddressSelected(std::move(onAddressSelected)), m_router(router), m_page(page) {
    // The connection is made at construction, so states emitted before open() also reach onState.
    connect(&cubit, &CubitBase::stateChanged, this, &ProductEnteringAnAddressPage::onState);
}

void ProductEnteringAnAddressPage::open() {
    m_text = m_addressController ? m_addressController->text() : QString();
    emit textChanged();
    if (m_cubit) m_cubit->search(m_text);
}

void ProductEnteringAnAddressPage::edit(const QString& text) {
    // An unchanged text starts no new search.
    if (text == m_text) return;
    m_text = text;
    emit textChanged();
    if (m_cubit) m_cubit->search(text);
}

void ProductEnteringAnAddressPage::tapHint(int index) {
    const auto* data = m_cubit ? unionCase<ProductEnteringAnAddressData>(m_cubit->state()) : nullptr;
    if (!data || index < 0 || index >= data->addresses.size()) return;
    // The index stays until the next tap, and later edits do not clear it, so save sends it
    // together with whatever text is shown.
    m_tapped = index;
    m_text = data->addresses[index].title;
    emit textChanged();
}

void ProductEnteringAnAddressPage::save() {
    if (!m_cubit || m_done) return;
    m_cubit->selectedAddress(m_text, m_tapped);
}

void ProductEnteringAnAddressPage::onState() {
    if (!m_cubit || m_done) return;
    const ProductEnteringAnAddressState state = m_cubit->state();
    // On an error the page stays open and m_done stays false, so the customer can search or save
    // again.
    if (const auto* failure = unionCase<UnionFailure>(state)) {
        OverlayService::instance().showError(failure->error.message);
        return;
    }
    const auto* data = unionCase<ProductEnteringAnAddressData>(state);
    if (!data) return;
    if (data->error) {
        OverlayService::instance().showError(data->error->message);
        return;
    }
    if (!data->selectedAddress) return;
    m_done = true;
    const ProductAddressEntity address = *data->selectedAddress;
    if (m_addressController) m_addressController->setText(address.title);
    if (m_onAddressSelected) m_onAddressSelected(address);
    // The page pops itself only while it is on top. The state travels as a QVariant of the
    // registered metatype, which is the type the insured form checks for.
    if (m_router && m_page && m_router->topPage() == m_page) m_router->pop(QVariant::fromValue(state));
}

#include "moc_product_entering_an_address_page.cpp"
