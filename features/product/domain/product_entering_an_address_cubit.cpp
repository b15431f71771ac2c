/*
 * Keeps the address picker's state. search() starts fetchAddresses without waiting for it, and the
 * state moves through loading to either hints or a failure. selectedAddress then marks one hint as
 * chosen or sets an error. Every new state goes through publish, which rebuilds the rows model and
 * raises viewChanged for the loading, hasHints and notFound properties.
 */
#include "features/product/domain/product_entering_an_address_cubit.h"

#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/detach.h"

ProductEnteringAnAddressCubit::ProductEnteringAnAddressCubit(std::shared_ptr<ProductRepository> repository,
                                                             QObject* parent)
    : Cubit(ProductEnteringAnAddressState{UnionInitial{}}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> ProductEnteringAnAddressCubit::fetchAddresses(QString text) {
    if (isClosed()) co_return;
    // The counter rises before the length check, so shortening the text below four characters also
    // counts as typing on for a request still running.
    ++m_requests;
    if (text.size() < minSearchLength) {
        // Under four characters no request is made: the hints are emptied, the choice and the
        // error are cleared, and notFound stays false because the text is short.
        emitState(ProductEnteringAnAddressState{ProductEnteringAnAddressData{{}, text, std::nullopt, std::nullopt}});
        co_return;
    }
    emitState(ProductEnteringAnAddressState{UnionLoading{}});
    // Closed, or the customer typed on: the answer for the newer text is the one that counts.
    auto call = runCall(this, QStringLiteral("ProductRepository.fetchAddresses"), m_repository->fetchAddresses(text),
                        &m_requests);
    auto r = co_await call;
    if (r.dropped()) co_return;
    if (r.error) {
        emitState(ProductEnteringAnAddressState{UnionFailure{*r.error}});
        co_return;
    }
    emitState(ProductEnteringAnAddressState{ProductEnteringAnAddressData{*r.value, text, std::nullopt, std::nullopt}});
}

void ProductEnteringAnAddressCubit::search(const QString& text) { detach(fetchAddresses(text)); }

void ProductEnteringAnAddressCubit::selectedAddress(const QString& text, std::optional<int> tapped) {
    const auto* data = unionCase<ProductEnteringAnAddressData>(state());
    if (!data) return;
    const QList<ProductAddressEntity>& hints = data->addresses;
    const QString wanted = text.trimmed();
    std::optional<ProductAddressEntity> found;
    // The tapped hint wins only when its index is in range and its trimmed title still equals the
    // trimmed text. With two hints titled alike, tapping index 1 picks the second one, and no
    // index picks the first.
    if (tapped && *tapped >= 0 && *tapped < hints.size() && hints[*tapped].title.trimmed() == wanted) {
        found = hints[*tapped];
    } else {
        for (const auto& hint : hints)
            if (hint.title.trimmed() == wanted) {
                found = hint;
                break;
            }
    }
    // On refusal the copy keeps any earlier selectedAddress; only the error is set.
    ProductEnteringAnAddressData next = *data;
    // Finding no matching hint at all is refused in the same way as a hint under the minimum
    // level.
    if (found && found->fias >= minFiasLevel) {
        next.selectedAddress = found;
        next.error.reset();
    } else {
        ErrorModel error;
        error.message = translate(QStringLiteral("invalid_border_fias"));
        next.error = error;
    }
    emitState(ProductEnteringAnAddressState{next});
}

bool ProductEnteringAnAddressCubit::hasHints() const {
    const auto* data = unionCase<ProductEnteringAnAddressData>(state());
    return data && !data->addresses.isEmpty();
}

bool ProductEnteringAnAddressCubit::notFound() const {
    const auto* data = unionCase<ProductEnteringAnAddressData>(state());
    return data && data->addresses.isEmpty() && data->searchText.size() >= minSearchLength;
}

void ProductEnteringAnAddressCubit::publish(const ProductEnteringAnAddressState& previous) {
    Q_UNUSED(previous);
    QList<ProductAddressRow> rows;
    // Outside the data case the row list is emptied.
    if (const auto* data = unionCase<ProductEnteringAnAddressData>(state()))
        for (const auto& hint : data->addresses) rows << ProductAddressRow{hint.title};
    m_rows.setItems(std::move(rows));
    emit viewChanged();
}

#include "moc_product_entering_an_address_cubit.cpp"
