/*
 * Installs a Qt message handler that drops the web engine's QML registration warnings. Every other
 * message goes to the handler it replaced, or to Qt's default output when there was none.
 */
#include "foundation/utils/qt_noise_filter.h"

#include <QRegularExpression>

namespace {
QtMessageHandler g_previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QtNoiseFilter::isNoise(type, message)) return;
    if (g_previous) g_previous(type, context, message);
    else qt_message_output(type, context, message);
}
} // namespace

namespace QtNoiseFilter {
bool isNoise(QtMsgType type, const QString& message) {
    if (type != QtWarningMsg) return false;
    static const QRegularExpression registration(QStringLiteral(
        "^QWebEngine(CertificateError|FullScreenRequest|LoadingInfo) is neither a QObject, nor default- and "
        "copy-constructible\\. You should not use it as a QML type\\.$"));
    return registration.match(message).hasMatch();
}

void install() {
    // The static flag turns a second install into a no-op, so the filter does not chain in front
    // of itself.
    static bool installed = false;
    if (installed) return;
    installed = true;
    g_previous = qInstallMessageHandler(filter);
}
} // namespace QtNoiseFilter
