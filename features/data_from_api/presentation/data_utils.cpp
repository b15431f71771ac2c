/*
 * Exposes to QML a singleton that opens a document by alias and returns the combination-rules
 * address, both by delegating to its DocumentLinks. The engine gets the instance that setInstance
 * stored.
 */
#include "features/data_from_api/presentation/data_utils.h"

#include "foundation/presentation/modals/overlay_service.h"

#include "foundation/di/module_instance.h"

DataUtils::DataUtils(DocumentLinks links, QObject* parent) : QObject(parent), m_links(std::move(links)) {}

// Builds an instance from an empty link list, with showError as the failure callback.
DataUtils* DataUtils::withoutServices() { return new DataUtils(DocumentLinks({}, &DataUtils::showError)); }

DataUtils* DataUtils::create(QQmlEngine*, QJSEngine*) { return ModuleInstance<DataUtils>::forEngine(); }

void DataUtils::setInstance(DataUtils* utils) { ModuleInstance<DataUtils>::set(utils); }

void DataUtils::showError(const QString& text) { OverlayService::instance().showError(text); }

void DataUtils::checkAndOpenUrl(const QString& alias) const { m_links.open(alias); }

QString DataUtils::getDocumentUrl() const { return m_links.combinationRuleUrl(); }

#include "moc_data_utils.cpp"
