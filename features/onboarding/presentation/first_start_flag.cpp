/*
 * Marks the introduction as seen in secure storage. storeShown starts writeNotFirstStart and
 * returns at once, without awaiting it.
 */
#include "features/onboarding/presentation/first_start_flag.h"

#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/data/storage/storage_keys.h"

#include <QDebug>

#include <memory>

namespace {
// The storage is taken by value, so the coroutine keeps it alive until the write ends, even after
// the flag object is gone.
QCoro::Task<> writeNotFirstStart(std::shared_ptr<IAppSecureStorage> storage) {
    try {
        auto writing = storage->write(QString::fromLatin1(StorageKeys::isFirstStart), QStringLiteral("false"));
        co_await writing;
    } catch (const std::exception& e) {
        qWarning() << "isFirstStart could not be stored:" << e.what();
    }
}
} // namespace

FirstStartFlag::FirstStartFlag(std::shared_ptr<IAppSecureStorage> storage, QObject* parent)
    : QObject(parent), m_storage(std::move(storage)) {}

void FirstStartFlag::storeShown() {
    if (!m_storage) {
        qWarning() << "isFirstStart could not be stored: no secure storage";
        return;
    }
    writeNotFirstStart(m_storage);
}

#include "moc_first_start_flag.cpp"
