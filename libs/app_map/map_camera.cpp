/*
 * Keeps one map view's centre and zoom and turns gestures and requested moves into changes of
 * them. Every change goes through apply, which normalizes the position, lets relayout re-place the
 * layer frame and emits the change signals. layerX, layerY and layerScale are then derived from
 * the position, the integer tile zoom and the origin. Pans, zooms and fits bump m_moveGeneration,
 * which makes a sleeping runMove give up; moves asked before setReady(true) wait in m_pending.
 * m_animation holds the running animation, and stopAnimation or the animation's own finished
 * handler removes it.
 */
#include "libs/app_map/map_camera.h"

#include "libs/app_map/map_projection.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {
// Past this distance from the origin the layers are placed anew, so float coordinates in the
// scene stay exact.
constexpr double kRebaseDistance = 1 << 20;

// Brings a position into range so that the equality test in apply compares like with like. The
// zoom is clamped, and a non-finite zoom becomes the minimum. The latitude is clamped to the
// projection's edge, and the longitude is wrapped into [-180, 180).
CameraPosition normalized(CameraPosition p) {
    p.zoom = MapCamera::clampZoom(p.zoom);
    p.target.latitude = MapProjection::clampLatitude(p.target.latitude);
    p.target.longitude = MapProjection::normalizeLongitude(p.target.longitude);
    return p;
}
} // namespace

MapCamera::MapCamera(QObject* parent) : MapCamera(Clock::system(), CameraPosition::initial(), parent) {}

MapCamera::MapCamera(Clock& clock, CameraPosition initial, QObject* parent)
    : QObject(parent), m_clock(&clock), m_position(normalized(initial)) {
    // Forced, because the default m_tileZoom and m_origin could pass relayout's early-return test
    // without matching the initial position.
    relayout(true);
}

MapCamera::~MapCamera() = default;

double MapCamera::clampZoom(double zoom) {
    // std::clamp cannot order NaN, so any non-finite zoom falls back to the lowest zoom.
    if (!std::isfinite(zoom)) return MapProjection::kMinZoom;
    return std::clamp(zoom, double(MapProjection::kMinZoom), double(MapProjection::kMaxZoom));
}

// The leftover between the zoom and the rounded tile zoom. Zoom 12.3 at tileZoom 12 gives 2^0.3 ≈
// 1.23, and zoom 12.6 at tileZoom 13 gives 2^-0.4 ≈ 0.76. Because apply always relayouts, the
// scale stays between 2^-0.5 and 2^0.5.
double MapCamera::layerScale() const { return std::exp2(m_position.zoom - m_tileZoom); }

QPointF MapCamera::centreWorld() const { return MapProjection::toWorld(m_position.target, m_tileZoom); }

// The centre sits at centreWorld - origin in layer coordinates; after scaling, that point must
// land at the middle of the viewport.
double MapCamera::layerX() const { return m_width / 2 - (centreWorld().x() - m_origin.x()) * layerScale(); }

double MapCamera::layerY() const { return m_height / 2 - (centreWorld().y() - m_origin.y()) * layerScale(); }

// Unit (0.5, 0.5) at tileZoom 1 is world (256, 256); with origin (200, 250) that gives (56, 6).
QPointF MapCamera::toLayer(const QPointF& unit) const {
    return unit * MapProjection::worldSize(m_tileZoom) - m_origin;
}

