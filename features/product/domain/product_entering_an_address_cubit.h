#pragma once
// The address picker's holder: hints for the typed text (none under four characters) and the
// chosen hint. Only the answer for the newest text counts: an answer for an older text is dropped.
// A choice must be precise beyond FIAS level 2 (a country or a region is refused).

#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/product/domain/product_entering_an_address_state.h"
#include "features/product/domain/product_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

// One hint as the picker lists it.
struct ProductAddressRow {
    Q_GADGET
    QML_VALUE_TYPE(productAddressRow)
    Q_PROPERTY(QString title MEMBER title)
public:
    QString title;
    bool operator==(const ProductAddressRow&) const = default;
};

class ProductEnteringAnAddressCubit : public CUBIT_BASE(Cubit<ProductEnteringAnAddressState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the address picker's route")
    Q_PROPERTY(bool loading READ loading NOTIFY viewChanged)
    // Hints are listed (the save button shows).
    Q_PROPERTY(bool hasHints READ hasHints NOTIFY viewChanged)
    // A search of four or more characters found nothing.
    Q_PROPERTY(bool notFound READ notFound NOTIFY viewChanged)
    // ProductAddressRow rows of the hints.
    Q_PROPERTY(ValueListModelBase* addresses READ addresses CONSTANT)
public:
    static constexpr int minSearchLength = 4;
    static constexpr qint64 minFiasLevel = 3;

    explicit ProductEnteringAnAddressCubit(std::shared_ptr<ProductRepository> repository, QObject* parent = nullptr);

    QCoro::Task<> fetchAddresses(QString text);
    // Chooses the hint at `tapped` when its title is `text` (the customer tapped it and kept it),
    // else the first hint whose title is `text`. Only in the data state.
    void selectedAddress(const QString& text, std::optional<int> tapped = std::nullopt);

    Q_INVOKABLE void search(const QString& text);

    bool loading() const { return unionCase<UnionLoading>(state()) != nullptr; }
    bool hasHints() const;
    bool notFound() const;
    ValueListModelBase* addresses() { return &m_rows; }

signals:
    void viewChanged();

protected:
    void publish(const ProductEnteringAnAddressState& previous) override;

private:
    std::shared_ptr<ProductRepository> m_repository;
    quint64 m_requests = 0;
    ValueListModel<ProductAddressRow> m_rows;
};
