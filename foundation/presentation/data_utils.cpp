/*
 * A QML singleton whose instance is registered through ModuleInstance. Opening documents and
 * reading the combination-rules address are delegated to the Services functions, each with a
 * fallback when the function is absent.
 */
#include "foundation/presentation/data_utils.h"

#include "foundation/di/module_instance.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"

DataUtils::DataUtils(Services services, QObject* parent) : QObject(parent), m_services(std::move(services)) {}

DataUtils* DataUtils::create(QQmlEngine*, QJSEngine*) { return ModuleInstance<DataUtils>::forEngine(); }

void DataUtils::setInstance(DataUtils* utils) { ModuleInstance<DataUtils>::set(utils); }

void DataUtils::showError(const QString& text) { OverlayService::instance().showError(text); }

void DataUtils::checkAndOpenUrl(const QString& alias) const {
    // Without the open function there is no document list, so the connection error is shown.
    if (!m_services.open) {
        showError(translate(QStringLiteral("exc_checking_net")));
        return;
    }
    m_services.open(alias);
}

QString DataUtils::getDocumentUrl() const {
    // An absent function gives an empty address.
    return m_services.combinationRuleUrl ? m_services.combinationRuleUrl() : QString();
}

#include "moc_data_utils.cpp"
