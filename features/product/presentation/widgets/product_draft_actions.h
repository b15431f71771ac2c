#pragma once
// The actions of the travel draft cards: reopening a draft on its price page and deleting it
// after asking, both by the card's draft id; and the card's texts.

#include "features/product/presentation/product_helper_services.h"
#include "foundation/presentation/modals/overlay_entries.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ProductDraftCubit;
class QQmlEngine;
class QJSEngine;

class ProductDraftActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using Services = ProductHelperServices;
    // Uses the app's drafts and root router (the module builds the app's one).
    explicit ProductDraftActions(Services services, QObject* parent = nullptr);

    static ProductDraftActions& instance();
    static void setInstance(ProductDraftActions* actions);
    static ProductDraftActions* create(QQmlEngine*, QJSEngine*);

    // "decor", a blank and the product's name (empty for products other than travel and OSAGO).
    Q_INVOKABLE QString title(const QString& productType) const;
    Q_INVOKABLE QString draftDateText(const QString& dateTimeCreate) const;
    // The price page of the draft with that id; false when the draft is gone or there is no router.
    Q_INVOKABLE bool openDraft(QObject* router, const QString& draftId);
    // Asks, then removes the draft with that id.
    Q_INVOKABLE ModalHandle* removeDraft(const QString& draftId);

private:
    ProductDraftCubit* drafts() const;

    Services m_services;
};
