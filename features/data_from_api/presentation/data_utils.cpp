#include "features/data_from_api/presentation/data_utils.h"

#include "foundation/presentation/modals/overlay_service.h"

#include <QJSEngine>
#include <QPointer>

namespace {
QPointer<DataUtils>& slot() {
    static QPointer<DataUtils> utils;
    return utils;
}
} // namespace

DataUtils::DataUtils(DocumentLinks links, QObject* parent) : QObject(parent), m_links(std::move(links)) {}

DataUtils* DataUtils::create(QQmlEngine*, QJSEngine*) {
    static auto* withoutList = new DataUtils(DocumentLinks({}, &DataUtils::showError));
    DataUtils* utils = slot() ? slot().data() : withoutList;
    QJSEngine::setObjectOwnership(utils, QJSEngine::CppOwnership);
    return utils;
}

void DataUtils::setInstance(DataUtils* utils) { slot() = utils; }

void DataUtils::showError(const QString& text) { OverlayService::instance().showError(text); }

void DataUtils::checkAndOpenUrl(const QString& alias) const { m_links.open(alias); }

QString DataUtils::getDocumentUrl() const { return m_links.combinationRuleUrl(); }

#include "moc_data_utils.cpp"
