#pragma once
// The one instance of a helper that QML (as a singleton) and C++ reach by its class. The feature's
// module builds it with its services as constructor arguments and puts it here; a test puts its
// own. Until one is put here, and after it is destroyed, a bare one without services answers
// (actions that need a service do nothing).

#include <QJSEngine>
#include <QPointer>

template <class T>
class ModuleInstance {
public:
    static T& get() {
        if (!slot()) slot() = &bare();
        return *slot();
    }
    static void set(T* instance) { slot() = instance; }
    // For the type's `create(QQmlEngine*, QJSEngine*)`: the engine shares it and never deletes it.
    static T* forEngine() {
        T& instance = get();
        QJSEngine::setObjectOwnership(&instance, QJSEngine::CppOwnership);
        return &instance;
    }

private:
    static QPointer<T>& slot() {
        static QPointer<T> current;
        return current;
    }
    static T& bare() {
        static auto* instance = new T(typename T::Services{});
        return *instance;
    }
};
