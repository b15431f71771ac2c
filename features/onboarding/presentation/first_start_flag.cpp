#include "features/onboarding/presentation/first_start_flag.h"

#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/data/storage/storage_keys.h"
#include "foundation/di/service_locator.h"

#include <QDebug>

#include <memory>

namespace {
QCoro::Task<> writeNotFirstStart(std::shared_ptr<IAppSecureStorage> storage) {
    try {
        auto writing = storage->write(QString::fromLatin1(StorageKeys::isFirstStart), QStringLiteral("false"));
        co_await writing;
    } catch (const std::exception& e) {
        qWarning() << "isFirstStart could not be stored:" << e.what();
    }
}
} // namespace

void FirstStartFlag::storeShown() {
    if (!locator().isRegistered<IAppSecureStorage>()) {
        qWarning() << "isFirstStart could not be stored: no secure storage";
        return;
    }
    writeNotFirstStart(locator().get<IAppSecureStorage>());
}

#include "moc_first_start_flag.cpp"
