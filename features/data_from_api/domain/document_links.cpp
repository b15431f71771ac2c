/*
 * Resolves a document alias against the registered list and opens its address. lookUp finds the
 * holder on each call, and open maps each failure to a translated error text. combinationRuleUrl
 * returns an empty text instead of failing.
 */
#include "features/data_from_api/domain/document_links.h"

#include "features/data_from_api/domain/data_global_cubit.h"
#include "foundation/localization/localization.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/utils/detach.h"

#include <optional>
#include <stdexcept>

namespace {
const QString kCombinationRuleAlias = QStringLiteral("mortgage_insurance_combination_rule");

// The one document with the alias; throws when there is no list to look in.
std::optional<DocumentEntity> lookUp(const DocumentLinks::Documents& documents, const QString& alias) {
    const DataGlobalCubit* holder = documents ? documents() : nullptr;
    if (!holder) throw std::runtime_error("no document list");
    return holder->documentByAlias(alias);
}
} // namespace

DocumentLinks::DocumentLinks(Documents documents, ShowError showError)
    : m_documents(std::move(documents)), m_showError(std::move(showError)) {}

void DocumentLinks::open(const QString& alias) const {
    std::optional<DocumentEntity> document;
    try {
        document = lookUp(m_documents, alias);
    } catch (...) {
        showError("exc_checking_net");
        return;
    }
    if (!document) {
        // No match and several matches both end here, since documentByAlias returns nothing for
        // either.
        showError("exc_something_went_wrong");
        return;
    }
    // The opening outlives this object: the failure report keeps its own copy.
    const ShowError show = m_showError;
    // The handler receives the opening's exception and shows the connection message for it.
    detach(RoutingUtils::openDocument(document->urlDocument), [show](std::exception_ptr) {
        if (show) show(translate(QStringLiteral("exc_checking_net")));
    });
}

QString DocumentLinks::combinationRuleUrl() const {
    try {
        const auto document = lookUp(m_documents, kCombinationRuleAlias);
        return document ? document->urlDocument : QString();
    } catch (...) {
        return {};
    }
}

void DocumentLinks::showError(const char* key) const {
    // Without a callback, the error is dropped and nothing is shown.
    if (m_showError) m_showError(translate(QString::fromLatin1(key)));
}
