#pragma once
// The entry sheet of a travel purchase, opened by product links. "abroad" and "in_russia" start a
// new draft of the sheet's product and open the countries step (a trip within Russia goes on to
// the dates). The overlay sits above every page, so the sheet steps aside while the steps are shown
// and comes back when the customer returns to the page it was opened over.

#include "features/product/presentation/product_helper_services.h"
#include "foundation/domain/product_type.h"
#include "foundation/environment/app_platform_profile.h"
#include "foundation/presentation/modals/step_aside_sheet.h"
#include "foundation/routing/routing_utils.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class ModalHandle;
class ProductDraftCubit;
class QQmlEngine;
class QJSEngine;

// What the sheet shows for a product on a platform.
struct ProductWelcomeContent {
    bool texts = false;      // the travel titles, tagline and body (empty for other products)
    bool conditions = false; // the conditions document card
    bool operator==(const ProductWelcomeContent&) const = default;
};
ProductWelcomeContent productWelcomeContent(ProductType type, PlatformKind platform);

class ProductWelcomeModal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr const char* sheetUrl = "qrc:/Marlevo/features/product/presentation/welcome/ProductWelcomeSheet.qml";
    // The values the sheet closes with for its two buttons.
    static constexpr const char* abroadResult = "abroad";
    static constexpr const char* inRussiaResult = "in_russia";

    using Services = ProductHelperServices;
    // Uses the app's drafts and root router (the module builds the app's one).
    explicit ProductWelcomeModal(Services services, QObject* parent = nullptr);

    // The one the module built (links, QML and C++ share its sheets).
    static ProductWelcomeModal& instance();
    static void setInstance(ProductWelcomeModal* modal);
    static ProductWelcomeModal* create(QQmlEngine*, QJSEngine*);

    // Shows the sheet; completes when it is closed for good. Drafts are the instance's unless given.
    static QCoro::Task<> showProductWelcomeModal(LinkContext context, bool applicationProcess, ProductType type,
                                                 QPointer<ProductDraftCubit> drafts = nullptr);
    // Makes the app's links to products other than OSAGO open this sheet.
    static void install();

    // The sheet on screen now, if any.
    ModalHandle* openSheet() const;
    // Closes the sheet and those waiting under the purchase's pages.
    Q_INVOKABLE void closeSheets();
    // The conditions card: the product's document with the platform's opener.
    Q_INVOKABLE void openConditions(const QString& productType);

private:
    Services m_services;
    StepAsideSheets m_sessions;
};
