/*
 * Turns Qt Positioning's one-shot update into an awaitable result. getCurrentLocation makes a
 * fresh source and wires its position signal, its error signal and a guard timer to a
 * PositionRequest. It then starts the update and awaits the request's settled signal. Whichever
 * outcome comes first wins.
 */
#include "libs/app_location/app_location_impl.h"

#include <QCoroSignal>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QTimer>

#include <cmath>

void PositionRequest::settle(std::optional<AppLatLng> position) {
    // Once the request is settled, later signals are ignored, such as the guard firing after a
    // position has arrived.
    if (m_settled) return;
    m_settled = true;
    m_position = position;
    emit settled();
}

void PositionRequest::settleWith(const QGeoPositionInfo& info) {
    const QGeoCoordinate c = info.coordinate();
    if (!info.isValid() || !c.isValid() || std::isnan(c.latitude()) || std::isnan(c.longitude())) {
        settle(std::nullopt);
        return;
    }
    settle(AppLatLng{c.latitude(), c.longitude()});
}

AppLocationImpl::AppLocationImpl(SourceFactory makeSource, std::chrono::milliseconds timeout)
    : m_makeSource(std::move(makeSource)), m_timeout(timeout) {
    if (!m_makeSource) m_makeSource = [] { return QGeoPositionInfoSource::createDefaultSource(nullptr); };
}

QCoro::Task<std::optional<AppLatLng>> AppLocationImpl::getCurrentLocation() {
    // Callers often drop the service right after asking: nothing of `this` is used past this point.
    std::unique_ptr<QGeoPositionInfoSource> source(m_makeSource());
    const auto timeout = m_timeout;
    if (!source) co_return std::nullopt;

    auto request = std::make_unique<PositionRequest>();
    PositionRequest* r = request.get();
    QObject::connect(source.get(), &QGeoPositionInfoSource::positionUpdated, r,
                     [r](const QGeoPositionInfo& info) { r->settleWith(info); });
    QObject::connect(source.get(), &QGeoPositionInfoSource::errorOccurred, r,
                     [r](QGeoPositionInfoSource::Error) { r->settle(std::nullopt); });
    QTimer guard;
    guard.setSingleShot(true);
    // The guard fires one second after the source's own timeout, so a source that never answers
    // still settles the request.
    QObject::connect(&guard, &QTimer::timeout, r, [r] { r->settle(std::nullopt); });
    guard.start(timeout + std::chrono::seconds(1));

    source->requestUpdate(int(timeout.count()));
    // A source can already be in error after requestUpdate without having settled. Settling it
    // here keeps the await below from waiting on a signal that never comes.
    if (!r->isSettled() && source->error() != QGeoPositionInfoSource::NoError) r->settle(std::nullopt);
    if (!r->isSettled()) {
        auto wait = qCoro(r, &PositionRequest::settled);
        co_await wait;
    }
    co_return r->position();
}

#include "moc_app_location_impl.cpp"
