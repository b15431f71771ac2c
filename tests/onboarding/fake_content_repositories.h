#pragma once
// Repositories of the content holders answering from the test: each call records its language,
// can be held until the test opens the gate (else answers after a turn of the event loop), and then
// answers or throws.

#include "features/onboarding/domain/onboarding_repository.h"
#include "features/stories/domain/stories_repository.h"
#include "tests/support/answer_later.h"

#include <QCoroSignal>
#include <QObject>
#include <QStringList>

#include <functional>

class Gate : public QObject {
    Q_OBJECT
public:
    void open() { emit opened(); }
signals:
    void opened();
};

template <class Repository, class Entity>
class FakeContentRepository : public Repository {
public:
    QStringList langs;
    bool hold = false;
    Gate gate;
    // Called when the answer is due; throws to fail the call.
    std::function<QList<Entity>()> answer = [] { return QList<Entity>{}; };

protected:
    QCoro::Task<QList<Entity>> respond(QString lang) {
        langs << lang;
        if (hold) {
            auto opened = qCoro(&gate, &Gate::opened);
            co_await opened;
        } else {
            co_await test_support::answerLater();
        }
        QList<Entity> result = answer();
        co_return result;
    }
};

class FakeOnboardingRepository : public FakeContentRepository<OnboardingRepository, OnboardingEntity> {
public:
    QCoro::Task<QList<OnboardingEntity>> getOnboarding(QString lang) override {
        auto answer = respond(std::move(lang));
        co_return co_await answer;
    }
};

class FakeStoriesRepository : public FakeContentRepository<StoriesRepository, StoriesEntity> {
public:
    QCoro::Task<QList<StoriesEntity>> fetchStories(QString lang) override {
        auto answer = respond(std::move(lang));
        co_return co_await answer;
    }
};
