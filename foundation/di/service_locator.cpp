#include "foundation/di/service_locator.h"

ServiceLocator& ServiceLocator::instance() {
    static ServiceLocator locator;
    return locator;
}

void ServiceLocator::reset() {
    // Objects registered later may hold references to earlier ones: release them first.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        auto e = m_entries.find(*it);
        if (e != m_entries.end()) e->second.object.reset();
    }
    m_entries.clear();
    m_order.clear();
}
