#pragma once
// The state holders of one page. Holders created or adopted here are closed and destroyed when the
// page leaves its router; holders merely provided (owned elsewhere, such as app-wide singletons)
// are only looked up. Lookups fall back to the enclosing scope: a page inside a flow finds the
// holders that the flow's wrapper placed around it.

#include "foundation/domain/cubit.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <utility>

class PageScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Page scopes are made by the router")
public:
    explicit PageScope(PageScope* enclosing = nullptr, QObject* parent = nullptr);
    ~PageScope() override;

    // Creates a holder owned by this scope.
    template <class T, class... A>
    T* create(A&&... args) {
        T* holder = new T(std::forward<A>(args)...);
        adopt(holder);
        return holder;
    }
    // Takes ownership of a holder (closed and destroyed with the scope).
    void adopt(CubitBase* holder);
    // Makes an object owned elsewhere visible to lookups in this scope and the scopes inside it.
    void provide(QObject* object);

    // The nearest holder or provided object of that type, here or in an enclosing scope.
    template <class T>
    T* find() const {
        for (const PageScope* s = this; s; s = s->m_enclosing) {
            for (auto it = s->m_objects.crbegin(); it != s->m_objects.crend(); ++it)
                if (T* t = qobject_cast<T*>(it->data())) return t;
        }
        return nullptr;
    }
    Q_INVOKABLE QObject* findByClassName(const QString& className) const;

    QList<CubitBase*> ownedHolders() const;
    PageScope* enclosing() const { return m_enclosing; }
    bool isDisposed() const { return m_disposed; }

    // Closes the owned holders (last created first) and schedules their deletion; the objects
    // made for the page (children of the scope) send no more signals.
    void dispose();

private:
    QPointer<PageScope> m_enclosing;
    QList<QPointer<QObject>> m_objects; // owned and provided, in order
    QList<QPointer<CubitBase>> m_owned;
    bool m_disposed = false;
};
