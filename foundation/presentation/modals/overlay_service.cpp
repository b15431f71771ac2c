/*
 * Runs the window overlay's two lists: top snack bars, each timed on the injectable clock from
 * slide-in through display to slide-out and removal, and modal handles, each removed a fixed exit
 * time after it finishes. Every show method makes an entry parented to the service with C++
 * ownership, appends it to its model and returns it. The coroutine result() turns a handle's
 * finished signal into a ModalResult, and the item picker turns its QML options into a row model
 * and the properties its sheet reads.
 */
#include "foundation/presentation/modals/overlay_service.h"

#include <QJSEngine>
#include <QJSValue>
#include <QQmlComponent>
#include <qcoro/qcorosignal.h>

namespace {
const char* const kPickerSheet = "qrc:/Marlevo/foundation/presentation/modals/AppItemPickerSheet.qml";
const char* const kInfoDialog = "qrc:/Marlevo/foundation/presentation/modals/AppInfoDialog.qml";

// Maps the banner to the entry's plain data; maxlines is at least 1, so 0 or a negative count
// shows one line, and hasSubtitle tells an absent subtitle from an empty one.
TopSnackBarEntry::Data toData(const AppTopSnackBar& b) {
    TopSnackBarEntry::Data d;
    switch (b.kind) {
    case AppTopSnackBar::Kind::error: d.kind = QStringLiteral("error"); break;
    case AppTopSnackBar::Kind::warning: d.kind = QStringLiteral("warning"); break;
    case AppTopSnackBar::Kind::complete: d.kind = QStringLiteral("complete"); break;
    }
    d.title = b.title;
    d.hasSubtitle = b.subtitle.has_value();
    d.subtitle = b.subtitle.value_or(QString());
    d.maxlines = qMax(1, b.maxlines);
    d.background = b.background;
    d.accent = b.accent;
    d.icon = b.icon;
    return d;
}
} // namespace

OverlayService::OverlayService(QObject* parent) : QObject(parent), m_snackBars(this), m_modals(this) {}

OverlayService& OverlayService::instance() {
    static auto* s = new OverlayService(); // shared with QML for the whole run
    return *s;
}

