#pragma once
// Glue of the interface kit: bundled fonts, the image providers ("svg" for tinted vector
// pictures, "cached" for network images through the disk cache) and URL helpers for QML.
// The providers install themselves on the first engine that uses the kit; install() does it
// explicitly for an engine created elsewhere. With the application, the kit installs how
// assistive technology reads a hidden text (hidden_text_accessible.h).

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class UiKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
public:
    static UiKit* create(QQmlEngine* engine, QJSEngine*);

    // Registers the image providers on the engine (idempotent), loads the fonts and makes the
    // bundled family the application's default. Call it before loading the first QML file.
    static void install(QQmlEngine& engine);
    // Loads the bundled font files once; returns the family they register.
    static QString fontFamily();

    // "image://svg/<path>[?color=#rrggbb]" for a vector asset under res/; `multiply` tints by
    // multiplying the colours instead of replacing them.
    Q_INVOKABLE static QUrl svgUrl(const QString& assetPath, const QColor& color = {}, bool multiply = false);
    // The picture's own size (its view box), for layouts that keep the aspect ratio.
    Q_INVOKABLE static QSizeF svgSize(const QString& assetPath);
    // "image://cached/<percent-encoded url>" for a network picture; empty for anything but http(s).
    Q_INVOKABLE static QUrl cachedUrl(const QString& url);
    // "qrc:/<path>" for a raster asset.
    Q_INVOKABLE static QUrl assetUrl(const QString& assetPath);
    // What a text in markup says, without the markup (what assistive technology reads); text
    // without markup as it is.
    Q_INVOKABLE static QString plainText(const QString& text);
    // The targets of the links (<a href="target">words</a>) of a text in markup, in their order;
    // none in text without markup.
    Q_INVOKABLE static QStringList linkTargets(const QString& text);
    // The words each of those links shows, in the same order.
    Q_INVOKABLE static QStringList linkNames(const QString& text);

private:
    explicit UiKit(QObject* parent = nullptr) : QObject(parent) {}
};
