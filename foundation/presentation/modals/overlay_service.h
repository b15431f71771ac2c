#pragma once
// The one window-level overlay: top snack bars, bottom sheets and dialogs. Each call returns a
// handle (QML) or an awaitable result (C++). Overlays close themselves; they never touch the
// page stack beneath, so closing one never pops a route.

#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/domain/value_list_model.h"
#include "foundation/presentation/widgets/app_top_snack_bar.h"
#include "libs/base/clock.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <chrono>

class QQmlEngine;
class QJSEngine;

// One row of the list picker: its text and, optionally, a leading icon (an asset path).
struct AppPickerRow {
    Q_GADGET
    QML_VALUE_TYPE(appPickerRow)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString icon MEMBER icon)
public:
    QString text;
    QString icon;
    bool operator==(const AppPickerRow&) const = default;
};

// How a sheet or dialog ended: with a value, or cancelled (close icon, outside tap, back key).
struct ModalResult {
    bool cancelled = true;
    QVariant value;
};

class OverlayService : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Overlays)
    QML_SINGLETON
    Q_PROPERTY(OverlayEntryModel* snackBars READ snackBars CONSTANT)
    Q_PROPERTY(OverlayEntryModel* modals READ modals CONSTANT)
public:
    static constexpr std::chrono::milliseconds kSnackSlide{500};
    static constexpr std::chrono::milliseconds kSnackDisplay{10000};
    static constexpr std::chrono::milliseconds kModalExit{250};

    static OverlayService& instance();
    static OverlayService* create(QQmlEngine*, QJSEngine*);

    // Timers of the banners and of closing modals (tests pass a virtual clock).
    void setClock(Clock* clock) { m_clock = clock ? clock : &Clock::system(); }
    Clock& clock() const { return *m_clock; }

    OverlayEntryModel* snackBars() { return &m_snackBars; }
    OverlayEntryModel* modals() { return &m_modals; }

    // --- top snack bars
    TopSnackBarEntry* showTopSnackBar(const AppTopSnackBar& banner);
    // QML: {kind: "error"|"warning"|"complete", title, subtitle?, maxlines?}
    Q_INVOKABLE TopSnackBarEntry* showTopSnackBar(const QVariantMap& banner);
    Q_INVOKABLE TopSnackBarEntry* showError(const QString& title, const QString& subtitle = {}, int maxlines = 4);
    Q_INVOKABLE TopSnackBarEntry* showWarning(const QString& title, const QString& subtitle = {}, int maxlines = 4);
    Q_INVOKABLE TopSnackBarEntry* showComplete(const QString& title, const QString& subtitle = {});

    // --- sheets and dialogs. content: a Component or the URL of a QML file. The created item
    // gets `modal` (this handle) when it declares such a property, and `properties` as its
    // initial values.
    Q_INVOKABLE ModalHandle* showAppModalBottom(const QVariant& content, const QVariantMap& properties = {},
                                                bool isDismissible = true);
    // A sheet whose content draws its whole top part (handle, title, close): no indicator strip,
    // no side padding.
    Q_INVOKABLE ModalHandle* showBareSheet(const QVariant& content, const QVariantMap& properties = {},
                                           bool isDismissible = true);
    // A centred dialog whose content draws its own frame (see AppPlatformedBuilder, AppAlertDialog).
    Q_INVOKABLE ModalHandle* showDialog(const QVariant& content, const QVariantMap& properties = {},
                                        bool dismissible = true);
    // The information dialog: the title, the content (a text or a Component) and an "accept" button.
    Q_INVOKABLE ModalHandle* showInfoDialog(const QVariant& content, const QString& title);
    // The list picker in a sheet: {items, title, initialItem?, textRole?, itemStyle?, separatorIndent?,
    // leadingIcons?}. The sheet shows the items as a model of rows; it completes with the tapped
    // item, or cancelled when closed without a choice.
    Q_INVOKABLE ModalHandle* showItemPicker(const QVariantMap& options);
    // The picker's rows for items (texts, or maps shown by textRole) and their icons (a new model;
    // QML owns it).
    Q_INVOKABLE ValueListModelBase* pickerRows(const QVariantList& items, const QString& textRole = {},
                                               const QStringList& icons = {}) const;

    // Awaits the end of a sheet or dialog.
    static QCoro::Task<ModalResult> result(ModalHandle* handle);

    // Closes every sheet and dialog as cancelled (the window's content is being replaced).
    Q_INVOKABLE void dismissAll();

private:
    explicit OverlayService(QObject* parent = nullptr);
    QCoro::Task<> runSnackBar(QPointer<TopSnackBarEntry> entry);
    QCoro::Task<> slideOut(QPointer<TopSnackBarEntry> entry);
    QCoro::Task<> removeModalLater(QPointer<ModalHandle> handle);
    ModalHandle* openModal(ModalHandle::Kind kind, const QVariant& content, const QVariantMap& properties,
                           bool dismissible, bool bare = false);

    Clock* m_clock = &Clock::system();
    OverlayEntryModel m_snackBars;
    OverlayEntryModel m_modals;
};

// C++ forms of the overlay calls, awaiting the result.
QCoro::Task<ModalResult> showAppModalBottom(const QVariant& content, const QVariantMap& properties = {},
                                            bool isDismissible = true);
QCoro::Task<ModalResult> showInfoDialog(const QVariant& content, const QString& title);