OverlayService* OverlayService::create(QQmlEngine*, QJSEngine*) {
    // C++ ownership keeps the QML engine from deleting the shared service.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

TopSnackBarEntry* OverlayService::showTopSnackBar(const AppTopSnackBar& banner) {
    // C++ ownership stops QML from deleting the entry while its timing coroutine still waits on
    // it.
    auto* entry = new TopSnackBarEntry(toData(banner), this);
    QJSEngine::setObjectOwnership(entry, QJSEngine::CppOwnership);
    // A tap goes straight to slideOut; the timing coroutine, finding the phase changed when it
    // wakes, stops by itself.
    connect(entry, &TopSnackBarEntry::tapped, this, [this, entry] { slideOut(entry); });
    m_snackBars.append(entry);
    // The timing coroutine runs on without being awaited, so the entry is returned while it
    // sleeps.
    runSnackBar(entry);
    return entry;
}

TopSnackBarEntry* OverlayService::showTopSnackBar(const QVariantMap& banner) {
    // The kind defaults to "error", and any kind other than "warning" or "complete" also ends as
    // an error banner; maxlines defaults to 4. Only a missing or null subtitle means none: {title:
    // "X", subtitle: ""} keeps an empty subtitle.
    const QString kind = banner.value(QStringLiteral("kind"), QStringLiteral("error")).toString();
    const QString title = banner.value(QStringLiteral("title")).toString();
    std::optional<QString> subtitle;
    const QVariant sub = banner.value(QStringLiteral("subtitle"));
    if (sub.isValid() && !sub.isNull()) subtitle = sub.toString();
    const int maxlines = banner.value(QStringLiteral("maxlines"), 4).toInt();
    if (kind == QLatin1String("warning")) return showTopSnackBar(AppTopSnackBar::warning(title, subtitle, maxlines));
    // A complete banner takes no maxlines, so one given in the map is dropped for this kind.
    if (kind == QLatin1String("complete")) return showTopSnackBar(AppTopSnackBar::complete(title, subtitle));
    return showTopSnackBar(AppTopSnackBar::error(title, subtitle, maxlines));
}

TopSnackBarEntry* OverlayService::showError(const QString& title, const QString& subtitle, int maxlines) {
    // Here an empty subtitle counts as none, unlike the map form above.
    return showTopSnackBar(AppTopSnackBar::error(title, subtitle.isEmpty() ? std::nullopt : std::optional(subtitle), maxlines));
}

TopSnackBarEntry* OverlayService::showWarning(const QString& title, const QString& subtitle, int maxlines) {
    return showTopSnackBar(
        AppTopSnackBar::warning(title, subtitle.isEmpty() ? std::nullopt : std::optional(subtitle), maxlines));
}

TopSnackBarEntry* OverlayService::showComplete(const QString& title, const QString& subtitle) {
    return showTopSnackBar(AppTopSnackBar::complete(title, subtitle.isEmpty() ? std::nullopt : std::optional(subtitle)));
}

// Slides in for kSnackSlide, stays Shown for kSnackDisplay, then slides out; each wake rechecks
// the entry, which may have been deleted or tapped out during the sleep.
QCoro::Task<> OverlayService::runSnackBar(QPointer<TopSnackBarEntry> entry) {
    co_await m_clock->sleep(kSnackSlide);
    if (!entry || entry->phase() != TopSnackBarEntry::SlidingIn) co_return; // tapped while sliding in
    entry->setPhase(TopSnackBarEntry::Shown);
    co_await m_clock->sleep(kSnackDisplay);
    if (!entry || entry->phase() != TopSnackBarEntry::Shown) co_return; // already closed by a tap
    co_await slideOut(entry);
}

QCoro::Task<> OverlayService::slideOut(QPointer<TopSnackBarEntry> entry) {
    // Makes the slide-out start once: a tap during it, or the timer ending after a tap, starts no
    // second one.
    if (!entry || entry->phase() == TopSnackBarEntry::SlidingOut || entry->phase() == TopSnackBarEntry::Removed)
        co_return;
    entry->setPhase(TopSnackBarEntry::SlidingOut);
    co_await m_clock->sleep(kSnackSlide);
    // The entry may have been deleted during the sleep; the QPointer then stops this here.
    if (!entry) co_return;
    entry->setPhase(TopSnackBarEntry::Removed);
    // Leaves the model first, so the view drops its row while the object still exists, and
    // deleteLater frees it after.
    m_snackBars.remove(entry);
    entry->deleteLater();
}

ModalHandle* OverlayService::openModal(ModalHandle::Kind kind, const QVariant& content, const QVariantMap& properties,
                                       bool dismissible, bool bare) {
    auto* handle = new ModalHandle(kind, content, properties, dismissible, bare, this);
    QJSEngine::setObjectOwnership(handle, QJSEngine::CppOwnership);
    // Finishing schedules the removal; finish signals only once, so the removal is scheduled at
    // most once.
    connect(handle, &ModalHandle::finished, this, [this, handle] { removeModalLater(handle); });
    m_modals.append(handle);
    return handle;
}

QCoro::Task<> OverlayService::removeModalLater(QPointer<ModalHandle> handle) {
    // The frame plays its closing animation before the entry goes.
    co_await m_clock->sleep(kModalExit);
    // The handle may have been deleted elsewhere during the exit time.
    if (!handle) co_return;
    m_modals.remove(handle);
    handle->deleteLater();
}

ModalHandle* OverlayService::showAppModalBottom(const QVariant& content, const QVariantMap& properties,
                                                bool isDismissible) {
    return openModal(ModalHandle::BottomSheet, content, properties, isDismissible);
}

ModalHandle* OverlayService::showBareSheet(const QVariant& content, const QVariantMap& properties, bool isDismissible) {
    // A bare sheet: its content draws its own top part.
    return openModal(ModalHandle::BottomSheet, content, properties, isDismissible, true);
}

ModalHandle* OverlayService::showDialog(const QVariant& content, const QVariantMap& properties, bool dismissible) {
    return openModal(ModalHandle::Dialog, content, properties, dismissible);
}

ModalHandle* OverlayService::showInfoDialog(const QVariant& content, const QString& title) {
    QVariantMap props{{QStringLiteral("title"), title}};
    // A non-null QQmlComponent goes in as contentComponent; anything else, a URL included, is
    // shown as its string text, so content "Done" gives text "Done". The info dialog is always
    // dismissible.
    if (content.canConvert<QQmlComponent*>() && content.value<QQmlComponent*>())
        props.insert(QStringLiteral("contentComponent"), content);
    else
        props.insert(QStringLiteral("text"), content.toString());
    return openModal(ModalHandle::Dialog, QUrl(QString::fromLatin1(kInfoDialog)), props, true);
}

namespace {
// One row per item: its text comes from textRole when the role is set and the item converts to a
// map (a plain string never counts as one), else from the item itself; icons pair by index,
// missing ones empty. Items ["A", {name: "B"}] with textRole "name" and icons ["i"] give ("A",
// "i") and ("B", "").
ValueListModel<AppPickerRow>* pickerRowsOf(const QVariantList& items, const QString& textRole, const QStringList& icons) {
    QList<AppPickerRow> rows;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QVariant& item = items[i];
        const bool keyed = !textRole.isEmpty() && item.canConvert<QVariantMap>() && item.typeId() != QMetaType::QString;
        rows << AppPickerRow{keyed ? item.toMap().value(textRole).toString() : item.toString(),
                             i < icons.size() ? icons[i] : QString()};
    }
    // Made without a parent: each caller decides who owns it.
    auto* model = new ValueListModel<AppPickerRow>();
    model->setItems(std::move(rows));
    return model;
}
} // namespace

