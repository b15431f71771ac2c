#pragma once
// The one key-value store of texts that outlives the process. Everything that must survive a
// restart (persisted holder states, start-up flags) goes through it.

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class IAppSecureStorage {
public:
    virtual ~IAppSecureStorage() = default;

    // Parameters are taken by value: the tasks may suspend, and callers often pass temporaries.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Completes once stored; a later read returns the value.
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> containsKey(QString key) = 0;
    // Removes one key (a state that could not be restored), leaving the others.
    virtual QCoro::Task<> remove(QString key) = 0;
    // Removes every key of the app.
    virtual QCoro::Task<> deleteAll() = 0;
};