bool MapCamera::isAnimating() const {
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

// Re-places the frame when the rounded zoom changes or the centre has drifted 2^20 px or more from
// the origin on an axis. The origin is the centre floored to whole pixels, so integer world pixels
// stay integer in layer coordinates.
void MapCamera::relayout(bool force) {
    const int z = int(std::lround(m_position.zoom));
    const QPointF centre = MapProjection::toWorld(m_position.target, z);
    const QPointF offset = centre - m_origin;
    if (!force && z == m_tileZoom && std::fabs(offset.x()) < kRebaseDistance && std::fabs(offset.y()) < kRebaseDistance)
        return;
    m_tileZoom = z;
    m_origin = QPointF(std::floor(centre.x()), std::floor(centre.y()));
    emit layoutChanged();
}

void MapCamera::apply(CameraPosition next) {
    next = normalized(next);
    // No signals at all when the normalized position is unchanged.
    if (next == m_position) return;
    const bool zoomed = next.zoom != m_position.zoom;
    m_position = next;
    // relayout runs before cameraChanged, so layoutChanged reaches listeners before the new layerX
    // and layerY do.
    relayout(false);
    emit cameraChanged();
    if (zoomed) emit layerScaleChanged();
}

void MapCamera::setViewportSize(double width, double height) {
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    emit viewportChanged();
    // layerX and layerY depend on the viewport size, so they change too.
    emit cameraChanged();
}

void MapCamera::setReady(bool ready) {
    if (ready == m_ready) return;
    m_ready = ready;
    emit readyChanged();
    if (m_ready && m_pending) {
        // The move is copied out before m_pending is cleared. It keeps its own generation, so it
        // still yields to anything asked after it.
        const PendingMove move = *m_pending;
        m_pending.reset();
        runMove(move.target, move.animate, move.generation);
    }
}

void MapCamera::stopAnimation() {
    if (m_animation) {
        m_animation->stop();
        // deleteLater keeps the object alive until the event loop runs. The pointer is cleared at
        // once, so isAnimating reads false immediately.
        m_animation->deleteLater();
        m_animation = nullptr;
        emit animatingChanged();
    }
}

void MapCamera::panBy(double dx, double dy) {
    if (dx == 0 && dy == 0) return;
    stopAnimation();
    // Makes any move sleeping in runMove find a stale generation and do nothing.
    ++m_moveGeneration;
    m_pending.reset();
    const qint64 now = m_clock->now().toMSecsSinceEpoch();
    m_drag.push_back({now, QPointF(dx, dy)});
    // Only the last stretch of the drag counts for a flick.
    while (!m_drag.empty() && now - m_drag.front().ms > kFlickWindowMs) m_drag.erase(m_drag.begin());
    moveBy(dx, dy);
}

void MapCamera::moveBy(double dx, double dy) {
    // Screen pixels equal world pixels at the current fractional zoom, so the centre moves
    // opposite the finger. A drag of +10 px in x moves the centre 10 world pixels west.
    const QPointF c = MapProjection::toWorld(m_position.target, m_position.zoom) - QPointF(dx, dy);
    CameraPosition next = m_position;
    next.target = MapProjection::fromWorld(c, m_position.zoom);
    apply(next);
}

void MapCamera::holdPan() {
    stopAnimation();
    // The next drag measures its flick speed from scratch.
    m_drag.clear();
}

bool MapCamera::releasePan() {
    // exchange leaves the drag empty after every release, whatever the outcome.
    const std::vector<DragSample> drag = std::exchange(m_drag, {});
    if (drag.size() < 2) return false;
    const qint64 now = m_clock->now().toMSecsSinceEpoch();
    // A finger that rested before lifting throws nothing.
    if (now - drag.back().ms > kFlickWindowMs / 2) return false;
    QPointF moved;
    // Starts at the second sample, because only deltas after the first timestamp fall within the
    // measured span.
    for (std::size_t i = 1; i < drag.size(); ++i) moved += drag[i].delta;
    // Moves that came in a burst (a busy event loop hands them over together) count as at least
    // 8 ms apart, as a finger's moves come: their timestamps would make any drag a fast flick.
    const double seconds = std::max(double(drag.back().ms - drag.front().ms), 8.0 * double(drag.size() - 1)) / 1000.0;
    QPointF velocity = moved / seconds;
    const double speed = std::hypot(velocity.x(), velocity.y());
    if (speed < kMinFlickSpeed) return false;
    // Keeps the direction and shortens the vector to the cap.
    if (speed > kMaxFlickSpeed) velocity *= kMaxFlickSpeed / speed;
    flick(velocity);
    return true;
}

void MapCamera::flick(QPointF velocity) {
    stopAnimation();
    ++m_moveGeneration;
    m_pending.reset();
    const double speed = std::hypot(velocity.x(), velocity.y());
    // 1500 px/s lasts 1 s and covers 750 px; the 2500 px/s cap lasts about 1.67 s and covers about
    // 2083 px.
    const double seconds = speed / kFlickDeceleration;
    // Constant deceleration: the distance is v²/2a, and an OutQuad curve has exactly that pace.
    const QPointF distance = velocity * (seconds / 2);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(int(seconds * 1000));
    m_animation->setEasingCurve(QEasingCurve::OutQuad);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    // Progress already applied, shared between calls of the handler. Each value moves only by the
    // distance gained since the previous one, relative to wherever the map is now.
    auto done = std::make_shared<double>(0.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, distance, done](const QVariant& v) {
        const double t = v.toDouble();
        const QPointF step = distance * (t - *done);
        *done = t;
        moveBy(step.x(), step.y());
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (m_animation) {
            // deleteLater, since this runs inside the animation's own signal.
            m_animation->deleteLater();
            m_animation = nullptr;
        }
        emit animatingChanged();
    });
    m_animation->start();
    emit animatingChanged();
}

void MapCamera::zoomAt(double zoom, double focalX, double focalY) {
    stopAnimation();
    ++m_moveGeneration;
    m_pending.reset();
    const double z = clampZoom(zoom);
    // The gesture still cancels any animation and waiting move, even when the clamped zoom is
    // unchanged and nothing moves.
    if (z == m_position.zoom) return;
    // The world point under the focal point stays under it.
    const QPointF focalOffset(focalX - m_width / 2, focalY - m_height / 2);
    const QPointF focalWorld = MapProjection::toWorld(m_position.target, m_position.zoom) + focalOffset;
    // The focal world point scales by 2^Δzoom, and the same screen offset is then taken off again.
    // Zooming in by 1 with the focal point 100 px right of a centre at world x 1000 gives 1100 →
    // 2200, so the new centre x is 2100.
    const QPointF scaled = focalWorld * std::exp2(z - m_position.zoom);
    CameraPosition next{MapProjection::fromWorld(scaled - focalOffset, z), z};
    apply(next);
}

