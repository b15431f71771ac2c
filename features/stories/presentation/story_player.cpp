/*
 * Times the slides of one story with a clock. A run sleeps for the rest of the current slide, and
 * when it wakes passSlide moves on or finishes the story. Every pause reason goes through update,
 * which either stops a run and banks the time played or starts one, so a slide resumes where it
 * stopped. Runs are numbered, so the sleep of a stopped run does nothing when it wakes.
 */
#include "features/stories/presentation/story_player.h"

#include "libs/base/clock.h"
#include "foundation/utils/detach.h"

#include <QGuiApplication>
#include <QPointer>

#include <algorithm>

StoryPlayer::StoryPlayer(int count, int startIndex, Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_count(std::max(0, count)),
      m_index(std::clamp(startIndex, 0, std::max(0, m_count - 1))) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &StoryPlayer::setAppState);
    if (wouldPlay()) startRun();
}

StoryPlayer::~StoryPlayer() = default;

bool StoryPlayer::wouldPlay() const {
    return m_count > 0 && !m_finished && !m_paused && !m_held && !m_loading && m_onTop;
}

bool StoryPlayer::playing() const { return m_running; }

// E.g. 1500 ms banked of 3000 gives a runFrom of 0.5 and a runMs of 1500.
qreal StoryPlayer::runFrom() const { return qreal(m_playedMs) / qreal(slideDuration.count()); }

int StoryPlayer::runMs() const { return int(std::max<qint64>(0, slideDuration.count() - m_playedMs)); }

void StoryPlayer::setAppState(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) play();
    else if (state == Qt::ApplicationInactive || state == Qt::ApplicationSuspended) pause();
}

void StoryPlayer::play() { update([this] { m_paused = false; }); }
void StoryPlayer::pause() { update([this] { m_paused = true; }); }
void StoryPlayer::setHeld(bool held) { update([this, held] { m_held = held; }); }
void StoryPlayer::setLoading(bool loading) { update([this, loading] { m_loading = loading; }); }
void StoryPlayer::setOnTop(bool onTop) { update([this, onTop] { m_onTop = onTop; }); }

void StoryPlayer::update(const std::function<void()>& change) {
    change();
    const bool play = wouldPlay();
    // Only a switch between playing and not playing restarts timing. Changing one reason while
    // another still pauses does nothing.
    if (play == m_running) return;
    if (play) startRun();
    else stopRun();
    emit changed();
}

void StoryPlayer::startRun() {
    m_running = true;
    m_runStarted = m_clock.now();
    const quint64 run = ++m_run;
    detach(wake(QPointer<StoryPlayer>(this), run, std::chrono::milliseconds(runMs()), &m_clock));
}

QCoro::Task<> StoryPlayer::wake(QPointer<StoryPlayer> self, quint64 run, std::chrono::milliseconds after, Clock* clock) {
    co_await clock->sleep(after);
    if (self && self->m_running && self->m_run == run) self->passSlide();
}

void StoryPlayer::stopRun() {
    if (!m_running) return;
    m_running = false;
    ++m_run;
    // The time elapsed since the run began is added to the banked time, capped at the slide's
    // length.
    m_playedMs = std::min<qint64>(slideDuration.count(), m_playedMs + m_runStarted.msecsTo(m_clock.now()));
}

void StoryPlayer::show(int index) {
    // stopRun also bumps the run number, so the old sleep cannot pass the new slide.
    stopRun();
    m_index = index;
    m_playedMs = 0;
    m_finished = false;
    if (wouldPlay()) startRun();
    emit changed();
}

void StoryPlayer::passSlide() {
    if (m_finished || m_count == 0) return;
    const int passed = m_index;
    // Listeners of changed or slidePosition may delete the player, so completed is sent only if it
    // survived.
    QPointer<StoryPlayer> self(this);
    if (passed + 1 < m_count) {
        show(passed + 1);
        emit slidePosition(passed + 1);
        return;
    }
    // No repeat: the last slide stays, and the story reports its end.
    stopRun();
    m_playedMs = slideDuration.count();
    m_finished = true;
    emit changed();
    emit slidePosition(passed + 1);
    if (self) emit completed();
}

void StoryPlayer::next() { passSlide(); }

void StoryPlayer::previous() {
    if (m_count == 0) return;
    if (m_index == 0) {
        show(0);
        emit backOnFirst();
        return;
    }
    show(m_index - 1);
    // m_index is already the slide before, so the position reported is the one now shown.
    emit slidePosition(m_index);
}
