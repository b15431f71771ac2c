#pragma once
// A picture clipped to rounded corners, covering (or fitting) its box. Qt 6.4 offers no mask
// effect for Image, so this paints the clip itself. `source` is an asset path under res/, a
// "qrc:" URL, or an http(s) URL (read through the image cache).

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class RoundedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool cover READ cover WRITE setCover NOTIFY coverChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
public:
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)

    explicit RoundedImage(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString source() const { return m_source; }
    void setSource(const QString& source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal r);
    bool cover() const { return m_cover; }
    void setCover(bool c);
    Status status() const { return m_status; }

signals:
    void sourceChanged();
    void radiusChanged();
    void coverChanged();
    void statusChanged();

private:
    void load();
    void setStatus(Status s);
    QString m_source;
    qreal m_radius = 0;
    bool m_cover = true;
    Status m_status = Null;
    QImage m_image;
    int m_generation = 0;
};
