#pragma once
// What the OSAGO screen parts ask of C++: the texts of the vehicle nameplate, the grouping of
// letter lists, the picker sheet and its initial value, the field-error banner, and the taps that
// leave the OSAGO set (bonus-malus requests, store). QML: OSAGOKit.vehicleCategoryTitleKey(id), ...

#include "foundation/domain/value_list_model.h"
#include "features/osago/domain/appeal_type_picker_entity.h"
#include "features/osago/presentation/osago_helper_services.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class ModalHandle;
class QQmlEngine;
class QJSEngine;
class QQuickItem;
class RouterBase;

namespace osago_kit {
// Translation key of a vehicle category's title; unknown identifiers and none are special equipment.
QString vehicleCategoryTitleKey(std::optional<double> categoryId);
// The texts without the empty ones, joined by " • ".
QString nameplateText(const QStringList& texts);
} // namespace osago_kit

// One row of the picker sheet (empty texts for absent fields).
struct OSAGOPickerItem {
    Q_GADGET
    QML_VALUE_TYPE(osagoPickerItem)
    Q_PROPERTY(QString iconValue MEMBER iconValue)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString label MEMBER label)
public:
    QString iconValue;
    QString value;
    QString label;
    static OSAGOPickerItem of(const AppealTypePickerEntity& e) {
        return {e.iconValue.value_or(QString()), e.value.value_or(QString()), e.label.value_or(QString())};
    }
    bool operator==(const OSAGOPickerItem&) const = default;
};

class OSAGOKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The insurer's web site, opened by the OSAGO error page.
    Q_PROPERTY(QString insurerSiteUrl READ insurerSiteUrl CONSTANT)
public:
    static constexpr const char* kbmAnalyticsEvent = "Пользователь перешел в лк для изменения кбм";

    using Services = OSAGOHelperServices;
    // Uses the root router and the analytics service (the module builds the app's one).
    explicit OSAGOKit(Services services, QObject* parent = nullptr);

    // The one the module built (C++ callers and QML share it).
    static OSAGOKit& instance();
    static void setInstance(OSAGOKit* kit);
    static OSAGOKit* create(QQmlEngine*, QJSEngine*);

    static QString insurerSiteUrl();
    static void setInsurerSiteUrl(const QString& url);

    // Android and iOS; the other platforms (Aurora OS) have no store-site button.
    Q_INVOKABLE bool isMobilePlatform() const;
    // id: a number, or null/undefined.
    Q_INVOKABLE QString vehicleCategoryTitleKey(const QVariant& categoryId) const;
    Q_INVOKABLE QString nameplateText(const QStringList& texts) const;

    // Picker items are maps {iconValue, value, label}. A copy of the first item whose value
    // contains `text`, with the value replaced by it; the empty item {} when none does.
    Q_INVOKABLE QVariantMap initialValueGetEntity(const QVariantList& items, const QString& text) const;
    // Items equal over their three fields (absent and null alike).
    Q_INVOKABLE bool samePickerItem(const QVariant& a, const QVariant& b) const;
    // Hides the keyboard, then opens the picker sheet; a choice calls onSelected(value) and then
    // closes the sheet, "close" closes it without a call. The sheet shows the items as a model,
    // the first one equal to initialValue marked.
    Q_INVOKABLE ModalHandle* showAppealTypePicker(const QVariantList& items, const QJSValue& onSelected,
                                                  const QString& title, const QVariant& initialValue = {},
                                                  QQuickItem* context = nullptr);
    // C++: the same with entities.
    ModalHandle* showPicker(const QList<AppealTypePickerEntity>& items, std::function<void(const QString&)> onSelected,
                            const QString& title, std::optional<AppealTypePickerEntity> initialValue = std::nullopt,
                            QQuickItem* context = nullptr);
    // The same, reporting the chosen row's position (items may share a value, e.g. two persons of
    // the same name).
    ModalHandle* showPickerAt(const QList<AppealTypePickerEntity>& items, std::function<void(int)> onPicked,
                              const QString& title, std::optional<AppealTypePickerEntity> initialValue = std::nullopt,
                              QQuickItem* context = nullptr);
    // The picker sheet's rows made from maps {iconValue, value, label} (a new model; QML owns it).
    Q_INVOKABLE ValueListModelBase* pickerItems(const QVariantList& items) const;

    // The error banner of a step form that failed validation.
    Q_INVOKABLE void showSnackBarFieldError() const;

    // Opens the bonus-malus requests (inside their flow when the router has no such page), then
    // reports the analytics event.
    Q_INVOKABLE void openKbmRequests(QObject* router);
    // Opens the store as a page of its own.
    Q_INVOKABLE void openStore(QObject* router);

private:
    Services m_services;
};

// The router to navigate with: the given one, else the app's root router.
RouterBase* osagoRouterOf(QObject* router, const OSAGOHelperServices& services);
