/*
 * Shows the payment-accepted dialog through the overlay service, loading its body from a fixed QML
 * resource.
 */
#include "features/osago/presentation/confirmation/osago_payment_successful_dialog.h"

#include "foundation/presentation/modals/overlay_service.h"

ModalHandle* showOSAGOPaymentSuccessfulDialog() {
    static const QUrl body(
        QStringLiteral("qrc:/Marlevo/features/osago/presentation/confirmation/OSAGOPaymentSuccessfulDialogBody.qml"));
    return OverlayService::instance().showDialog(QVariant(body));
}

#include "moc_osago_payment_successful_dialog.cpp"
