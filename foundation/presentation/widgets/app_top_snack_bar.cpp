/*
 * Named constructors fill an AppTopSnackBar with a fixed background, accent and icon for each
 * kind. showTopSnackBar hands the banner to the overlay service.
 */
#include "foundation/presentation/widgets/app_top_snack_bar.h"

#include "foundation/presentation/modals/overlay_service.h"

AppTopSnackBar AppTopSnackBar::error(QString title, std::optional<QString> subtitle, int maxlines) {
    return {Kind::error, QColor(0xFE, 0xF2, 0xEF), QColor(0xEF, 0x41, 0x23), std::move(title), std::move(subtitle),
            QStringLiteral("res/assets/svg/ic_error_white.svg"), maxlines};
}

AppTopSnackBar AppTopSnackBar::warning(QString title, std::optional<QString> subtitle, int maxlines) {
    return {Kind::warning, QColor(0xFF, 0xF1, 0xE8), QColor(0xF5, 0x72, 0x12), std::move(title), std::move(subtitle),
            QStringLiteral("res/assets/svg/ic_warning.svg"), maxlines};
}

// complete takes no maxlines argument; it always uses 4.
AppTopSnackBar AppTopSnackBar::complete(QString title, std::optional<QString> subtitle) {
    // The check-circle outline stands in for the platform's icon of the same name.
    return {Kind::complete, QColor(0xE6, 0xF7, 0xED), QColor(0x00, 0xAB, 0x44), std::move(title), std::move(subtitle),
            QStringLiteral("res/assets/svg/ic_active.svg"), 4};
}

// The banner is handed to the overlay synchronously; no step of this coroutine suspends.
QCoro::Task<> showTopSnackBar(const AppTopSnackBar& banner) {
    OverlayService::instance().showTopSnackBar(banner);
    co_return;
}
