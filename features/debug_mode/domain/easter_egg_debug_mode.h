#pragma once
// The hidden entry to the debug tools: a fixed sequence of four gestures (tap / long press) on a
// wrapped element opens the access-code sheet. Only the last four gestures count; opening empties
// the record. Without the debug-tools build flag the gate is never enabled. QML wraps it in the
// EasterEggDebugMode component (libs/talker_service), which records the gestures on its child.
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class EasterEggDebugMode : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DebugGestureGate)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int recordedCount READ recordedCount NOTIFY recordChanged)
public:
    enum Gesture { Tap = 1, LongPress = 2 };
    Q_ENUM(Gesture)

    explicit EasterEggDebugMode(QObject* parent = nullptr);

    static QList<int> sequence() { return {Tap, Tap, LongPress, Tap}; }
    // Whether the record ends with the sequence.
    static bool endsWithSequence(const QList<int>& record);
    // The build flag and the start-up flag together, unless a test set the answer.
    static bool toolsAvailable();
    // Stands in for the build flag (tests run the gate in a build without the tools); nullopt
    // goes back to the build's own flag. C++ only: nothing in QML can reach it.
    static void setBuiltWithTools(std::optional<bool> built);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int recordedCount() const { return int(m_record.size()); }
    QList<int> record() const { return m_record; }

    Q_INVOKABLE void tap() { record(Tap); }
    Q_INVOKABLE void longPress() { record(LongPress); }

    // The entered PIN against the configured code. An empty or short code never opens.
    Q_INVOKABLE static bool checkAccessCode(const QString& entered, const QString& code);

signals:
    void enabledChanged();
    void recordChanged();
    void accessRequested();

private:
    void record(int gesture);
    QList<int> m_record;
    bool m_enabled = false;
};
