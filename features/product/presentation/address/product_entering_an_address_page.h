#pragma once
// The address picker page: the field's edits search, a tapped hint fills the field, "save"
// chooses; a chosen address goes into the caller's field (and to its callback) and the page
// closes with the picker's data state. Errors show once in the error banner.

#include "foundation/presentation/widgets/text_controller.h"
#include "features/product/domain/product_entering_an_address_cubit.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class StackRouter;
class RoutePage;

Q_DECLARE_METATYPE(ProductEnteringAnAddressState)

class ProductEnteringAnAddressPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the address picker's route")
    Q_PROPERTY(ProductEnteringAnAddressCubit* cubit READ cubit CONSTANT)
    // The page's own field.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    ProductEnteringAnAddressPage(ProductEnteringAnAddressCubit& cubit, QPointer<TextController> addressController,
                                 std::function<void(const ProductAddressEntity&)> onAddressSelected,
                                 StackRouter* router, RoutePage* page, QObject* parent = nullptr);

    ProductEnteringAnAddressCubit* cubit() const { return m_cubit; }
    const QString& text() const { return m_text; }

    // What the page does when it is built: its field takes the caller's text, which is searched.
    void open();
    // The customer edited the field.
    Q_INVOKABLE void edit(const QString& text);
    // The customer tapped the hint at `index`: the field shows its title; nothing is searched.
    Q_INVOKABLE void tapHint(int index);
    Q_INVOKABLE void save();

signals:
    void textChanged();

private:
    void onState();

    QPointer<ProductEnteringAnAddressCubit> m_cubit;
    QPointer<TextController> m_addressController;
    std::function<void(const ProductAddressEntity&)> m_onAddressSelected;
    QPointer<StackRouter> m_router;
    QPointer<RoutePage> m_page;
    QString m_text;
    std::optional<int> m_tapped;
    bool m_done = false;
};
