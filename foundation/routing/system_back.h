#pragma once
// The system back of this platform: the Back key, Escape and Alt+Left do what the system back
// does on Android. The top page (the innermost router's, through flows and tabs) is asked first,
// as its Keys.onBackPressed would be; a page that does not take it is popped (a flow with one
// page hands the pop to the router above). An open sheet or dialog handles the keys itself.

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QQuickWindow;
class RoutePage;
class StackRouter;

class SystemBack : public QObject {
    Q_OBJECT
public:
    // Watches the window's keys for the router's pages; owned by the window.
    static SystemBack* install(QQuickWindow& window, StackRouter& router);

    static bool isBackKey(const QKeyEvent& event);
    // The page on top of everything the router shows.
    static RoutePage* topPage(StackRouter& router);
    // One system back: true when a page took it or was popped.
    static bool goBack(StackRouter& router);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SystemBack(StackRouter& router, QObject* parent);
    QPointer<StackRouter> m_router;
};
