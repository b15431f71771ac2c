#pragma once
// References to picture assets (generated into generated/app_assets.h). A reference holds the
// asset path under res/; equal paths are equal references.

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class SvgGenImage {
    Q_GADGET
    QML_VALUE_TYPE(svgGenImage)
    Q_PROPERTY(QString path READ path CONSTANT)
public:
    SvgGenImage() = default;
    explicit SvgGenImage(const char* path) : m_path(QString::fromLatin1(path)) {}
    QString path() const { return m_path; }
    // Image source drawing the file, tinted with color when one is given.
    Q_INVOKABLE QUrl url(const QColor& color = {}) const;
    bool operator==(const SvgGenImage&) const = default;

private:
    QString m_path;
};

class AssetGenImage {
    Q_GADGET
    QML_VALUE_TYPE(assetGenImage)
    Q_PROPERTY(QString path READ path CONSTANT)
public:
    AssetGenImage() = default;
    explicit AssetGenImage(const char* path) : m_path(QString::fromLatin1(path)) {}
    QString path() const { return m_path; }
    Q_INVOKABLE QUrl url() const;
    bool operator==(const AssetGenImage&) const = default;

private:
    QString m_path;
};
