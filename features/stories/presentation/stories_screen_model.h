#pragma once
// One page of the stories viewer: the player over the slides of one story, the slide shown, the
// picture-loaded flag that shows the slide's texts, and what the viewer's gestures do.

#include "features/stories/stories_routes.h"
#include "features/stories/domain/stories_entity.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class Clock;
class RoutePage;
class StackRouter;
class StoryPlayer;
Q_MOC_INCLUDE("features/stories/presentation/story_player.h")

class StoriesScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(StoryPlayer* player READ player CONSTANT)
    Q_PROPERTY(bool imageLoaded READ imageLoaded NOTIFY imageLoadedChanged)
    // The slide shown.
    Q_PROPERTY(QString image READ image NOTIFY slideChanged)
    Q_PROPERTY(QString title READ title NOTIFY slideChanged)
    Q_PROPERTY(QString text READ text NOTIFY slideChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY slideChanged)
    // A button only for a slide with a link.
    Q_PROPERTY(bool hasButton READ hasButton NOTIFY slideChanged)
public:
    // `sortStories` runs after the system back has closed the viewers; `router` holds `page`.
    // The player plays only while its page is the router's top page.
    StoriesScreenModel(const StoriesRouteArgs& args, Clock& clock, StackRouter* router, RoutePage* page,
                       std::function<void()> sortStories, QObject* parent = nullptr);
    ~StoriesScreenModel() override;

    StoryPlayer* player() const { return m_player; }
    bool imageLoaded() const { return m_imageLoaded; }
    QString image() const;
    QString title() const;
    QString text() const;
    QString buttonText() const;
    bool hasButton() const;

    // The picture of the slide shown loaded (true) or failed (false).
    Q_INVOKABLE void setImageLoaded(bool loaded);
    // The close icon.
    Q_INVOKABLE void close();
    // A finished horizontal drag, in pixels per second (positive: to the right).
    Q_INVOKABLE void horizontalDragEnd(qreal velocity);
    // A finished swipe up or down: back to the root page, nothing sorted, no rating asked.
    Q_INVOKABLE void verticalSwipeEnd();
    // The system back: back to the root page, then the watched stories go to the end.
    Q_INVOKABLE void systemBack();
    // The slide's button: its link, opened without a page.
    Q_INVOKABLE void openButton();

signals:
    void imageLoadedChanged();
    void slideChanged();

private:
    const InsideStoriesEntity* slide() const;
    void popToRoot();
    void followTop();

    std::vector<InsideStoriesEntity> m_slides;
    std::function<void()> m_onComplete;
    std::function<void()> m_onBack;
    std::function<void(const QVariant&)> m_onLastStoryIndex;
    std::function<void(const QVariant&)> m_onHorizontalDragEnd;
    std::function<void()> m_onClose;
    std::function<void()> m_sortStories;
    QPointer<QObject> m_router; // a StackRouter
    QPointer<QObject> m_page;   // a RoutePage
    StoryPlayer* m_player = nullptr;
    bool m_imageLoaded = false;
    bool m_placed = false;
};
