#pragma once
// Shared by the home tests: recorded analytics, the store's answer from the test, and the snack
// bars shown since a mark.

#include "foundation/presentation/modals/overlay_service.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/store/domain/store_repository.h"
#include "tests/support/answer_later.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

namespace home_test {

class RecordingAnalytics : public AnalyticsService {
public:
    QCoro::Task<> init() override { co_await test_support::answerLater(); }
    void sendEvent(const QString& name) override { events << name; }
    QStringList events;
};

class FakeStoreRepository : public StoreRepository {
public:
    std::function<QList<StoreEntity>()> answer = [] { return QList<StoreEntity>{}; };
    QCoro::Task<QList<StoreEntity>> getStoreSections(QString) override {
        QList<StoreEntity> result = answer();
        co_await test_support::answerLater();
        co_return result;
    }
};

// Titles of the snack bars shown after the first `from`.
inline QStringList snackBarTitles(int from = 0) {
    QStringList titles;
    auto* bars = OverlayService::instance().snackBars();
    for (int i = from; i < bars->rowCount(); ++i) titles << bars->at(i)->property("title").toString();
    return titles;
}

inline int snackBarCount() { return OverlayService::instance().snackBars()->rowCount(); }

} // namespace home_test
