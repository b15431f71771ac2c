#pragma once
// The stories strip of the home tab: its cards from the app-wide stories holder, and the chain of
// viewers a card's tap starts. Each story opens as a viewer page on top of the one before; a
// finished story marks itself watched and opens the next; a step back on a first slide opens
// the story before at its last slide; horizontal drags move between stories; running past
// either end, or the close icon, goes back to the root page, moves the watched stories to the
// end of the strip and runs the rating question's counter.

#include "foundation/domain/value_list_model.h"
#include "features/stories/domain/stories_entity.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class StackRouter;
class StoriesCubit;
Q_MOC_INCLUDE("features/stories/domain/stories_cubit.h")

// One card of the strip.
struct StoryCardRow {
    Q_GADGET
    QML_VALUE_TYPE(storyCardRow)
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isShown MEMBER isShown)
public:
    QString image;
    QString text;
    bool isShown = false;
    bool operator==(const StoryCardRow&) const = default;
};

class StoriesStripController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The strip sets the app-wide holder; null shows nothing.
    Q_PROPERTY(StoriesCubit* cubit READ cubit WRITE setCubit NOTIFY cubitChanged)
    // The fetch runs: the strip shows its loader, whatever it showed before.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // No list, or an empty one: the strip takes no room.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool storiesActive READ storiesActive NOTIFY changed)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    using Hook = std::function<void()>;
    // QML: the app's router and the app's rating counter.
    explicit StoriesStripController(QObject* parent = nullptr);
    // `router` holds the viewer pages; `rateApp` is the rating question's counted check.
    StoriesStripController(StoriesCubit* cubit, StackRouter* router, Hook rateApp, QObject* parent = nullptr);
    ~StoriesStripController() override;

    StoriesCubit* cubit() const;
    void setCubit(StoriesCubit* cubit);
    bool loading() const { return m_loading; }
    bool empty() const { return m_rows.items().isEmpty(); }
    bool storiesActive() const { return m_storiesActive; }
    ValueListModelBase* rows() { return &m_rows; }

    // A card's tap.
    Q_INVOKABLE void open(int index);

signals:
    void cubitChanged();
    void changed();

private:
    using Stories = std::shared_ptr<const QList<StoriesEntity>>;
    void refresh();
    StackRouter* router() const;
    // Opens the story at `index` of the list the strip showed at the tap; past either end the
    // chain ends.
    void openStory(int index, Stories stories);
    // Back to the root page, the watched stories to the end, the rating counter.
    void storyBackHandler();
    void setStoriesActive(bool active);

    QPointer<StoriesCubit> m_cubit;
    QMetaObject::Connection m_cubitConnection;
    QPointer<QObject> m_router; // a StackRouter; null: the app's root router
    Hook m_rateApp;
    bool m_loading = false;
    bool m_storiesActive = true;
    ValueListModel<StoryCardRow> m_rows;
};
