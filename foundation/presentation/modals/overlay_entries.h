#pragma once
// What the window-level overlay shows: top snack bars and modal sheets/dialogs. Each entry is
// an object the overlay layer (OverlayLayer.qml) draws; its life and timings are decided here,
// on the injectable clock, so they can be checked on virtual time.

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class TopSnackBarEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by Overlays.showTopSnackBar")
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(bool hasSubtitle READ hasSubtitle CONSTANT)
    Q_PROPERTY(int maxlines READ maxlines CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
public:
    enum Phase { SlidingIn, Shown, SlidingOut, Removed };
    Q_ENUM(Phase)

    struct Data {
        QString kind, title, subtitle;
        bool hasSubtitle = false;
        int maxlines = 4;
        QColor background, accent;
        QString icon;
    };
    explicit TopSnackBarEntry(Data data, QObject* parent = nullptr) : QObject(parent), m_data(std::move(data)) {}

    QString kind() const { return m_data.kind; }
    QString title() const { return m_data.title; }
    QString subtitle() const { return m_data.subtitle; }
    bool hasSubtitle() const { return m_data.hasSubtitle; }
    int maxlines() const { return m_data.maxlines; }
    QColor background() const { return m_data.background; }
    QColor accent() const { return m_data.accent; }
    QString icon() const { return m_data.icon; }
    Phase phase() const { return m_phase; }
    void setPhase(Phase p);

    // A tap anywhere on the banner starts the slide-out at once.
    Q_INVOKABLE void tap();

signals:
    void phaseChanged();
    void tapped();

private:
    Data m_data;
    Phase m_phase = SlidingIn;
};

class ModalHandle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by Overlays.showAppModalBottom / showDialog / showInfoDialog")
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QVariant content READ content CONSTANT)
    Q_PROPERTY(QVariantMap properties READ properties CONSTANT)
    Q_PROPERTY(bool dismissible READ dismissible CONSTANT)
    Q_PROPERTY(bool bare READ bare CONSTANT)
    Q_PROPERTY(bool closing READ closing NOTIFY finished)
    Q_PROPERTY(bool cancelled READ cancelled NOTIFY finished)
    Q_PROPERTY(QVariant result READ result NOTIFY finished)
public:
    enum Kind { BottomSheet, Dialog };
    Q_ENUM(Kind)

    ModalHandle(Kind kind, QVariant content, QVariantMap properties, bool dismissible, bool bare = false,
                QObject* parent = nullptr)
        : QObject(parent), m_kind(kind), m_content(std::move(content)), m_properties(std::move(properties)),
          m_dismissible(dismissible), m_bare(bare) {}

    Kind kind() const { return m_kind; }
    // A Component or the URL of a QML file; it is created inside the sheet or dialog frame.
    QVariant content() const { return m_content; }
    QVariantMap properties() const { return m_properties; }
    bool dismissible() const { return m_dismissible; }
    // A sheet whose content draws its own top part (the item picker): no indicator strip.
    bool bare() const { return m_bare; }
    bool closing() const { return m_closing; }
    bool cancelled() const { return m_cancelled; }
    QVariant result() const { return m_result; }

    // Closes with a result (a choice, a confirmation). Later calls do nothing.
    Q_INVOKABLE void close(const QVariant& result = {});
    // Closes without a result: the close icon, the back key, an outside tap.
    Q_INVOKABLE void dismiss();
    // A tap on the dimmed area outside: dismisses only a dismissible modal.
    Q_INVOKABLE void tapOutside();

signals:
    void finished(bool cancelled, const QVariant& result);

private:
    void finish(bool cancelled, const QVariant& result);
    Kind m_kind;
    QVariant m_content;
    QVariantMap m_properties;
    bool m_dismissible;
    bool m_bare;
    bool m_closing = false;
    bool m_cancelled = false;
    QVariant m_result;
};

// The entries in display order (later ones on top); role "entry" holds the object.
class OverlayEntryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The overlay's lists belong to Overlays")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "entry"}}; }

    void append(QObject* entry);
    void remove(QObject* entry);
    Q_INVOKABLE QObject* at(int row) const { return row >= 0 && row < m_items.size() ? m_items.at(row).data() : nullptr; }
    QList<QObject*> items() const;

signals:
    void countChanged();

private:
    QList<QPointer<QObject>> m_items;
};
