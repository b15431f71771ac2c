/*
 * Turns an asset path into a qrc URL, e.g. "/res/a.svg" becomes "qrc:/res/a.svg".
 */
#include "foundation/domain/image_model.h"

QUrl getSvgProvider(const ImageModel& image) {
    QString path = image.path;
    if (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    return QUrl(QStringLiteral("qrc:/") + path);
}