void MapCamera::jumpTo(CameraPosition target) {
    stopAnimation();
    apply(target);
}

void MapCamera::moveCamera(CameraPosition target, bool animate) {
    // While not ready, only the latest request is kept, replacing any earlier one.
    const quint64 generation = ++m_moveGeneration;
    if (!m_ready) {
        m_pending = PendingMove{target, animate, generation};
        return;
    }
    m_pending.reset();
    runMove(target, animate, generation);
}

QCoro::Task<> MapCamera::runMove(CameraPosition target, bool animate, quint64 generation) {
    QPointer<MapCamera> self(this);
    co_await m_clock->sleep(kMoveDelay);
    // The QPointer catches the camera being destroyed during the sleep. The generation test drops
    // this move if a newer move or a gesture came meanwhile.
    if (!self || generation != m_moveGeneration) co_return;
    if (animate) animateTo(target);
    else jumpTo(target);
}

void MapCamera::animateTo(CameraPosition target) {
    stopAnimation();
    target = normalized(target);
    const CameraPosition from = m_position;
    const QPointF a = MapProjection::toUnit(from.target);
    QPointF b = MapProjection::toUnit(target.target);
    // The short way round the antimeridian.
    if (b.x() - a.x() > 0.5) b.rx() -= 1.0;
    // From longitude 170 (x ≈ 0.972) to -170 (x ≈ 0.028), b becomes 1.028, so the move covers 20°
    // instead of 340°. apply's normalization wraps the longitude back.
    if (a.x() - b.x() > 0.5) b.rx() += 1.0;
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, a, b, from, target](const QVariant& v) {
        const double t = v.toDouble();
        // The position is interpolated straight in the unit square and the zoom linearly.
        CameraPosition p{MapProjection::fromUnit(a + (b - a) * t), from.zoom + (target.zoom - from.zoom) * t};
        // Lands exactly on the target, free of interpolation rounding.
        if (t >= 1.0) p = target;
        apply(p);
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this, target] {
        // Applied again in case the last valueChanged stopped short of 1.0.
        apply(target);
        if (m_animation) {
            m_animation->deleteLater();
            m_animation = nullptr;
        }
        emit animatingChanged();
    });
    m_animation->start();
    emit animatingChanged();
}

void MapCamera::fitBounds(double south, double west, double north, double east, double padding, double maxZoom) {
    const QPointF sw = MapProjection::toUnit({south, west});
    const QPointF ne = MapProjection::toUnit({north, east});
    const double spanX = std::fabs(ne.x() - sw.x());
    const double spanY = std::fabs(sw.y() - ne.y());
    // At least 1 px, so a padding wider than the viewport still gives a finite log.
    const double usableW = std::max(1.0, m_width - 2 * padding);
    const double usableH = std::max(1.0, m_height - 2 * padding);
    double z = maxZoom;
    // This is the zoom at which span × 256 × 2^z equals the usable width. A span of 1/1024 in 500
    // px gives log2(500 / 0.25) ≈ 10.97.
    if (spanX > 0) z = std::min(z, std::log2(usableW / (spanX * MapProjection::kTileSize)));
    if (spanY > 0) z = std::min(z, std::log2(usableH / (spanY * MapProjection::kTileSize)));
    // The midpoint is taken in Mercator, not in degrees of latitude.
    const LatLngWrapper centre = MapProjection::fromUnit((sw + ne) / 2);
    stopAnimation();
    ++m_moveGeneration;
    m_pending.reset();
    animateTo({centre, std::max(z, m_position.zoom)});
}

QPointF MapCamera::latLngToScreen(double latitude, double longitude) const {
    const QPointF p = MapProjection::toWorld({latitude, longitude}, m_position.zoom)
        - MapProjection::toWorld(m_position.target, m_position.zoom);
    // The world-pixel difference at the current fractional zoom becomes a screen offset from the
    // viewport's middle.
    return p + QPointF(m_width / 2, m_height / 2);
}

QPointF MapCamera::screenToLatLng(double x, double y) const {
    const QPointF w = MapProjection::toWorld(m_position.target, m_position.zoom) + QPointF(x - m_width / 2, y - m_height / 2);
    const LatLngWrapper p = MapProjection::fromWorld(w, m_position.zoom);
    // The point carries the latitude in x and the longitude in y.
    return {p.latitude, p.longitude};
}

#include "moc_map_camera.cpp"
