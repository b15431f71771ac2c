#pragma once
// The stories viewer's player: which slide of one story is shown, how much of it has played,
// and the viewer's callbacks (a slide passed, the story ended, a step back on the first slide).
// Slides last three seconds on the given clock; the slide pauses while held, while its picture
// loads, while its page is covered and while the app is not active.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

class Clock;

class StoryPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its viewer page")
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    // The part of the current slide already played when its present run began, and the run's
    // length: what the progress bar animates over.
    Q_PROPERTY(qreal runFrom READ runFrom NOTIFY changed)
    Q_PROPERTY(int runMs READ runMs NOTIFY changed)
public:
    static constexpr std::chrono::milliseconds slideDuration{3000};

    // Starts at `startIndex` (the slides before it count as shown).
    StoryPlayer(int count, int startIndex, Clock& clock, QObject* parent = nullptr);
    ~StoryPlayer() override;

    int count() const { return m_count; }
    int currentIndex() const { return m_index; }
    bool playing() const;
    bool finished() const { return m_finished; }
    qreal runFrom() const;
    int runMs() const;

    // The app's life cycle: resumed plays, inactive and suspended pause, hidden changes nothing.
    void setAppState(Qt::ApplicationState state);
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // Tap on the right: the slide counts as passed.
    Q_INVOKABLE void next();
    // Tap on the left: the slide before, or on the first slide a step back out of the story
    // (the first slide starts again).
    Q_INVOKABLE void previous();
    // Held by a finger.
    Q_INVOKABLE void setHeld(bool held);
    // The current slide's picture is loading.
    Q_INVOKABLE void setLoading(bool loading);
    // The viewer's page is the top page (a covered viewer stands still).
    Q_INVOKABLE void setOnTop(bool onTop);

signals:
    void changed();
    // After a slide passes: its position + 1; after a step back: the position now shown.
    void slidePosition(int position);
    void completed();
    void backOnFirst();

private:
    bool wouldPlay() const;
    // Applies a change of the pause reasons: banks the played time or starts a run.
    void update(const std::function<void()>& change);
    void show(int index);
    void passSlide();
    void startRun();
    void stopRun();
    static QCoro::Task<> wake(QPointer<StoryPlayer> self, quint64 run, std::chrono::milliseconds after, Clock* clock);

    Clock& m_clock;
    int m_count;
    int m_index;
    bool m_finished = false;
    bool m_paused = false;
    bool m_held = false;
    bool m_loading = false;
    bool m_onTop = true;
    bool m_running = false;
    qint64 m_playedMs = 0;
    QDateTime m_runStarted;
    // Each run has its number; a wake-up of an older run does nothing.
    quint64 m_run = 0;
};
