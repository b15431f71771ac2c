/*
 * Builds image source URLs for asset references through UiKit's URL helpers.
 */
#include "libs/uikit/gen_image.h"

#include "libs/uikit/ui_kit.h"

QUrl SvgGenImage::url(const QColor& color) const { return UiKit::svgUrl(m_path, color); }

QUrl AssetGenImage::url() const { return UiKit::assetUrl(m_path); }

#include "moc_gen_image.cpp"
