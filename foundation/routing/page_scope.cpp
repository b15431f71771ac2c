#include "foundation/routing/page_scope.h"

PageScope::PageScope(PageScope* enclosing, QObject* parent) : QObject(parent), m_enclosing(enclosing) {}

PageScope::~PageScope() {
    dispose();
}

void PageScope::adopt(CubitBase* holder) {
    if (!holder) return;
    if (m_disposed) {
        // A late wrapper must not leave a live holder behind.
        holder->close();
        holder->deleteLater();
        return;
    }
    holder->setParent(nullptr);
    m_owned.append(holder);
    m_objects.append(holder);
}

void PageScope::provide(QObject* object) {
    if (object && !m_disposed) m_objects.append(object);
}

QObject* PageScope::findByClassName(const QString& className) const {
    const QByteArray name = className.toLatin1();
    for (const PageScope* s = this; s; s = s->m_enclosing) {
        for (auto it = s->m_objects.crbegin(); it != s->m_objects.crend(); ++it)
            if (*it && (*it)->inherits(name.constData())) return it->data();
    }
    return nullptr;
}

QList<CubitBase*> PageScope::ownedHolders() const {
    QList<CubitBase*> out;
    for (const auto& h : m_owned)
        if (h) out.append(h.data());
    return out;
}

void PageScope::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    const auto owned = std::exchange(m_owned, {});
    m_objects.clear();
    for (auto it = owned.crbegin(); it != owned.crend(); ++it) {
        if (!*it) continue;
        (*it)->close();
        // Deferred: QML bindings of the leaving page may still read the holder during this turn.
        (*it)->deleteLater();
    }
    // The page's own objects (its screen's models and theirs) fall silent: their screen is queued
    // for deletion, and a binding woken there finds its ids already gone. (destroyed() still comes.)
    for (QObject* object : findChildren<QObject*>()) object->blockSignals(true);
}

#include "moc_page_scope.cpp"
