#pragma once
// The app's windows from the process start: a plain start page in the theme's colours at once,
// while the start sequence runs; then the root screen, or the start-up error page whose retry
// runs the sequence again.

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <memory>

class AppProviders;
class AppStartup;
class QQmlApplicationEngine;

class AppWindows : public QObject {
    Q_OBJECT
public:
    enum class Page { none, start, root, error };
    Q_ENUM(Page)

    explicit AppWindows(AppStartup& startup, QObject* parent = nullptr);
    ~AppWindows() override;

    // Shows the start page, then runs the start sequence.
    void start();
    Page page() const { return m_page; }
    // The window on screen now (null before start()).
    QQuickWindow* window() const { return m_window; }
    // Closes the windows and the holders they show, before the object graph goes.
    void close();

signals:
    // A new window is on screen; page() tells which.
    void windowShown(QQuickWindow* window);

private slots:
    // The error page's retry: the start page again while the sequence runs anew.
    void retry();

private:
    void show(Page page, const char* qml, const QVariantMap& properties = {});
    void showRoot();
    void showError(const QString& message);

    AppStartup& m_startup;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<AppProviders> m_providers;
    QPointer<QQuickWindow> m_window;
    Page m_page = Page::none;
};