ValueListModelBase* OverlayService::pickerRows(const QVariantList& items, const QString& textRole,
                                               const QStringList& icons) const {
    ValueListModelBase* model = pickerRowsOf(items, textRole, icons);
    // For QML callers the JS engine owns the model and frees it once nothing refers to it.
    QJSEngine::setObjectOwnership(model, QJSEngine::JavaScriptOwnership);
    return model;
}

ModalHandle* OverlayService::showItemPicker(const QVariantMap& options) {
    QVariantMap props = options;
    QVariant itemsValue = options.value(QStringLiteral("items"));
    // QML arrays arrive as a QJSValue inside the QVariant; toVariant turns them into lists so
    // toList and toStringList can read them.
    if (itemsValue.metaType() == QMetaType::fromType<QJSValue>()) itemsValue = itemsValue.value<QJSValue>().toVariant();
    const QVariantList items = itemsValue.toList();
    QVariant initial = options.value(QStringLiteral("initialItem"));
    if (initial.metaType() == QMetaType::fromType<QJSValue>()) initial = initial.value<QJSValue>().toVariant();
    QVariant iconsValue = options.value(QStringLiteral("leadingIcons"));
    if (iconsValue.metaType() == QMetaType::fromType<QJSValue>()) iconsValue = iconsValue.value<QJSValue>().toVariant();
    auto* rows = pickerRowsOf(items, options.value(QStringLiteral("textRole")).toString(), iconsValue.toStringList());
    // The option keys used up here are removed, so the sheet gets only its own properties plus
    // model, values and selectedIndex.
    props.remove(QStringLiteral("items"));
    props.remove(QStringLiteral("initialItem"));
    props.remove(QStringLiteral("leadingIcons"));
    props.remove(QStringLiteral("textRole"));
    props.insert(QStringLiteral("model"), QVariant::fromValue<ValueListModelBase*>(rows));
    props.insert(QStringLiteral("values"), items);
    // The position of the first item equal to initialItem; -1 when none was given or none matches.
    props.insert(QStringLiteral("selectedIndex"), initial.isValid() ? int(items.indexOf(initial)) : -1);
    ModalHandle* handle = openModal(ModalHandle::BottomSheet, QUrl(QString::fromLatin1(kPickerSheet)), props, true, true);
    // The handle owns the rows and deletes them with itself; without a handle they are deleted
    // here.
    if (handle) rows->setParent(handle);
    else delete rows;
    return handle;
}

// Gives an empty ModalResult when the handle is null or deleted before it can be read; a handle
// already closing answers at once from its stored outcome instead of waiting for a signal that has
// passed.
QCoro::Task<ModalResult> OverlayService::result(ModalHandle* handle) {
    QPointer<ModalHandle> guard(handle);
    if (!guard) co_return ModalResult{};
    if (!guard->closing()) co_await qCoro(guard.data(), &ModalHandle::finished);
    if (!guard) co_return ModalResult{};
    co_return ModalResult{guard->cancelled(), guard->result()};
}

void OverlayService::dismissAll() {
    // Works on a snapshot of the list; deleted entries come out null and are skipped, and handles
    // already closing ignore the dismiss.
    for (QObject* o : m_modals.items())
        if (auto* h = qobject_cast<ModalHandle*>(o)) h->dismiss();
}

// Shows the sheet and completes with its outcome once the user has closed or dismissed it.
QCoro::Task<ModalResult> showAppModalBottom(const QVariant& content, const QVariantMap& properties, bool isDismissible) {
    auto* handle = OverlayService::instance().showAppModalBottom(content, properties, isDismissible);
    co_return co_await OverlayService::result(handle);
}

QCoro::Task<ModalResult> showInfoDialog(const QVariant& content, const QString& title) {
    auto* handle = OverlayService::instance().showInfoDialog(content, title);
    co_return co_await OverlayService::result(handle);
}

#include "moc_overlay_service.cpp"
