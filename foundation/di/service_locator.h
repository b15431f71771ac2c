#pragma once
// Process-wide registry from a type to the object that serves it. Registration kinds: singleton,
// lazy singleton, factory (a new object per request) and pre-resolved async factory (built once
// during registration, then shared). A registration naming environments is made only when they
// include the active one.

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

class ServiceLocatorError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ServiceLocator {
public:
    enum class Kind { singleton, lazySingleton, factory };

    static ServiceLocator& instance();

    void setEnvironment(const QString& env) { m_env = env; }
    QString environment() const { return m_env; }
    // Drops every registration (tests and restarts of the object graph).
    void reset();

    template <class T>
    void registerSingleton(std::shared_ptr<T> object, const QStringList& envs = {}) {
        if (!accepts(envs)) return;
        Entry e{Kind::singleton, {}, std::static_pointer_cast<void>(std::move(object))};
        put<T>(std::move(e));
    }
    template <class T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> make, const QStringList& envs = {}) {
        if (!accepts(envs)) return;
        put<T>({Kind::lazySingleton, [make = std::move(make)] { return std::static_pointer_cast<void>(make()); }, {}});
    }
    template <class T>
    void registerFactory(std::function<std::shared_ptr<T>()> make, const QStringList& envs = {}) {
        if (!accepts(envs)) return;
        put<T>({Kind::factory, [make = std::move(make)] { return std::static_pointer_cast<void>(make()); }, {}});
    }
    // Runs the builder now and waits for it; later requests return that one object.
    template <class T>
    QCoro::Task<> registerSingletonAsync(std::function<QCoro::Task<std::shared_ptr<T>>()> make, const QStringList& envs = {}) {
        if (!accepts(envs)) co_return;
        std::shared_ptr<T> object = co_await make();
        registerSingleton<T>(std::move(object));
    }

    template <class T>
    std::shared_ptr<T> get() {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end())
            throw ServiceLocatorError(std::string("not registered: ") + typeid(T).name());
        Entry& e = it->second;
        switch (e.kind) {
        case Kind::factory:
            return std::static_pointer_cast<T>(e.make());
        case Kind::lazySingleton:
            if (!e.object) e.object = e.make();
            [[fallthrough]];
        case Kind::singleton:
            return std::static_pointer_cast<T>(e.object);
        }
        return nullptr;
    }
    template <class T>
    T& ref() { return *get<T>(); }
    // The registered service, or none where it is optional and not registered.
    template <class T>
    std::shared_ptr<T> getIfRegistered() {
        return isRegistered<T>() ? get<T>() : nullptr;
    }
    template <class T>
    bool isRegistered() const { return m_entries.count(std::type_index(typeid(T))) > 0; }
    // Whether a lazy singleton has been built yet (singletons always are).
    template <class T>
    bool isReady() const {
        auto it = m_entries.find(std::type_index(typeid(T)));
        return it != m_entries.end() && it->second.object != nullptr;
    }

private:
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> object;
    };
    bool accepts(const QStringList& envs) const { return envs.isEmpty() || envs.contains(m_env); }
    template <class T>
    void put(Entry e) {
        const std::type_index key(typeid(T));
        if (!m_entries.count(key)) m_order.push_back(key);
        m_entries[key] = std::move(e);
    }

    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_order; // registration order; reset() releases in reverse
    QString m_env = QStringLiteral("prod");
};

// The app's locator.
inline ServiceLocator& locator() { return ServiceLocator::instance(); }
