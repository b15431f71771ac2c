/*
 * Wires the kit into QML. create() installs the image providers on the engine that builds the
 * singleton, and install() sets the application font once per process and adds the "svg" and
 * "cached" providers. fontFamily() registers the bundled font files once and caches the family
 * they report. The URL helpers build the ids the providers parse, and linkTargets and linkNames
 * both read the same parsed list of links.
 */
#include "libs/uikit/ui_kit.h"

#include "libs/base/url_policy.h"
#include "libs/uikit/cached_image_provider.h"
#include "libs/uikit/hidden_text_accessible.h"
#include "libs/uikit/svg_image_provider.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QQmlEngine>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {
// The kit's reading of hidden text holds from the application's start, whatever engine or window
// comes first (the app's and every test's), before assistive technology can ask for any field.
void installKitAccessibility() { hidden_text_accessible::install(); }
} // namespace
// The macro runs installKitAccessibility while the QCoreApplication is being constructed, before
// any engine or window exists.
Q_COREAPP_STARTUP_FUNCTION(installKitAccessibility)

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
        // Because the static is initialised only once, a process whose application is not a
        // QGuiApplication skips this for good, even if install() is called again later.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QFont font = QGuiApplication::font();
            font.setFamily(fontFamily());
            QGuiApplication::setFont(font);
        }
        return true;
    }();
    Q_UNUSED(fontSet);
    // Each provider is looked up by name first, so a second install() on the same engine keeps the
    // existing providers and adds no duplicates.
    if (!engine.imageProvider(SvgImageProvider::kName)) engine.addImageProvider(SvgImageProvider::kName, new SvgImageProvider);
    if (!engine.imageProvider(CachedImageProvider::kName))
        engine.addImageProvider(CachedImageProvider::kName, new CachedImageProvider);
}

QString UiKit::fontFamily() {
    static const QString family = [] {
        QString name;
        for (const char* file : kFontFiles) {
            // Every file is registered, but only the first family any of them reports is kept. A
            // file that fails to load reports no family and is skipped, and if none load the name
            // falls back to "DejaVu Sans".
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
    // An invalid or fully transparent colour yields an untinted id, and multiply is then ignored.
    // For example, opaque red gives HexArgb "#ffff0000", and without the "#" this becomes
    // "...?color=ffff0000".
    if (color.isValid() && color.alpha() > 0) {
        id += QStringLiteral("?color=") + color.name(QColor::HexArgb).mid(1);
        if (multiply) id += QStringLiteral("&mode=multiply");
    }
    return QUrl(id);
}

QSizeF UiKit::svgSize(const QString& assetPath) {
    // Each path's answer is remembered, including an empty size for a missing or invalid file, so
    // every asset is parsed at most once.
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
    // Text judged plain comes back untouched, while converted markup is trimmed of surrounding
    // whitespace.
    if (!Qt::mightBeRichText(text)) return text;
    return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
}

namespace {
struct TextLink {
    QString target;
    QString words;
};

QList<TextLink> linksOf(const QString& text) {
    QList<TextLink> links;
    if (!Qt::mightBeRichText(text)) return links;
    QTextDocument document;
    document.setHtml(text);
    // Merges only consecutive fragments with the same href within one block. For example, <a
    // href="x">on<b>e</b></a> yields "on" and "e" as separate fragments, which become the single
    // link "one".
    bool inLink = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty()) {
                inLink = false;
                continue;
            }
            // A link whose words change their format comes in several fragments.
            if (inLink && links.last().target == format.anchorHref()) links.last().words += fragment.text();
            else links.append({format.anchorHref(), fragment.text()});
            inLink = true;
        }
        inLink = false;
    }
    // Collapses runs of whitespace and line breaks inside the link words into single spaces.
    for (TextLink& link : links) link.words = link.words.simplified();
    return links;
}
} // namespace

QStringList UiKit::linkTargets(const QString& text) {
    QStringList targets;
    // Both lists come from linksOf(), so a target and its words share the same index.
    for (const TextLink& link : linksOf(text)) targets << link.target;
    return targets;
}

QStringList UiKit::linkNames(const QString& text) {
    QStringList names;
    for (const TextLink& link : linksOf(text)) names << link.words;
    return names;
}

#include "moc_ui_kit.cpp"
