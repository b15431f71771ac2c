#include "libs/uikit/ui_kit.h"

#include "libs/base/url_policy.h"
#include "libs/uikit/cached_image_provider.h"
#include "libs/uikit/svg_image_provider.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QQmlEngine>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {
const char* const kFontFiles[] = {
    ":/res/fonts/Inter-Light.otf", ":/res/fonts/Inter-Regular.otf", ":/res/fonts/Inter-Medium.otf",
    ":/res/fonts/Inter-Bold.otf", ":/res/fonts/Inter-ExtraBold.otf",
};
} // namespace

UiKit* UiKit::create(QQmlEngine* engine, QJSEngine*) {
    if (engine) install(*engine);
    return new UiKit(); // the engine owns singletons it creates
}

void UiKit::install(QQmlEngine& engine) {
    // Texts that name no family of their own use the bundled one too.
    static const bool fontSet = [] {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QFont font = QGuiApplication::font();
            font.setFamily(fontFamily());
            QGuiApplication::setFont(font);
        }
        return true;
    }();
    Q_UNUSED(fontSet);
    if (!engine.imageProvider(SvgImageProvider::kName)) engine.addImageProvider(SvgImageProvider::kName, new SvgImageProvider);
    if (!engine.imageProvider(CachedImageProvider::kName))
        engine.addImageProvider(CachedImageProvider::kName, new CachedImageProvider);
}

QString UiKit::fontFamily() {
    static const QString family = [] {
        QString name;
        for (const char* file : kFontFiles) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (name.isEmpty() && !families.isEmpty()) name = families.first();
        }
        return name.isEmpty() ? QStringLiteral("DejaVu Sans") : name;
    }();
    return family;
}

QUrl UiKit::svgUrl(const QString& assetPath, const QColor& color, bool multiply) {
    if (assetPath.isEmpty()) return {};
    QString id = QStringLiteral("image://svg/") + assetPath;
    if (color.isValid() && color.alpha() > 0) {
        id += QStringLiteral("?color=") + color.name(QColor::HexArgb).mid(1);
        if (multiply) id += QStringLiteral("&mode=multiply");
    }
    return QUrl(id);
}

QSizeF UiKit::svgSize(const QString& assetPath) {
    static QHash<QString, QSizeF> sizes;
    auto it = sizes.constFind(assetPath);
    if (it != sizes.cend()) return *it;
    const QString file = SvgImageProvider::resourcePath(assetPath);
    QSizeF size;
    if (!file.isEmpty() && QFile::exists(file)) {
        QSvgRenderer renderer(file);
        if (renderer.isValid()) size = renderer.viewBoxF().size();
    }
    sizes.insert(assetPath, size);
    return size;
}

QUrl UiKit::cachedUrl(const QString& url) {
    const QUrl parsed(url);
    if (!UrlPolicy::isWeb(parsed)) return {};
    return QUrl(QStringLiteral("image://cached/") + QString::fromLatin1(QUrl::toPercentEncoding(url)));
}

QUrl UiKit::assetUrl(const QString& assetPath) {
    if (assetPath.isEmpty()) return {};
    return QUrl(QStringLiteral("qrc:/") + assetPath);
}

QString UiKit::plainText(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
}

#include "moc_ui_kit.cpp"
