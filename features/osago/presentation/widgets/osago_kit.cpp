/*
 * Backs the OSAGO screens from C++ for QML, which reaches it as a singleton, and for C++ callers.
 * It holds pure text helpers, conversion between QVariant maps and AppealTypePickerEntity, the
 * picker sheet, and navigation out of the OSAGO screens. Every picker entry point ends in
 * showPickerSheet, which builds a row model, opens a bare sheet through OverlayService and ties
 * the model's lifetime to the returned handle. Navigation finds its router through osagoRouterOf,
 * falling back to the root router getter in the injected services. The instance is shared through
 * ModuleInstance, so C++ and QML see the same object.
 */
#include "features/osago/presentation/widgets/osago_kit.h"

#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "features/kbm/kbm_routes.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "foundation/utils/utils.h"
#include "foundation/di/module_instance.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/osago/domain/appeal_type_picker_entity.h"
#include "features/store/store_routes.h"

#include <QJSEngine>
#include <QQuickItem>
#include <QUrl>

namespace {
// A function-local static shared by every caller. setInsurerSiteUrl changes it for the whole
// process, but the QML property is CONSTANT and sends no change notification.
QString& siteUrl() {
    static QString url = QStringLiteral("https://www.marlevo.ru");
    return url;
}

// A missing key and a null value both give nullopt. Any other value goes through toString, so a
// number becomes its text.
std::optional<QString> optionalText(const QVariantMap& map, const QString& key) {
    const QVariant v = map.value(key);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

// Reads the iconValue, value and label keys. A non-map value gives an entity with all three
// absent.
AppealTypePickerEntity pickerEntityOf(const QVariant& value) {
    const QVariantMap map = value.toMap();
    return {optionalText(map, QStringLiteral("iconValue")), optionalText(map, QStringLiteral("value")),
            optionalText(map, QStringLiteral("label"))};
}

// Absent fields are left out rather than stored as null, so an entity with nothing set becomes the
// empty map {}.
QVariantMap pickerMapOf(const AppealTypePickerEntity& e) {
    QVariantMap map;
    if (e.iconValue) map.insert(QStringLiteral("iconValue"), *e.iconValue);
    if (e.value) map.insert(QStringLiteral("value"), *e.value);
    if (e.label) map.insert(QStringLiteral("label"), *e.label);
    return map;
}

constexpr const char* kPickerSheet = "qrc:/Marlevo/features/osago/presentation/widgets/OSAGOItemPickerSheet.qml";
} // namespace

namespace osago_kit {
// Identifiers are compared as exact doubles. nullopt and any unlisted identifier fall through to
// special_equipment.
QString vehicleCategoryTitleKey(std::optional<double> categoryId) {
    if (categoryId) {
        const double id = *categoryId;
        if (id == 640210140) return QStringLiteral("motorcycle_or_scooter");
        if (id == 640189240) return QStringLiteral("automobile");
        if (id == 640183000) return QStringLiteral("truck");
        if (id == 640180230) return QStringLiteral("bus");
        if (id == 640243650) return QStringLiteral("tram");
        if (id == 640243660) return QStringLiteral("trolleybus");
    }
    return QStringLiteral("special_equipment");
}

// Example: {"Kia", "", "Rio"} gives "Kia • Rio". An all-empty list gives an empty string.
QString nameplateText(const QStringList& texts) {
    QStringList shown;
    for (const QString& t : texts)
        if (!t.isEmpty()) shown << t;
    return shown.join(QStringLiteral(" • "));
}
} // namespace osago_kit

OSAGOKit::OSAGOKit(Services services, QObject* parent) : QObject(parent), m_services(std::move(services)) {}

OSAGOKit& OSAGOKit::instance() { return ModuleInstance<OSAGOKit>::get(); }

void OSAGOKit::setInstance(OSAGOKit* kit) { ModuleInstance<OSAGOKit>::set(kit); }

// QML singleton factory: QML gets the ModuleInstance object instead of a new one.
OSAGOKit* OSAGOKit::create(QQmlEngine*, QJSEngine*) { return ModuleInstance<OSAGOKit>::forEngine(); }

QString OSAGOKit::insurerSiteUrl() { return siteUrl(); }
void OSAGOKit::setInsurerSiteUrl(const QString& url) { siteUrl() = url; }

bool OSAGOKit::isMobilePlatform() const { return AppPlatformProfile::isAndroid() || AppPlatformProfile::isIos(); }

// A null QVariant skips conversion and leaves ok false. So does text that is not a number, such as
// "abc". Both reach the helper as nullopt and yield special_equipment.
QString OSAGOKit::vehicleCategoryTitleKey(const QVariant& categoryId) const {
    bool ok = false;
    const double id = categoryId.isNull() ? 0 : categoryId.toDouble(&ok);
    return osago_kit::vehicleCategoryTitleKey(ok ? std::optional<double>(id) : std::nullopt);
}

QString OSAGOKit::nameplateText(const QStringList& texts) const { return osago_kit::nameplateText(texts); }

// Maps go in as entities and the chosen entity comes back as a map through pickerMapOf. The choice
// itself is made by the global initialValueGetEntity.
QVariantMap OSAGOKit::initialValueGetEntity(const QVariantList& items, const QString& text) const {
    QList<AppealTypePickerEntity> entities;
    for (const QVariant& item : items) entities << pickerEntityOf(item);
    return pickerMapOf(::initialValueGetEntity(entities, text));
}

// Invalid and null both count as none. Two nones are equal, and one none against an item is not.
// Otherwise both sides are compared as entities, so a missing key equals a null one, and 5 equals
// "5" after toString.
bool OSAGOKit::samePickerItem(const QVariant& a, const QVariant& b) const {
    const bool aNone = !a.isValid() || a.isNull();
    const bool bNone = !b.isValid() || b.isNull();
    if (aNone || bNone) return aNone && bNone;
    return pickerEntityOf(a) == pickerEntityOf(b);
}

namespace {
// The model is created without a parent, so the caller must take ownership of it.
ValueListModel<OSAGOPickerItem>* pickerModelOf(const QList<AppealTypePickerEntity>& items) {
    auto* model = new ValueListModel<OSAGOPickerItem>();
    QList<OSAGOPickerItem> rows;
    for (const auto& item : items) rows << OSAGOPickerItem::of(item);
    model->setItems(std::move(rows));
    return model;
}

ModalHandle* showPickerSheet(const QList<AppealTypePickerEntity>& items, QVariantMap props, const QString& title,
                             const std::optional<AppealTypePickerEntity>& initialValue) {
    auto* model = pickerModelOf(items);
    // indexOf uses entity equality, so the first equal item is marked. The index is -1 when there
    // is no initial value or nothing matches.
    const qsizetype selected = initialValue ? items.indexOf(*initialValue) : -1;
    props.insert(QStringLiteral("title"), title);
    props.insert(QStringLiteral("items"), QVariant::fromValue<ValueListModelBase*>(model));
    props.insert(QStringLiteral("selectedIndex"), int(selected));
    // If the sheet fails to open, no handle will own the model, so it is deleted here. Otherwise
    // the handle becomes its parent and the model lives as long as the sheet.
    ModalHandle* handle = OverlayService::instance().showBareSheet(QUrl(QString::fromLatin1(kPickerSheet)), props);
    if (handle) model->setParent(handle);
    else delete model;
    return handle;
}
} // namespace

ModalHandle* OSAGOKit::showAppealTypePicker(const QVariantList& items, const QJSValue& onSelected, const QString& title,
                                            const QVariant& initialValue, QQuickItem* context) {
    // The keyboard is hidden before the sheet opens.
    hideKeyboard(context);
    QList<AppealTypePickerEntity> entities;
    for (const QVariant& item : items) entities << pickerEntityOf(item);
    std::optional<AppealTypePickerEntity> initial;
    if (initialValue.isValid() && !initialValue.isNull()) initial = pickerEntityOf(initialValue);
    // The JS callback goes to the sheet as a property and the sheet calls it. Nothing is connected
    // to finished here.
    return showPickerSheet(entities, {{QStringLiteral("onSelectedCallback"), QVariant::fromValue(onSelected)}}, title,
                           initial);
}

ModalHandle* OSAGOKit::showPicker(const QList<AppealTypePickerEntity>& items,
                                  std::function<void(const QString&)> onSelected, const QString& title,
                                  std::optional<AppealTypePickerEntity> initialValue, QQuickItem* context) {
    hideKeyboard(context);
    ModalHandle* handle = showPickerSheet(items, {}, title, initialValue);
    if (handle && onSelected)
        connect(handle, &ModalHandle::finished, handle, [onSelected](bool cancelled, const QVariant& result) {
            if (!cancelled) onSelected(result.toString());
        });
    return handle;
}

ModalHandle* OSAGOKit::showPickerAt(const QList<AppealTypePickerEntity>& items, std::function<void(int)> onPicked,
                                    const QString& title, std::optional<AppealTypePickerEntity> initialValue,
                                    QQuickItem* context) {
    hideKeyboard(context);
    // closeWithIndex makes the sheet finish with the row index, not the value. A result that does
    // not convert to an int is ignored, as is a cancel.
    ModalHandle* handle = showPickerSheet(items, {{QStringLiteral("closeWithIndex"), true}}, title, initialValue);
    if (handle && onPicked)
        connect(handle, &ModalHandle::finished, handle, [onPicked](bool cancelled, const QVariant& result) {
            bool ok = false;
            const int index = result.toInt(&ok);
            if (!cancelled && ok) onPicked(index);
        });
    return handle;
}

ValueListModelBase* OSAGOKit::pickerItems(const QVariantList& items) const {
    QList<AppealTypePickerEntity> entities;
    for (const QVariant& item : items) entities << pickerEntityOf(item);
    ValueListModelBase* model = pickerModelOf(entities);
    // The model has no parent, so JavaScript ownership lets the QML garbage collector delete it.
    QJSEngine::setObjectOwnership(model, QJSEngine::JavaScriptOwnership);
    return model;
}

void OSAGOKit::showSnackBarFieldError() const {
    OverlayService::instance().showError(translate(QStringLiteral("error_osago_text_fields")), {}, 5);
}

RouterBase* osagoRouterOf(QObject* router, const OSAGOHelperServices& services) {
    // Anything that is not a RouterBase, null included, falls back to the root router. With no
    // root-router getter in the services the result is nullptr.
    if (auto* r = qobject_cast<RouterBase*>(router)) return r;
    return services.rootRouter ? services.rootRouter() : nullptr;
}

void OSAGOKit::openKbmRequests(QObject* routerObject) {
    if (RouterBase* router = osagoRouterOf(routerObject, m_services)) {
        // The requests list is the first page of the bonus-malus flow: outside the flow, open the flow.
        const QString name = router->routerFor(PreviousKBMRequestsListRoute::name)
            ? PreviousKBMRequestsListRoute::name
            : KBMFlowWrapperRoute::name;
        router->pushNamed(name);
    }
    // The analytics event is sent even when no router was found and nothing was pushed.
    if (AnalyticsService* analytics = m_services.analytics ? m_services.analytics() : nullptr)
        analytics->sendEvent(QString::fromUtf8(kbmAnalyticsEvent));
}

void OSAGOKit::openStore(QObject* routerObject) {
    RouterBase* router = osagoRouterOf(routerObject, m_services);
    // Without a router or a stack router above it, nothing is opened.
    StackRouter* stack = router ? router->nearestStackRouter() : nullptr;
    if (!stack) return;
    // A page of its own over the tabs, not the store tab: its screen pushed, not its route.
    const ScreenBinding store = stack->screens().binding(StoreRoute::name);
    // The push task is handed to detach rather than awaited, so this method returns at once.
    detach(stack->pushScreen(store.component, store.build));
}

#include "moc_osago_kit.cpp"
