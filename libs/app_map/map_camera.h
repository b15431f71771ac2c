#pragma once
// The camera of one map view: centre, zoom and viewport, the gestures (pan, zoom at a focal
// point) and the programmatic moves. Moves asked before the map is ready wait for it; every move
// happens 100 ms after it was asked, on the injectable clock, and a newer move (or a gesture)
// supersedes an older one still waiting.
//
// Layers draw in "layer coordinates": world pixels at the integer `tileZoom`, minus an origin
// kept near the centre (so the numbers stay small at high zoom). A layer item placed at
// (layerX, layerY) and scaled by layerScale shows them where they belong.

#include "libs/base/clock.h"
#include "libs/app_map/lat_lng_wrapper.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class QVariantAnimation;

class MapCamera : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double latitude READ latitude NOTIFY cameraChanged)
    Q_PROPERTY(double longitude READ longitude NOTIFY cameraChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY cameraChanged)
    Q_PROPERTY(int tileZoom READ tileZoom NOTIFY layoutChanged)
    Q_PROPERTY(double layerX READ layerX NOTIFY cameraChanged)
    Q_PROPERTY(double layerY READ layerY NOTIFY cameraChanged)
    Q_PROPERTY(double layerScale READ layerScale NOTIFY layerScaleChanged)
    Q_PROPERTY(double viewportWidth READ viewportWidth NOTIFY viewportChanged)
    Q_PROPERTY(double viewportHeight READ viewportHeight NOTIFY viewportChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(bool animating READ isAnimating NOTIFY animatingChanged)
public:
    static constexpr std::chrono::milliseconds kMoveDelay{100};
    static constexpr int kAnimationMs = 350;
    // A flick slows down at this rate (pixels per second squared) from at most kMaxFlickSpeed.
    static constexpr double kFlickDeceleration = 1500;
    static constexpr double kMaxFlickSpeed = 2500;
    // Slower than this a drag just ends where the finger left it.
    static constexpr double kMinFlickSpeed = 200;
    // The part of a drag a flick's speed is measured over; a finger held still longer flicks nothing.
    static constexpr qint64 kFlickWindowMs = 100;

    explicit MapCamera(QObject* parent = nullptr);
    explicit MapCamera(Clock& clock, CameraPosition initial = CameraPosition::initial(), QObject* parent = nullptr);
    ~MapCamera() override;

    double latitude() const { return m_position.target.latitude; }
    double longitude() const { return m_position.target.longitude; }
    double zoom() const { return m_position.zoom; }
    CameraPosition position() const { return m_position; }
    int tileZoom() const { return m_tileZoom; }
    double layerX() const;
    double layerY() const;
    double layerScale() const;
    double viewportWidth() const { return m_width; }
    double viewportHeight() const { return m_height; }
    bool isReady() const { return m_ready; }
    bool isAnimating() const;

    // Layer coordinates of a position (see above).
    QPointF toLayer(const QPointF& unit) const;
    // The centre in world pixels at tileZoom.
    QPointF centreWorld() const;
    QPointF origin() const { return m_origin; }

    Q_INVOKABLE void setViewportSize(double width, double height);
    // The view has its size and shows tiles: moves asked so far now run.
    Q_INVOKABLE void setReady(bool ready);

    // Gestures: they stop a running animation and cancel a waiting move.
    Q_INVOKABLE void panBy(double dx, double dy);
    // A finger touches the map: a flick in progress stops.
    Q_INVOKABLE void holdPan();
    // The drag ends: moving fast enough it goes on as a flick. Returns whether it did.
    Q_INVOKABLE bool releasePan();
    // Sets the zoom keeping the point under (focalX, focalY) where it is.
    Q_INVOKABLE void zoomAt(double zoom, double focalX, double focalY);
    Q_INVOKABLE void zoomBy(double delta, double focalX, double focalY) { zoomAt(zoom() + delta, focalX, focalY); }

    // Programmatic move: after the map is ready, 100 ms later, at once or animated.
    void moveCamera(CameraPosition target, bool animate);
    Q_INVOKABLE void moveTo(double latitude, double longitude, double zoom, bool animate) {
        moveCamera({{latitude, longitude}, zoom}, animate);
    }
    // Shows the box of positions (south-west, north-east) with `padding` pixels around it, at
    // most at `maxZoom`, animated.
    Q_INVOKABLE void fitBounds(double south, double west, double north, double east, double padding, double maxZoom);
    // Sets the position now (no delay, no readiness needed).
    void jumpTo(CameraPosition target);

    Q_INVOKABLE QPointF latLngToScreen(double latitude, double longitude) const;
    Q_INVOKABLE QPointF screenToLatLng(double x, double y) const;

    static double clampZoom(double zoom);

signals:
    void cameraChanged();
    // The zoom changed (and with it layerScale); a pan sends only cameraChanged.
    void layerScaleChanged();
    // tileZoom or the layer origin changed: layer contents must be placed again.
    void layoutChanged();
    void viewportChanged();
    void readyChanged();
    void animatingChanged();

private:
    struct PendingMove {
        CameraPosition target;
        bool animate = false;
        quint64 generation = 0;
    };
    QCoro::Task<> runMove(CameraPosition target, bool animate, quint64 generation);
    void apply(CameraPosition next);
    void animateTo(CameraPosition target);
    void flick(QPointF velocity);
    void moveBy(double dx, double dy);
    void stopAnimation();
    void relayout(bool force);

    Clock* m_clock;
    CameraPosition m_position;
    double m_width = 0;
    double m_height = 0;
    bool m_ready = false;
    int m_tileZoom = 0;
    QPointF m_origin;
    quint64 m_moveGeneration = 0;
    std::optional<PendingMove> m_pending;
    QVariantAnimation* m_animation = nullptr;
    struct DragSample {
        qint64 ms = 0;
        QPointF delta;
    };
    std::vector<DragSample> m_drag;
};
