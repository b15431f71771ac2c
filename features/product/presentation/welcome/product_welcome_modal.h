#pragma once
// The entry sheet of a travel purchase, opened by product links. "abroad" and "in_russia" start a
// new draft of the sheet's product and open the countries step (a trip within Russia goes on to
// the dates). The overlay sits above every page, so the sheet steps aside while the steps are shown
// and comes back when the customer returns to the page it was opened over.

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

    static ProductWelcomeModal& instance();
    static ProductWelcomeModal* create(QQmlEngine*, QJSEngine*);

    // Shows the sheet; completes when it is closed for good. Drafts come from the locator unless given.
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
    explicit ProductWelcomeModal(QObject* parent = nullptr) : QObject(parent) {}
    StepAsideSheets m_sessions;
};
